// Component ownership: owned components are freed with their owner, free notifications, names.
#include "tests/platform/vcl/vcl_test_support.h"

#include "platform/rtl/exceptions.h"
#include "platform/vcl/menus/popup_menu.h"

namespace {

// Counts its own destruction through a caller-owned int, so a test can see how many components an
// owner's delete reached.
struct Tracked : TComponent {
    Tracked(TComponent* owner, int* freed) : TComponent(owner), freed_(freed) {}
    ~Tracked() override { ++*freed_; }
    int* freed_;
};

// Records each component it is told is being removed. Owned, it hears of its siblings; unowned, it
// hears through FreeNotification.
struct Watcher : TComponent {
    using TComponent::TComponent;
    std::vector<TComponent*> removed;
    void Notification(TComponent* c, TOperation op) override {
        if (op == opRemove) removed.push_back(c);
    }
};

TEST(ComponentTest, OwnedComponentsAreFreedWithTheirOwner) {
    int freed = 0;
    auto* owner = new TComponent(nullptr);
    auto* a = new Tracked(owner, &freed);
    // Owned by a rather than by owner, so ComponentCount is 2. Deleting owner still frees it
    // through a, which makes three destructions.
    new Tracked(a, &freed);  // owned in turn
    new Tracked(owner, &freed);
    EXPECT_EQ(owner->ComponentCount(), 2);
    delete owner;
    EXPECT_EQ(freed, 3);
}

TEST(ComponentTest, FreeingAnOwnedComponentLeavesTheOwnerAndTellsTheOthers) {
    int freed = 0;
    TComponent owner(nullptr);
    auto* w = new Watcher(&owner);
    auto* a = new Tracked(&owner, &freed);
    Watcher stranger(nullptr);
    // The stranger shares no owner with a; this registration is what makes it hear of a's
    // deletion.
    a->FreeNotification(&stranger);
    const void* gone = a;
    delete a;
    // Deleting an owned component removes it from its owner's list, leaving only the watcher.
    EXPECT_EQ(owner.ComponentCount(), 1);
    ASSERT_EQ(w->removed.size(), 1u);
    EXPECT_EQ(static_cast<const void*>(w->removed[0]), gone);
    ASSERT_EQ(stranger.removed.size(), 1u);
    EXPECT_EQ(static_cast<const void*>(stranger.removed[0]), gone);
}

TEST(ComponentTest, FreeingAnOwnerTellsNoneOfItsComponentsOfTheOthers) {
    // Every notification any of them hears is counted.
    struct Counted : TComponent {
        Counted(TComponent* owner, long* heard) : TComponent(owner), heard_(heard) {}
        void Notification(TComponent*, TOperation op) override { *heard_ += op == opRemove; }
        long* heard_;
    };
    constexpr long n = 20000;
    long heard = 0;
    auto* owner = new Counted(nullptr, &heard);
    for (long i = 0; i < n; ++i) new Counted(owner, &heard);
    Watcher stranger(nullptr);
    // Component 0 is the first Counted created by the loop.
    owner->Components(0)->FreeNotification(&stranger);
    delete owner;
    // With 20000 components, telling every sibling about each freed one would give on the order of
    // n squared notifications. The bound of n rules that out while the owner still hears each
    // removal once.
    EXPECT_LE(heard, n) << "the owner hears of each once; the others hear nothing";
    EXPECT_EQ(stranger.removed.size(), 1u) << "a free notification still comes";

    // Taking components out one by one, newest first, tells only their owner.
    heard = 0;
    Counted keeper(nullptr, &heard);
    std::vector<TComponent*> items;
    for (long i = 0; i < n; ++i) items.push_back(new Counted(&keeper, &heard));
    // Each removal must notify the keeper once and no sibling, because every item is also a
    // Counted and would push heard above n.
    for (auto it = items.rbegin(); it != items.rend(); ++it) keeper.RemoveComponent(*it);
    EXPECT_EQ(heard, n);
    EXPECT_EQ(keeper.ComponentCount(), 0);
    // RemoveComponent only detaches, so the test still deletes each item itself. The keeper's list
    // is already empty when it is destroyed, so nothing is freed twice.
    for (TComponent* c : items) delete c;
}

TEST(ComponentTest, NamesAreUniqueAmongTheOwnersComponents) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    a->Name = u"cmb_text";
    auto* b = new TComponent(&owner);
    // Name uniqueness among one owner's components ignores case.
    EXPECT_THROW(b->Name = u"CMB_TEXT", EInvalidOperation);
    b->Name = u"btn_find";
    EXPECT_EQ(owner.FindComponent(u"cmb_text"), a);
    EXPECT_EQ(owner.FindComponent(u"missing"), nullptr);
}

TEST(ComponentTest, NewComponentRunsAfterConstructionOnTheWholeObject) {
    struct Dialog : TComponent {
        using TComponent::TComponent;
        std::string seen;
        virtual std::string Kind() const { return "dialog"; }
        void AfterConstruction() override { seen = Kind(); }
    };
    struct SizeDialog : Dialog {
        using Dialog::Dialog;
        std::string Kind() const override { return "size dialog"; }
    };
    // NewComponent calls AfterConstruction after the most-derived constructor has finished, so the
    // virtual Kind call reaches SizeDialog's version. Called from the base constructor, C++ would
    // dispatch to Dialog's.
    SizeDialog* d = NewComponent<SizeDialog>(nullptr);
    EXPECT_EQ(d->seen, "size dialog");  // the derived class was complete when it ran
    FreeComponent(d);
    // FreeComponent takes nullptr without effect.
    FreeComponent(nullptr);
}

using ControlOwnershipTest = VclTest;

TEST_F(ControlOwnershipTest, AFormOwnedByAnotherIsFreedWithItAndAPopupMenuLinkIsCleared) {
    auto* main = new TForm(nullptr, 0);
    auto* owned = new TForm(main, 0);
    int freed = 0;
    new Tracked(owned, &freed);
    auto* panel = new TCustomControl(main);
    panel->Parent = main;
    auto* menu = new TPopupMenu(main);
    panel->PopupMenu = menu;
    // Deleting the menu clears the panel's link through a removal notice, so GetPopupMenu returns
    // nullptr instead of a dangling pointer.
    delete menu;
    EXPECT_EQ(panel->GetPopupMenu(), nullptr);
    int before = Screen->FormCount();
    delete main;
    EXPECT_EQ(freed, 1);
    // Deleting main frees the owned form and its Tracked component, and both forms leave the
    // Screen's list.
    EXPECT_EQ(Screen->FormCount(), before - 2);
}

TEST_F(ControlOwnershipTest, ChildrenAreFreedWithTheirParentEvenWithoutAnOwner) {
    TForm* f = NewForm();
    int freed = 0;
    struct Child : TCustomControl {
        Child(int* n) : TCustomControl(nullptr), n_(n) {}
        ~Child() override { ++*n_; }
        int* n_;
    };
    auto* panel = new TCustomControl(nullptr);
    panel->Parent = f;
    auto* child = new Child(&freed);
    child->Parent = panel;
    EXPECT_EQ(panel->ControlCount(), 1);
    // The panel has no owner, yet its child is freed through the Parent link, and the panel leaves
    // the form's controls.
    delete panel;
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(f->ControlCount(), 0);
}

}  // namespace
