// The filter run: every field kind against every operator, the AND chain, the complement and
// the field list.
#include "plugin/query/filter_engine.h"
#include "query_fixture.h"

namespace {

using query_test::ModelBuilder;
using Ids = std::vector<object_id>;

// 1 "Wall" / "outer" / IFCWALL / tag 10 / Steel, Steel / Pset {Width 2.5, Ref "2.50", Depth 2.5}
//   and Other {Width 3.0};
// 2 "Drywall" / - / IFCWALLSTANDARDCASE / tag -1 / Glass, null / Pset {Width 1.0, Ref "x", Depth 7};
// 3 "WALL" / "Outer" / IFCDOOR / tag 2 / no material / Pset {Width "wide"};
// 4 no name, no entity, tag 0, one null material, no sets, inactive.
class FilterRunTest : public query_test::QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        ModelBuilder b;
        host::Object& o1 = b.object(1, u"Wall", "IFCWALL");
        o1.description = b.text(u"outer");
        o1.tag = 10;
        b.add_materials(o1, {u"Steel", u"Steel"});
        b.add_set(o1, u"Pset", {b.number_property(u"Width", ARDV_VALUE_REAL, 2.5), b.text_property(u"Ref", u"2.50"),
                                b.number_property(u"Depth", ARDV_VALUE_REAL, 2.5)});
        b.add_set(o1, u"Other", {b.number_property(u"Width", ARDV_VALUE_REAL, 3.0)});
        host::Object& o2 = b.object(2, u"Drywall", "IFCWALLSTANDARDCASE");
        o2.tag = -1;
        b.add_materials(o2, {u"Glass", nullptr});
        b.add_set(o2, u"Pset", {b.number_property(u"Width", ARDV_VALUE_REAL, 1.0), b.text_property(u"Ref", u"x"),
                                b.number_property(u"Depth", ARDV_VALUE_INTEGER, 7)});
        host::Object& o3 = b.object(3, u"WALL", "IFCDOOR");
        o3.description = b.text(u"Outer");
        o3.tag = 2;
        b.add_set(o3, u"Pset", {b.text_property(u"Width", u"wide")});
        host::Object& o4 = b.object(4, nullptr, nullptr);
        o4.active = false;
        b.add_materials(o4, {nullptr});
        load(b);
    }
    // Every run goes into one kept run, as the filter window's do: a run leaves nothing of the
    // one before in its lists.
    FilterRun run(std::vector<Filter> conditions, FilterOptions options = {}) {
        run_filter(plugin, conditions, options, kept);
        return kept;
    }
    FilterRun kept;
};

TEST_F(FilterRunTest, EveryKindAgainstEveryOperator) {
    struct Case { int32_t kind; const char16_t* property; int32_t op; const char16_t* value; Ids expected; };
    const Case cases[] = {
        {FIELD_NAME, u"", OP_EQUAL, u"Wall", {1}},
        {FIELD_NAME, u"", OP_GREATER, u"A", {}},
        {FIELD_NAME, u"", OP_LESS, u"z", {}},
        {FIELD_NAME, u"", OP_NOT_EQUAL, u"Wall", {2, 3, 4}},
        {FIELD_NAME, u"", OP_CONTAINS, u"wAl", {1, 2, 3}},
        {FIELD_NAME, u"", OP_CONTAINS, u"", {}},
        {FIELD_DESCRIPTION, u"", OP_EQUAL, u"outer", {1}},
        {FIELD_DESCRIPTION, u"", OP_GREATER, u"", {}},
        {FIELD_DESCRIPTION, u"", OP_NOT_EQUAL, u"outer", {2, 3, 4}},
        {FIELD_DESCRIPTION, u"", OP_CONTAINS, u"OUT", {1, 3}},
        {FIELD_ENTITY, u"", OP_EQUAL, u"IFCWALL", {1}},
        {FIELD_ENTITY, u"", OP_LESS, u"Z", {}},
        {FIELD_ENTITY, u"", OP_NOT_EQUAL, u"IFCWALL", {2, 3, 4}},
        {FIELD_ENTITY, u"", OP_CONTAINS, u"wall", {1, 2}},
        {FIELD_USER_TAG, u"", OP_EQUAL, u"10", {1}},
        {FIELD_USER_TAG, u"", OP_EQUAL, u"10.0", {1}},
        {FIELD_USER_TAG, u"", OP_GREATER, u"1", {1, 3}},
        {FIELD_USER_TAG, u"", OP_LESS, u"0", {2}},
        {FIELD_USER_TAG, u"", OP_NOT_EQUAL, u"2", {1, 2, 4}},
        {FIELD_USER_TAG, u"", OP_CONTAINS, u"1", {}},
        // A value that is no number compares as the largest double.
        {FIELD_USER_TAG, u"", OP_EQUAL, u"abc", {}},
        {FIELD_USER_TAG, u"", OP_GREATER, u"abc", {}},
        {FIELD_USER_TAG, u"", OP_LESS, u"abc", {1, 2, 3, 4}},
        {FIELD_USER_TAG, u"", OP_NOT_EQUAL, u"abc", {1, 2, 3, 4}},
        {FIELD_MATERIAL, u"", OP_EQUAL, u"Steel", {1}},
        {FIELD_MATERIAL, u"", OP_GREATER, u"A", {}},
        {FIELD_MATERIAL, u"", OP_NOT_EQUAL, u"Steel", {2}},  // null names are skipped
        {FIELD_MATERIAL, u"", OP_CONTAINS, u"EEL", {1}},
        {FIELD_PROPERTY, u"Width", OP_EQUAL, u"2.50", {1}},  // the normal text of the number
        {FIELD_PROPERTY, u"Width", OP_EQUAL, u"wide", {3}},
        {FIELD_PROPERTY, u"Width", OP_GREATER, u"2", {1}},
        {FIELD_PROPERTY, u"Width", OP_GREATER, u"2.9", {1}},  // the second set's Width 3
        {FIELD_PROPERTY, u"Width", OP_LESS, u"2", {2}},
        {FIELD_PROPERTY, u"Width", OP_GREATER, u"abc", {}},
        {FIELD_PROPERTY, u"Width", OP_NOT_EQUAL, u"2.5", {1, 2, 3}},  // one differing Width suffices
        {FIELD_PROPERTY, u"Width", OP_CONTAINS, u"WID", {3}},
        {FIELD_PROPERTY, u"Width", OP_CONTAINS, u"", {}},
        {FIELD_PROPERTY, u"Ref", OP_EQUAL, u"2.5", {}},  // "=" never parses the property's text
        {FIELD_PROPERTY, u"Ref", OP_EQUAL, u"2.50", {1}},
        {FIELD_PROPERTY, u"Ref", OP_NOT_EQUAL, u"2.50", {2}},
        {FIELD_PROPERTY, u"Depth", OP_EQUAL, u"2.50", {1}},
        {FIELD_PROPERTY, u"Depth", OP_NOT_EQUAL, u"2.50", {2}},  // the negation of "="
        {FIELD_PROPERTY, u"Depth", OP_GREATER, u"6.5", {2}},
        {FIELD_PROPERTY, u"Missing", OP_NOT_EQUAL, u"x", {}},
        {FIELD_PROPERTY, u"Pset | Width", OP_EQUAL, u"1", {}},  // bare mode: no such name
        {FIELD_NAME, u"", 9, u"Wall", {}},
        {7, u"", OP_EQUAL, u"Wall", {}},
    };
    for (const Case& c : cases) {
        const FilterRun r = run({{c.kind, c.property, c.op, c.value}});
        EXPECT_EQ(r.matches, c.expected) << c.kind << " " << Utf16ToUtf8(c.property) << " op " << c.op << " "
                                         << Utf16ToUtf8(c.value);
    }
}

TEST_F(FilterRunTest, GroupNameModeComparesFullNames) {
    FilterOptions grouped;
    grouped.group_name = true;
    EXPECT_EQ(run({{FIELD_PROPERTY, u"Other | Width", OP_EQUAL, u"3"}}, grouped).matches, (Ids{1}));
    EXPECT_EQ(run({{FIELD_PROPERTY, u"Pset | Width", OP_LESS, u"2"}}, grouped).matches, (Ids{2}));
    EXPECT_EQ(run({{FIELD_PROPERTY, u"Width", OP_EQUAL, u"wide"}}, grouped).matches, (Ids{}));
}

TEST_F(FilterRunTest, ConditionsNarrowInOrderAndTheRestIsTheComplement) {
    const FilterRun chain = run({{FIELD_NAME, u"", OP_CONTAINS, u"wall"}, {FIELD_PROPERTY, u"Width", OP_GREATER, u"1.5"}});
    EXPECT_EQ(chain.matches, (Ids{1}));
    EXPECT_EQ(chain.complement, (Ids{2, 3, 4}));

    const FilterRun none = run({{FIELD_NAME, u"", OP_EQUAL, u"nothing"}, {FIELD_NAME, u"", OP_NOT_EQUAL, u"x"}});
    EXPECT_TRUE(none.matches.empty());
    EXPECT_EQ(none.complement, (Ids{1, 2, 3, 4}));

    const FilterRun all = run({{FIELD_USER_TAG, u"", OP_LESS, u"100"}});
    EXPECT_EQ(all.matches, (Ids{1, 2, 3, 4}));
    EXPECT_TRUE(all.complement.empty());

    FilterOptions active;
    active.only_active = true;
    const FilterRun some = run({{FIELD_NAME, u"", OP_EQUAL, u"Wall"}}, active);
    EXPECT_EQ(some.matches, (Ids{1}));
    EXPECT_EQ(some.complement, (Ids{2, 3}));  // the inactive object is in neither list

    const FilterRun empty = run({});
    EXPECT_TRUE(empty.matches.empty());
    EXPECT_TRUE(empty.complement.empty());
    EXPECT_TRUE(empty.fields.empty());
}

// A condition whose kind or operator is out of range (as a saved file may hold) is skipped: it
// neither narrows the run nor adds a field.
TEST_F(FilterRunTest, ConditionsOutOfRangeAreSkipped) {
    const FilterRun r = run({{FIELD_NAME, u"", OP_CONTAINS, u"wall"}, {7, u"X", OP_EQUAL, u"Wall"},
                             {FIELD_USER_TAG, u"", 5, u"1"}, {FIELD_USER_TAG, u"", OP_GREATER, u"1"}});
    EXPECT_EQ(r.matches, (Ids{1, 3}));
    EXPECT_EQ(r.complement, (Ids{2, 4}));
    EXPECT_EQ(r.fields, (std::vector<PropertySelect>{{FIELD_NAME, u""}, {FIELD_USER_TAG, u""}}));

    const FilterRun odd_only = run({{-1, u"", OP_EQUAL, u""}});
    EXPECT_TRUE(odd_only.matches.empty());
    EXPECT_TRUE(odd_only.complement.empty());
}

TEST(FilterFields, EachFieldOnceInOrderOfFirstUse) {
    const std::vector<Filter> conditions = {
        {FIELD_PROPERTY, u"Width", OP_EQUAL, u"1"}, {FIELD_NAME, u"Name", OP_CONTAINS, u"a"},
        {FIELD_PROPERTY, u"Width", OP_GREATER, u"0"}, {FIELD_PROPERTY, u"width", OP_EQUAL, u""},
        {FIELD_NAME, u"Nazwa", OP_EQUAL, u"b"}, {FIELD_MATERIAL, u"Material", OP_EQUAL, u"c"},
    };
    EXPECT_EQ(filter_fields(conditions), (std::vector<PropertySelect>{{FIELD_PROPERTY, u"Width"},
                                                                       {FIELD_NAME, u"Name"},
                                                                       {FIELD_PROPERTY, u"width"},
                                                                       {FIELD_MATERIAL, u"Material"}}));
}

} // namespace
