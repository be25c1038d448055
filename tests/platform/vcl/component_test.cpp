// Component ownership: owned components are freed with their owner, free notifications, names.
#include "tests/platform/vcl/vcl_test_support.h"

#include "platform/rtl/exceptions.h"
#include "platform/vcl/menus/popup_menu.h"

namespace {

struct Tracked : TComponent {
    Tracked(TComponent* owner, int* freed) : TComponent(owner), freed_(freed) {}
    ~Tracked() override { ++*freed_; }
    int* freed_;
};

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
    a->FreeNotification(&stranger);
    const void* gone = a;
    delete a;
    EXPECT_EQ(owner.ComponentCount(), 1);
    ASSERT_EQ(w->removed.size(), 1u);
    EXPECT_EQ(static_cast<const void*>(w->removed[0]), gone);
    ASSERT_EQ(stranger.removed.size(), 1u);
    EXPECT_EQ(static_cast<const void*>(stranger.removed[0]), gone);
}

TEST(ComponentTest, NamesAreUniqueAmongTheOwnersComponents) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    a->Name = u"cmb_text";
    auto* b = new TComponent(&owner);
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
    SizeDialog* d = NewComponent<SizeDialog>(nullptr);
    EXPECT_EQ(d->seen, "size dialog");  // the derived class was complete when it ran
    FreeComponent(d);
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
    delete menu;
    EXPECT_EQ(panel->GetPopupMenu(), nullptr);
    int before = Screen->FormCount();
    delete main;
    EXPECT_EQ(freed, 1);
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
    delete panel;
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(f->ControlCount(), 0);
}

}  // namespace
