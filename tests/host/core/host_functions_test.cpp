// The host functions as a plug-in calls them, against a small model built in code.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "host/core/host.h"
#include "host/core/host_api.h"

using host::Host;

namespace {

// project 1 > storey 2 > wall 3 (with opening 4) and door 5; 6 is a loose object.
class HostFunctions : public ::testing::Test {
protected:
    // Host is one shared instance, so it is reset before each test; the model is built here and
    // then handed over with set_model, which takes the unique_ptr.
    void SetUp() override {
        Host::instance().reset();
        auto m = std::make_unique<host::Model>();
        // Registers an object with its entity (the step name and the schema name) and, when a name
        // is given, that name as model text.
        auto add = [&](object_id id, const char* step, const char16_t* schema, const char16_t* name) -> host::Object& {
            host::Object& o = m->add_object(id);
            o.entity = m->entity(step, schema);
            o.name = name ? m->text(name) : nullptr;
            return o;
        };
        // The children lists form the tree 1 > 2 > {3 > 4, 5}; object 6 belongs to no parent.
        add(1, "IFCPROJECT", u"IfcProject", u"Project").children = {2};
        add(2, "IFCBUILDINGSTOREY", u"IfcBuildingStorey", u"Ground floor").children = {3, 5};
        host::Object& wall = add(3, "IFCWALL", u"IfcWall", u"Wall \u0105");
        wall.children = {4};
        wall.has_geometry = true;
        wall.description = m->text(u"outer");
        // The wall's first set holds a boolean, a text, and a property with no name and no text,
        // which checks that nulls come through unchanged.
        host::PropertySet common{m->text(u"Pset_WallCommon"), {}};
        common.properties.push_back({m->text(u"IsExternal"), ARDV_VALUE_BOOLEAN, nullptr, 1.0});
        common.properties.push_back({m->text(u"Reference"), ARDV_VALUE_TEXT, m->text(u"W-1"), 0});
        common.properties.push_back({nullptr, ARDV_VALUE_TEXT, nullptr, 0});
        // The second set has neither a name nor properties.
        wall.property_sets = {m->add_property_set(std::move(common)), m->add_property_set({nullptr, {}})};
        // The middle material has no name, which checks that a null entry is passed through in its
        // place.
        wall.materials = {m->text(u"Brick"), nullptr, m->text(u"Plaster")};
        // The opening starts selected, so one object is selected before any call.
        m->select(add(4, "IFCOPENINGELEMENT", u"IfcOpeningElement", nullptr), true);
        add(5, "IFCDOOR", u"IfcDoor", u"Door");
        // Object 6 shares the wall's entity, which the entity-pointer check below relies on.
        add(6, "IFCWALL", u"IfcWall", nullptr);
        Host::instance().set_model(std::move(m));
    }
    host::Model& model() { return Host::instance().model(); }
    // Dereferences find without a check, so it may only be used with ids the model has.
    const host::Object& obj(object_id id) { return *model().find(id); }
};

TEST_F(HostFunctions, ListsFollowTheTwoCallPattern) {
    // Called with no buffer, each list function returns the number of entries; the first argument,
    // 1, is the handle these tests pass.
    EXPECT_EQ(ardv_host_get_all_objects(1, nullptr, 0), 6);
    std::vector<object_id> ids(6);
    EXPECT_EQ(ardv_host_get_all_objects(1, ids.data(), 6), 6);
    EXPECT_EQ(ids, (std::vector<object_id>{1, 2, 3, 4, 5, 6}));
    std::vector<object_id> two(2);
    // With a buffer smaller than the list, the call returns the number it wrote, 2, not the 6 the
    // model has.
    EXPECT_EQ(ardv_host_get_all_objects(1, two.data(), 2), 2);

    EXPECT_EQ(ardv_host_get_property_sets(1, 3, nullptr, 0), 2);
    std::vector<ardv_PropertySet> sets(2);
    ASSERT_EQ(ardv_host_get_property_sets(1, 3, sets.data(), 2), 2);
    EXPECT_EQ(std::u16string(sets[0].name), u"Pset_WallCommon");
    EXPECT_EQ(sets[1].name, nullptr);

    // Object 3, property set index 0.
    ardv_PropertyKey key{3, 0};
    EXPECT_EQ(ardv_host_get_properties(1, &key, nullptr, 0), 3);
    std::vector<ardv_Property> props(3);
    ASSERT_EQ(ardv_host_get_properties(1, &key, props.data(), 3), 3);
    EXPECT_EQ(props[0].value_type, ARDV_VALUE_BOOLEAN);
    EXPECT_EQ(props[0].value.number, 1.0);
    EXPECT_EQ(std::u16string(props[1].value.text), u"W-1");
    EXPECT_EQ(props[2].name, nullptr);
    EXPECT_EQ(props[2].value.text, nullptr);

    // Set indexes -1, 2 (one past the wall's two sets) and 99 all give an empty list.
    for (int32_t bad : {-1, 2, 99}) {
        ardv_PropertyKey k{3, bad};
        EXPECT_EQ(ardv_host_get_properties(1, &k, nullptr, 0), 0) << bad;
    }
    EXPECT_EQ(ardv_host_get_property_sets(1, 999, nullptr, 0), 0);
}

TEST_F(HostFunctions, MaterialsFillAtMostTheCapacity) {
    EXPECT_EQ(ardv_host_get_object_materials(1, 3, nullptr, 0), 3);
    std::vector<ardv_Material> m(2);
    EXPECT_EQ(ardv_host_get_object_materials(1, 3, m.data(), 2), 2);
    EXPECT_EQ(std::u16string(m[0].name), u"Brick");
    EXPECT_EQ(m[1].name, nullptr);
    // A negative capacity is answered like a call with no buffer: the full count of 3.
    EXPECT_EQ(ardv_host_get_object_materials(1, 3, m.data(), -5), 3);
}

TEST_F(HostFunctions, ObjectInfoAndEntityNames) {
    const object_id ids[] = {3, 4, 77};
    ardv_ObjectInfo info[3];
    ardv_host_get_object_info(1, ids, info, 3);
    EXPECT_EQ(std::u16string(info[0].name), u"Wall \u0105");
    EXPECT_EQ(std::u16string(info[0].description), u"outer");
    EXPECT_STREQ(info[0].entity, "IFCWALL");
    EXPECT_EQ(std::u16string(ardv_host_get_entity_type_name(1, info[0].entity)), u"IfcWall");
    EXPECT_EQ(info[1].name, nullptr);
    // Id 77 is unknown, so its record is left empty.
    EXPECT_EQ(info[2].entity, nullptr);  // unknown id: an empty record
    EXPECT_EQ(ardv_host_get_entity_type_name(1, nullptr), nullptr);
    // The same entity name is one pointer for every object.
    const object_id walls[] = {3, 6};
    ardv_ObjectInfo w[2];
    ardv_host_get_object_info(1, walls, w, 2);
    // Walls 3 and 6 get the same entity pointer, not two equal strings.
    EXPECT_EQ(w[0].entity, w[1].entity);
}

TEST_F(HostFunctions, StatesAndSelection) {
    const object_id ids[] = {3, 4};
    ardv_ObjectState st[2];
    ardv_host_get_object_state(1, ids, st, 2);
    EXPECT_EQ(st[0].visibility, 1);
    EXPECT_TRUE(st[0].active);
    EXPECT_FALSE(st[0].selected);
    EXPECT_TRUE(st[1].selected);

    EXPECT_EQ(ardv_host_get_selected(1, nullptr, 0), 1);
    const object_id many[] = {3, 5};
    // With mode 2 the call adds to the selection: opening 4 plus walls 3 and 5 gives 3.
    ardv_host_select_many(1, many, 2, 2);
    EXPECT_EQ(ardv_host_get_selected(1, nullptr, 0), 3);
    object_id first = 0;
    EXPECT_EQ(ardv_host_get_selected(1, &first, 1), 1);
    // The first selected object in model order is the wall, 3.
    EXPECT_EQ(first, 3u);

    // Unselecting the openings of wall 3 clears its child opening 4.
    ardv_host_unselect_openings(1, 3);
    EXPECT_FALSE(obj(4).selected);

    // The all-objects id with false clears every selection.
    ardv_host_select(1, ardv_host_get_all_objects_id(1), false);
    EXPECT_EQ(ardv_host_get_selected(1, nullptr, 0), 0);
    ardv_host_select(1, 5, true);
    EXPECT_TRUE(obj(5).selected);

    // The call log holds the four selection-changing calls in order; the queries above do not
    // appear in it.
    EXPECT_EQ(Host::instance().call_log(),
              (std::vector<std::string>{"select_many 2 mode 2: 3 5", "unselect_openings 3", "select all false", "select 5 true"}));
}

TEST_F(HostFunctions, WithChildrenActsDownTheTree) {
    // With children on storey 2, the storey and its subtree 3, 4 and 5 get visibility 0, while the
    // project above it keeps 1.
    ardv_host_set_object_visible(1, 2, 0, true);
    for (object_id id : {2, 3, 4, 5}) EXPECT_EQ(obj(id).visibility, 0) << id;
    EXPECT_EQ(obj(1).visibility, 1);

    // Without children only the wall changes; opening 4 keeps the 0 set above.
    ardv_host_set_object_visible(1, 3, 2, false);
    EXPECT_EQ(obj(3).visibility, 2);
    EXPECT_EQ(obj(4).visibility, 0);

    // From the root with children, all five tree objects become inactive; the loose object 6 does
    // not.
    ardv_host_set_object_active(1, 1, false, true);
    for (object_id id : {1, 2, 3, 4, 5}) EXPECT_FALSE(obj(id).active) << id;
    EXPECT_TRUE(obj(6).active);

    // User data is stored in the object's tag and spreads to opening 4 but not to door 5, which is
    // not under the wall.
    ardv_host_set_user_data(1, 3, 42, true);
    EXPECT_EQ(ardv_host_get_user_data(1, 3), 42);
    EXPECT_EQ(ardv_host_get_user_data(1, 4), 42);
    EXPECT_EQ(ardv_host_get_user_data(1, 5), 0);

    // A cycle in the children relations does not hang.
    model().find(4)->children = {3};
    // Opening 4 now lists wall 3 as its child, so the walk from 3 meets 3 again; the call must
    // still return and set 4's tag.
    ardv_host_set_user_data(1, 3, 7, true);
    EXPECT_EQ(obj(4).tag, 7);
}

TEST_F(HostFunctions, TextsColoursAndView) {
    // A fresh plug-in slot, so the loaded texts belong to this handle.
    const ardv_handle h = Host::instance().new_plugin_slot();
    const std::string path = std::string(ARDV_BINARY_DIR) + "/host_core_texts.lang";
    {
        std::ofstream out(path, std::ios::binary);
        // The file mixes a comment line, a CRLF line end, an escaped newline, an empty value and a
        // line without '='.
        out << "\xEF\xBB\xBF# comment\nbtn_search=Szukaj \xC5\xBC\r\nmulti=a\\nb\nempty=\nnoequals\n";
    }
    const std::u16string path16(path.begin(), path.end());
    EXPECT_TRUE(ardv_host_load_texts(h, path16.c_str()));
    EXPECT_EQ(std::u16string(ardv_host_get_text(h, "btn_search")), u"Szukaj \u017C");
    EXPECT_EQ(std::u16string(ardv_host_get_text(h, "multi")), u"a\nb");
    EXPECT_EQ(std::u16string(ardv_host_get_text(h, "empty")), u"");
    EXPECT_EQ(ardv_host_get_text(h, "missing"), nullptr);
    // A file that cannot be opened makes the load fail and leaves the texts loaded earlier in
    // place.
    EXPECT_FALSE(ardv_host_load_texts(h, u"/nonexistent/lang.xx"));
    EXPECT_EQ(std::u16string(ardv_host_get_text(h, "btn_search")), u"Szukaj \u017C");  // kept

    EXPECT_EQ(ardv_host_get_gui_color(h, 6), 0xC1C1C1u);
    Host::instance().dark_theme = true;
    // The colour at index 6 differs under the dark theme.
    EXPECT_NE(ardv_host_get_gui_color(h, 6), 0xC1C1C1u);
    // Indexes outside the table give 0, both below and above it.
    EXPECT_EQ(ardv_host_get_gui_color(h, -1), 0u);
    EXPECT_EQ(ardv_host_get_gui_color(h, 1000), 0u);

    ardv_rect r{};
    ardv_host_get_view_rect(h, &r);
    EXPECT_EQ(r.right, 1024);
    // A null rectangle must be accepted without writing anything.
    ardv_host_get_view_rect(h, nullptr);
}

// What the viewer's windows are told: each call names its kind of change, the object and how many
// objects it touched; the zoom, the structure grid and its highlighted row are kept for them.
TEST_F(HostFunctions, ViewerActionsAreToldAndKeptForTheWindows) {
    // Every notice the host sends is collected so the test can check the latest one.
    std::vector<host::HostChange> heard;
    Host::instance().on_change = [&](const host::HostChange& c) { heard.push_back(c); };
    auto last = [&] { return std::make_tuple(heard.back().kind, heard.back().id, heard.back().count, heard.back().value); };
    using K = host::HostChange;

    ardv_host_select(1, host::kAllObjectsId, false);
    // Clearing through the all-objects id reports a count of 6 objects.
    EXPECT_EQ(last(), std::make_tuple(K::selection, host::kAllObjectsId, size_t{6}, 0));
    const object_id picked[] = {3, 4, 3, 99};
    ardv_host_select_many(1, picked, 4, 2);
    // Of {3, 4, 3, 99}, id 3 is repeated and 99 is unknown, so the count is 2; a batch reports id
    // 0.
    EXPECT_EQ(last(), std::make_tuple(K::selection, object_id{0}, size_t{2}, 1));  // twice and unknown: two
    ardv_host_unselect_openings(1, 3);
    // Only opening 4 was an opening of wall 3, so the count is 1.
    EXPECT_EQ(last(), std::make_tuple(K::selection, object_id{3}, size_t{1}, 0));
    EXPECT_FALSE(obj(4).selected);
    ardv_host_set_object_visible(1, 2, 0, true);
    // Storey 2 and its three descendants give a count of 4.
    EXPECT_EQ(last(), std::make_tuple(K::visibility, object_id{2}, size_t{4}, 0));
    ardv_host_set_object_active(1, host::kSelectionId, false, false);
    // After the openings were unselected only wall 3 is selected, so the selection id reaches one
    // object.
    EXPECT_EQ(last(), std::make_tuple(K::activity, host::kSelectionId, size_t{1}, 0));

    ardv_host_zoom_to(1, host::kSelectionId);
    EXPECT_TRUE(Host::instance().zoom.asked);
    EXPECT_EQ(Host::instance().zoom.count, 1u);
    // The zoom keeps the selection it was asked for: one object, wall 3.
    EXPECT_EQ(Host::instance().zoom.first, 3u);
    ardv_host_select_property(1, 0, 1, true);
    const host::PropertyMark mark = Host::instance().property_mark;
    // The mark is placed on the selected object, 3, at set 0, property 1.
    EXPECT_EQ(std::make_tuple(mark.object, mark.set, mark.property, mark.value), std::make_tuple(object_id{3}, 0, 1, true));
    ardv_host_show_ifc_structure_grid(1, true);
    EXPECT_TRUE(Host::instance().structure_grid_shown);
    EXPECT_EQ(last(), std::make_tuple(K::structure_grid, object_id{0}, size_t{0}, 1));
    // Another selection leaves nothing highlighted; a new model forgets the zoom, not the grid.
    Host::instance().set_selection({5});
    EXPECT_EQ(Host::instance().property_mark.object, 0u);
    Host::instance().set_model(std::make_unique<host::Model>());
    EXPECT_FALSE(Host::instance().zoom.asked);
    EXPECT_TRUE(Host::instance().structure_grid_shown);
}

// What a host function's work throws stops at its barrier, which says so on stderr.
TEST_F(HostFunctions, TheBarrierReportsWhatItStops) {
    // on_log throws a std::exception and on_invalidate throws an int, so both paths of the barrier
    // are exercised.
    Host::instance().on_log = [](const std::string&) { throw std::runtime_error("log full"); };
    Host::instance().on_invalidate = [] { throw 42; };
    testing::internal::CaptureStderr();
    ardv_host_zoom_to(1, 3);
    // Cleared so that during invalidate only on_invalidate throws.
    Host::instance().on_log = nullptr;
    ardv_host_invalidate(1);
    // A std::exception is reported with its message; anything else is reported as an unknown
    // exception.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ardenview: zoom_to: log full\nardenview: invalidate: unknown exception\n");
}

// Globals, because the callbacks are plain function pointers with no context of their own.
int32_t g_seen_button = -1;
int g_selection_events = 0;
// Reads the clicked button while the click callback is running.
void on_click() { g_seen_button = ardv_host_clicked_button(1); }
void on_selection() { ++g_selection_events; }

TEST_F(HostFunctions, RibbonClickAndEvents) {
    const ardv_handle h = Host::instance().new_plugin_slot();
    const int32_t group = ardv_host_create_group(h, 0, u"Group");
    // A group id that does not exist makes button creation return 0.
    EXPECT_EQ(ardv_host_create_button(h, group + 100, on_click), 0);  // no such group
    const int32_t button = ardv_host_create_button(h, group, on_click);
    ardv_host_set_button_text(h, button, u"Caption", nullptr);
    EXPECT_EQ(Host::instance().button(button)->caption, u"Caption");
    EXPECT_EQ(Host::instance().button(button)->hint, u"");
    EXPECT_TRUE(Host::instance().click(button));
    EXPECT_EQ(g_seen_button, button);
    // Outside the callback, the clicked button is 0 again.
    EXPECT_EQ(ardv_host_clicked_button(h), 0);  // only while the callback runs

    ardv_host_on_selection_change(h, on_selection);
    ardv_host_on_model_load(h, on_selection);
    // The slot's trace records each registering call in the order it was made.
    EXPECT_EQ(Host::instance().slot(h)->trace,
              (std::vector<std::string>{"create_group", "create_button", "on_selection_change", "on_model_load"}));
    g_selection_events = 0;
    Host::instance().set_selection({3});
    EXPECT_EQ(g_selection_events, 1);
    // Removing the plug-in drops its selection callback and its buttons, so the next selection
    // change reaches no one.
    Host::instance().remove_plugin(h);
    Host::instance().set_selection({});
    EXPECT_EQ(g_selection_events, 1);
    EXPECT_TRUE(Host::instance().buttons().empty());
}

} // namespace
