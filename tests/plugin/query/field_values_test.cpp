// The distinct values of one field over the model (the filter's value list) and the values of a
// row list for one object (the select window), for every field kind.
#include "plugin/query/field_values.h"
#include "tests/plugin/query/query_fixture.h"

namespace query_test {
namespace {

// Each test reads one model of three objects, built in SetUp, through the plugin's query scope.
class FieldValues : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        ModelBuilder b;
        host::Object& a = b.object(1, u"Wall", "IFCWALL");
        a.description = b.text(u"outer");
        a.tag = 10;
        b.add_set(a, u"Pset_A", {b.text_property(u"Width", u"90"), b.text_property(u"Fire", u"EI60")});
        b.add_set(a, u"Pset_B", {b.number_property(u"Width", ARDV_VALUE_REAL, 2.5)});
        // The null middle name is left out everywhere: the value list holds only Oak and Steel,
        // and object 1's select row joins just those two.
        b.add_materials(a, {u"Oak", nullptr, u"Steel"});
        host::Object& c = b.object(2, nullptr, nullptr);
        c.tag = 9;
        // An empty text still counts as a value: it gives the "" entry of the bare Width list and,
        // for object 2, a Width row that has a value.
        b.add_set(c, u"Pset_A", {b.text_property(u"Width", u"")});
        host::Object& d = b.object(3, u"Wall", "IFCSLAB");
        d.tag = 10;
        b.add_materials(d, {u"Steel"});
        load(b);
    }
    // Property names are bare by default; group_name makes the property match the full "set |
    // name" form instead.
    std::vector<UnicodeString> values(std::int32_t kind, const char16_t* property = u"", bool group_name = false) {
        return collect_field_values(plugin.query_scope(), kind, property, group_name);
    }
};

TEST_F(FieldValues, EachKindListsItsDistinctValuesInTextOrder) {
    using list = std::vector<UnicodeString>;
    EXPECT_EQ(values(FIELD_NAME), (list{u"", u"Wall"}));
    EXPECT_EQ(values(FIELD_DESCRIPTION), (list{u"", u"outer"}));
    EXPECT_EQ(values(FIELD_ENTITY), (list{u"", u"IFCSLAB", u"IFCWALL"}));
    // Tags sort as text, so "10" comes before "9".
    EXPECT_EQ(values(FIELD_USER_TAG), (list{u"10", u"9"}));
    EXPECT_EQ(values(FIELD_MATERIAL), (list{u"Oak", u"Steel"}));
    // The bare name finds Width in both sets; each value appears once, sorted as text.
    EXPECT_EQ(values(FIELD_PROPERTY, u"Width"), (list{u"", u"2.5", u"90"}));
    EXPECT_EQ(values(FIELD_PROPERTY, u"Pset_B | Width", true), (list{u"2.5"}));
    // The full name matches nothing unless group_name is set.
    EXPECT_EQ(values(FIELD_PROPERTY, u"Pset_B | Width", false), list{});
    // Kinds out of range, above or below, give an empty list.
    EXPECT_EQ(values(6), list{});
    EXPECT_EQ(values(-1), list{});
}

TEST_F(FieldValues, SelectRowsTakeTheObjectsValuesOrNone) {
    std::vector<SelectFilter> rows = {
        {FIELD_NAME, u"Name", true, {}},         {FIELD_ENTITY, u"Entity", true, {}},
        {FIELD_USER_TAG, u"Tag", true, {}},      {FIELD_MATERIAL, u"Material", true, {}},
        {FIELD_PROPERTY, u"Width", true, {}},    {FIELD_PROPERTY, u"Missing", true, {}},
        {FIELD_DESCRIPTION, u"Descr", true, {}}, {7, u"Unknown", true, {}}};
    fill_select_values(plugin.query_scope(), 1, false, rows);
    // Several values join with "\r\n" for materials but "\n" for a property, in the order the sets
    // were added; a missing property or an unknown kind gives no value.
    const std::vector<std::pair<bool, UnicodeString>> expected = {
        {true, u"Wall"}, {true, u"IFCWALL"}, {true, u"10"}, {true, u"Oak\r\nSteel"},
        {true, u"90\n2.5"}, {false, u""}, {true, u"outer"}, {false, u""}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].has_value, expected[i].first) << i;
        EXPECT_EQ(rows[i].value, expected[i].second) << i;
    }
    // An object without materials has no material value; nothing selected leaves every row empty.
    fill_select_values(plugin.query_scope(), 2, false, rows);
    EXPECT_FALSE(rows[3].has_value);
    EXPECT_TRUE(rows[4].has_value);
    EXPECT_EQ(rows[4].value, u"");
    fill_select_values(plugin.query_scope(), 0, false, rows);
    for (const SelectFilter& row : rows) EXPECT_FALSE(row.has_value);
}

}  // namespace
}  // namespace query_test
