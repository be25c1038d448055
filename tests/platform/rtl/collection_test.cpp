/*
 * Exercises TCollection with an item type of its own, which the factory lambda creates on each
 * Add. Items know their index and owner, deleting an item removes it from its collection, and
 * BeginUpdate/EndUpdate batch notifications into one. Assign rebuilds the target's items through
 * each item's own Assign.
 */
#include <gtest/gtest.h>

#include "platform/rtl/collection.h"
#include "platform/rtl/exceptions.h"

namespace {

class Item : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    // Copies Caption from another Item; any other kind of source goes to AssignError.
    void Assign(const TPersistent* Source) override {
        const auto* other = dynamic_cast<const Item*>(Source);
        if (!other) AssignError(Source);
        Caption = other->Caption;
    }
    UnicodeString Caption;
};


TEST(Collection, ItemsKnowTheirIndexAndLeaveWhenDeleted) {
    TCollection c([](TCollection* owner) { return new Item(owner); });
    int updates = 0;
    c.OnUpdate = [&](TCollectionItem*) { ++updates; };
    auto* a = static_cast<Item*>(c.Add());
    auto* b = static_cast<Item*>(c.Add());
    a->Caption = u"a";
    b->Caption = u"b";
    EXPECT_EQ(b->Index(), 1);
    EXPECT_EQ(b->Collection(), &c);
    b->SetIndex(0);
    EXPECT_EQ(c.Items(0), b);
    delete b;  // an item deleted on its own leaves its collection
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(a->Index(), 0);
    // Caption is a plain field, so all four counted updates come from the collection calls above.
    EXPECT_EQ(updates, 4);
    c.BeginUpdate();
    c.Add();
    c.Add();
    c.EndUpdate();
    EXPECT_EQ(updates, 5);  // one notification for the whole update
    // Three items remain, so index 3 is past the end and throws EListError.
    EXPECT_THROW(c.Items(3), EListError);
}

TEST(Collection, AssignCopiesItemsThroughTheirOwnAssign) {
    TCollection a([](TCollection* owner) { return new Item(owner); });
    static_cast<Item*>(a.Add())->Caption = u"x";
    static_cast<Item*>(a.Add())->Caption = u"y";
    TCollection b([](TCollection* owner) { return new Item(owner); });
    b.Add();
    // Replaces b's single item, leaving exactly a's two.
    b.Assign(&a);
    ASSERT_EQ(b.Count(), 2);
    EXPECT_EQ(static_cast<Item*>(b.Items(1))->Caption, u"y");
    b.Clear();
    EXPECT_EQ(b.Count(), 0);
}

} // namespace
