// The plug-in's object list, its state filter and the field catalogue.
#include "query_fixture.h"

namespace {

using query_test::ModelBuilder;

class Objects : public query_test::QueryTest {
protected:
    // 1 shown active; 2 hidden active; 3 transparent active; 4 shown inactive; 5 transparent
    // inactive selected; 6 shown active selected with geometry; 7 hidden active selected;
    // 8 shown active with geometry.
    void SetUp() override {
        QueryTest::SetUp();
        ModelBuilder b;
        // Visibility 0 is hidden, 1 shown and 2 transparent, as in the list above.
        struct S { object_id id; int visibility; bool active, selected, geometry; };
        const S states[] = {{1, 1, true, false, false}, {2, 0, true, false, false}, {3, 2, true, false, false},
                            {4, 1, false, false, false}, {5, 2, false, true, false}, {6, 1, true, true, true},
                            {7, 0, true, true, false}, {8, 1, true, false, true}};
        for (const S& s : states) {
            host::Object& o = b.object(s.id);
            o.visibility = s.visibility;
            o.active = s.active;
            b.select(o, s.selected);
            o.has_geometry = s.geometry;
        }
        load(b);
    }
    std::vector<object_id> get(bool active, bool visible, bool selected, bool geometric) {
        // The 99 put in first must be gone, so get_objects replaces the list rather than appending
        // to it.
        std::vector<object_id> out{99};
        plugin.get_objects(out, active, visible, selected, geometric);
        return out;
    }
};

TEST_F(Objects, StateFilterTable) {
    using V = std::vector<object_id>;
    struct Case { bool active, visible, selected, geometric; V expected; };
    // A false flag adds no condition and each true flag narrows the list. Visible admits shown or
    // transparent objects only while they are active, so 5 (transparent, inactive) and 7 (hidden)
    // drop out wherever visible is asked.
    const Case cases[] = {
        {false, false, false, false, V{1, 2, 3, 4, 5, 6, 7, 8}},
        {true, false, false, false, V{1, 2, 3, 6, 7, 8}},
        {false, true, false, false, V{1, 3, 6, 8}},   // visible also asks for active
        {true, true, false, false, V{1, 3, 6, 8}},
        {false, false, true, false, V{5, 6, 7}},
        {false, false, false, true, V{6, 8}},
        {true, false, true, false, V{6, 7}},
        {false, true, true, false, V{6}},
        {false, true, false, true, V{6, 8}},
        {true, true, true, true, V{6}},
    };
    // The four flags are streamed with the check so that a failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(get(c.active, c.visible, c.selected, c.geometric), c.expected)
            << c.active << c.visible << c.selected << c.geometric;
}

TEST_F(Objects, SelectedFlagOfTheStatesCounts) {
    host::Model& m = host::Host::instance().model();
    m.select(*m.find(1), true);
    // Selecting object 1 afterwards adds it; the result follows the model's id order, not the
    // order of selection.
    EXPECT_EQ(get(false, false, true, false), (std::vector<object_id>{1, 5, 6, 7}));
}

class Catalogue : public query_test::QueryTest {};

// Both lists start with the five field names, then hold each distinct name once, sorted by UTF-16
// code units. A null name sorts first as empty, "Name" comes before "name", and "Ä" comes last;
// "Reference", found on both objects, appears once.
TEST_F(Catalogue, BareAndGroupedListsAreSortedByCodeUnits) {
    ModelBuilder b;
    host::Object& wall = b.object(1);
    b.add_set(wall, u"Pset_WallCommon", {b.text_property(u"Reference", u"W"), b.text_property(u"name", u"x"),
                                         b.text_property(u"Name", u"y")});
    b.add_set(wall, u"Custom", {b.text_property(u"Reference", u"Q"), b.text_property(nullptr, u"z")});
    host::Object& door = b.object(2);
    b.add_set(door, u"Pset_WallCommon", {b.text_property(u"Reference", u"D"), b.text_property(u"Ä", u"")});
    b.add_set(door, nullptr, {b.text_property(u"Zeta", u"")});
    load(b);

    using L = std::vector<UnicodeString>;
    const L fields{u"Name", u"Description", u"Entity", u"User tag", u"Material"};
    L bare = fields;
    for (const char16_t* n : {u"", u"Name", u"Reference", u"Zeta", u"name", u"Ä"}) bare.push_back(n);
    L grouped = fields;
    // A null set name gives " | Zeta" and a null property name gives "Custom | ".
    for (const char16_t* n : {u" | Zeta", u"Custom | ", u"Custom | Reference", u"Pset_WallCommon | Name",
                              u"Pset_WallCommon | Reference", u"Pset_WallCommon | name", u"Pset_WallCommon | Ä"})
        grouped.push_back(n);
    EXPECT_EQ(plugin.property_names, bare);  // "Name" stands twice: as field and as property
    EXPECT_EQ(plugin.grouped_property_names, grouped);
    EXPECT_EQ(plugin.objects, (std::vector<object_id>{1, 2}));
}

TEST_F(Catalogue, GroupedNamesAreDistinctTexts) {
    ModelBuilder b;
    host::Object& o = b.object(1);
    // The separator is not escaped: set "A | B" with "C" and set "A" with "B | C" both give "A | B
    // | C", which is kept once. Object 2's "A | C" repeats object 1's.
    b.add_set(o, u"A | B", {b.text_property(u"C", u"1")});
    b.add_set(o, u"A", {b.text_property(u"B | C", u"2"), b.text_property(u"C", u"3")});
    b.add_set(b.object(2), u"A", {b.text_property(u"C", u"4")});
    load(b);
    // Skips the five field names at the front.
    const std::vector<UnicodeString> grouped(plugin.grouped_property_names.begin() + 5,
                                             plugin.grouped_property_names.end());
    EXPECT_EQ(grouped, (std::vector<UnicodeString>{u"A | B | C", u"A | C"}));
    const std::vector<UnicodeString> bare(plugin.property_names.begin() + 5, plugin.property_names.end());
    EXPECT_EQ(bare, (std::vector<UnicodeString>{u"B | C", u"C"}));
}

TEST_F(Catalogue, ReadsOncePerModel) {
    ModelBuilder b;
    b.add_set(b.object(1), u"S", {b.text_property(u"P", u"v")});
    load(b);
    const auto names = plugin.property_names;

    // The viewer's model changes without a load event: nothing is read again.
    ModelBuilder other;
    other.add_set(other.object(5), u"T", {other.text_property(u"Q", u"v")});
    // Swaps the model directly, without load(), so the filled lists stay as they were.
    host::Host::instance().set_model(std::move(other.m));
    // With the lists already filled this call reads nothing, and the names and object list from
    // the first model remain.
    plugin.collect_property_names();
    EXPECT_EQ(plugin.property_names, names);
    EXPECT_EQ(plugin.objects, (std::vector<object_id>{1}));

    // After the load event empties the lists, the next call reads the new model.
    plugin.on_model_load();
    plugin.collect_property_names();
    EXPECT_EQ(plugin.objects, (std::vector<object_id>{5}));
    EXPECT_EQ(plugin.property_names.back(), u"Q");
}

TEST_F(Catalogue, EmptyModelGivesTheFieldsOnly) {
    ModelBuilder b;
    load(b);
    // Only the five field names are there.
    EXPECT_EQ(plugin.property_names.size(), 5u);
    EXPECT_EQ(plugin.grouped_property_names.size(), 5u);
    std::vector<object_id> out{1};
    // The seeded 1 is cleared even though nothing matches.
    plugin.get_objects(out, true, true, false, false);
    EXPECT_TRUE(out.empty());
}

} // namespace
