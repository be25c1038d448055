// The grouping run: by each of the five fields and by a property, key order by code units,
// the objects without the property; the numbering of text addresses it keeps between runs.
#include <string>

#include "plugin/query/grouping_engine.h"
#include "plugin/query/pointer_slots.h"
#include "query_fixture.h"

namespace {

using query_test::ModelBuilder;
using Ids = std::vector<object_id>;
using Groups = std::vector<std::pair<UnicodeString, Ids>>;

// 1 "Wall" IFCWALL tag 10, Steel + Glass, Pset {Fire "EI60"}, Other {Fire "EI30"};
// 2 "Wall" IFCWALL tag 2, Steel, Steel, Pset {Fire ""};
// 3 no name, IFCDOOR, tag -1, no material, no sets;
// 4 "wall" hidden IFCSLAB, tag 10, one null material, Pset {Load 2.5}.
class Grouping : public query_test::QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        ModelBuilder b;
        host::Object& o1 = b.object(1, u"Wall", "IFCWALL");
        o1.tag = 10;
        b.add_materials(o1, {u"Steel", u"Glass"});
        b.add_set(o1, u"Pset", {b.text_property(u"Fire", u"EI60")});
        b.add_set(o1, u"Other", {b.text_property(u"Fire", u"EI30")});
        host::Object& o2 = b.object(2, u"Wall", "IFCWALL");
        o2.tag = 2;
        b.add_materials(o2, {u"Steel", u"Steel"});
        b.add_set(o2, u"Pset", {b.text_property(u"Fire", u"")});
        b.object(3, nullptr, "IFCDOOR").tag = -1;
        host::Object& o4 = b.object(4, u"wall", "IFCSLAB");
        o4.tag = 10;
        o4.visibility = 0;
        b.add_materials(o4, {nullptr});
        b.add_set(o4, u"Pset", {b.number_property(u"Load", ARDV_VALUE_REAL, 2.5)});
        load(b);
    }
    GroupRun group(int32_t index, const char16_t* text, bool group_name = false, bool visible = false) {
        GroupRequest r;
        r.item_index = index;
        r.text = text;
        r.group_name = group_name;
        r.only_visible = visible;
        return run_grouping(plugin, r);
    }
    static Groups flat(const GroupRun& run) { return Groups(run.groups.begin(), run.groups.end()); }
};

TEST_F(Grouping, ByEachField) {
    struct Case { int32_t index; Groups expected; };
    const Case cases[] = {
        {GROUP_BY_NAME, {{u"", {3}}, {u"Wall", {1, 2}}, {u"wall", {4}}}},  // capitals first
        {GROUP_BY_DESCRIPTION, {{u"", {1, 2, 3, 4}}}},
        {GROUP_BY_ENTITY, {{u"IFCDOOR", {3}}, {u"IFCSLAB", {4}}, {u"IFCWALL", {1, 2}}}},
        {GROUP_BY_USER_TAG, {{u"-1", {3}}, {u"10", {1, 4}}, {u"2", {2}}}},  // text order
        // Two materials put an object into two groups, two equal ones twice into one; no
        // material is the empty key; only null names join no group.
        {GROUP_BY_MATERIAL, {{u"", {3}}, {u"Glass", {1}}, {u"Steel", {1, 2, 2}}}},
    };
    for (const Case& c : cases) {
        const GroupRun run = group(c.index, u"field");
        EXPECT_EQ(flat(run), c.expected) << c.index;
        EXPECT_TRUE(run.without.empty());
    }
}

TEST_F(Grouping, ByPropertyWithTheMissingLast) {
    GroupRun bare = group(7, u"Fire");
    EXPECT_EQ(flat(bare), (Groups{{u"", {2}}, {u"EI30", {1}}, {u"EI60", {1}}}));
    EXPECT_EQ(bare.without, (Ids{3, 4}));

    GroupRun full = group(7, u"Pset | Fire", true);
    EXPECT_EQ(flat(full), (Groups{{u"", {2}}, {u"EI60", {1}}}));
    EXPECT_EQ(full.without, (Ids{3, 4}));

    GroupRun load_groups = group(9, u"Load");
    EXPECT_EQ(flat(load_groups), (Groups{{u"2.5", {4}}}));
    EXPECT_EQ(load_groups.without, (Ids{1, 2, 3}));
}

TEST_F(Grouping, StateOptionsAndNoChoice) {
    EXPECT_EQ(flat(group(GROUP_BY_NAME, u"field", false, true)), (Groups{{u"", {3}}, {u"Wall", {1, 2}}}));
    const GroupRun none = group(GROUP_BY_NAME, u"");
    EXPECT_TRUE(none.groups.empty());
    EXPECT_TRUE(none.without.empty());
}

// One list run into again and again, with more and fewer objects and groups, the views of one
// run into its kept room and of the next into the same: each time the groups of a fresh run.
TEST_F(Grouping, AListRunIntoAgainHoldsEachRunsGroups) {
    struct Step { int32_t index; const char16_t* text; bool visible; };
    const Step steps[] = {
        {GROUP_BY_ENTITY, u"field", true}, {GROUP_BY_NAME, u"field", false}, {7, u"Fire", false},
        {GROUP_BY_DESCRIPTION, u"field", false}, {GROUP_BY_MATERIAL, u"field", false}, {GROUP_BY_NAME, u"", false},
        {GROUP_BY_ENTITY, u"field", false},
    };
    GroupList list;
    prepare_grouping(plugin, 2, list);
    for (const Step& step : steps) {
        GroupRequest r;
        r.item_index = step.index;
        r.text = step.text;
        r.only_visible = step.visible;
        run_grouping(plugin, r, list);
        const GroupRun fresh = group(step.index, step.text, false, step.visible);
        Groups listed;
        for (const auto& [key, ids] : list.groups) listed.emplace_back(key, Ids(ids.begin(), ids.end()));
        EXPECT_EQ(listed, flat(fresh)) << step.index;
        EXPECT_EQ(list.without, fresh.without) << step.index;
    }
}

// A host need not give equal texts at one address: texts that are equal share one group (an
// empty text with a missing one), its objects in list order, whatever address each came from.
TEST_F(Grouping, EqualTextsAtSeveralAddressesShareAGroup) {
    static const char16_t first_b[] = u"B", second_b[] = u"B", empty[] = u"", first_a[] = u"A";
    static const char wall_a[] = "IFCWALL", wall_b[] = "IFCWALL";
    ModelBuilder b;
    const struct { const char16_t* name; const char* entity; } objects[] = {
        {first_b, wall_a}, {first_a, wall_b}, {second_b, wall_b}, {nullptr, wall_a}, {first_b, wall_b},
        {empty, wall_a}, {second_b, wall_a},
    };
    object_id id = 1;
    for (const auto& o : objects) {
        host::Object& added = b.object(id++);
        added.name = o.name;
        added.entity = o.entity;
    }
    load(b);
    EXPECT_EQ(flat(group(GROUP_BY_NAME, u"field")), (Groups{{u"", {4, 6}}, {u"A", {2}}, {u"B", {1, 3, 5, 7}}}));
    EXPECT_EQ(flat(group(GROUP_BY_ENTITY, u"field")), (Groups{{u"IFCWALL", {1, 2, 3, 4, 5, 6, 7}}}));
}

TEST(GroupKeys, OrderByCodeUnits) {
    std::map<UnicodeString, Ids> keys;
    for (const char16_t* k : {u"b", u"", u"ab", u"a", u"B", u"\u00C4", u"Z", u"\u0105"}) keys[k];
    std::vector<UnicodeString> order;
    for (const auto& [k, v] : keys) order.push_back(k);
    EXPECT_EQ(order, (std::vector<UnicodeString>{u"", u"B", u"Z", u"a", u"ab", u"b", u"\u00C4", u"\u0105"}));
}

// A kept table numbers each run's pointers from 0 in the order they come, whatever an earlier
// run left in it: across growth and after a clear, with fewer or more pointers than before.
TEST(PointerSlots, EachRunNumbersItsPointersAfreshAcrossGrowthAndClears) {
    std::vector<int> first(1000), second(3000), third(100000);
    const std::vector<int>* runs[] = {&first, &second, &first, &third, &second};
    // Unprepared, and with room prepared for fewer pointers than the largest run gives: once (the
    // tables then grow from the room of earlier runs) or before every run.
    struct Case {
        std::size_t prepared;
        bool every_run;
    };
    for (const Case c : {Case{0, false}, Case{2000, false}, Case{2000, true}}) {
        PointerSlots slots;
        if (c.prepared) slots.prepare(c.prepared);
        for (std::size_t r = 0; r < std::size(runs); ++r) {
            if (c.every_run) slots.prepare(c.prepared);
            else slots.clear();
            const std::vector<int>& items = *runs[r];
            std::size_t wrong = 0;
            for (int pass = 0; pass < 2; ++pass) {
                for (std::size_t i = 0; i < items.size(); ++i) {
                    bool added = false;
                    wrong += slots.number(&items[i], added) != i || added != (pass == 0);
                }
            }
            SCOPED_TRACE("prepared " + std::to_string(c.prepared) + (c.every_run ? " every run" : "") + ", run " +
                         std::to_string(r));
            bool added = false;
            EXPECT_EQ(slots.number(nullptr, added), items.size());
            EXPECT_TRUE(added);
            EXPECT_EQ(wrong, 0u);
            EXPECT_EQ(slots.size(), items.size() + 1);
        }
    }
}

} // namespace
