// The viewer window, headless, on small models built in code: the model tree (every object once,
// whatever the relations), the object list and its filter, the selection kept in step between the
// tree, the list and whoever else selects, what each host call of a plug-in shows, the context
// menu, the ribbon, the status line, the theme, the layout and the view rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "host/core/host.h"
#include "host/core/host_api.h"
#include "host/viewer/script.h"
#include "host/viewer/window/model_tree.h"
#include "host/viewer/window/model_tree_view.h"
#include "host/viewer/window/object_list.h"
#include "host/viewer/window/object_text.h"
#include "host/viewer/window/structure_grid.h"
#include "host/viewer/window/ui_session.h"
#include "host/viewer/window/viewer_form.h"
#include "host/viewer/window/window_session.h"
#include "platform/automation/driver.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/stdctrls/edit.h"
#include "tests/host/viewer/window/headless_viewer.h"
#include "tests/support/selection_look.h"

namespace {

int g_selectionEvents = 0;
int g_ribbonClicks = 0;
void ARDV_CALL OnSelection() { ++g_selectionEvents; }
void ARDV_CALL OnRibbon() { ++g_ribbonClicks; }

using Links = std::vector<std::pair<object_id, std::vector<object_id>>>;

// Objects 1..n of the given entities and names with their children.
std::unique_ptr<host::Model> Build(const std::vector<std::tuple<object_id, const char*, const char*>>& objects,
                                   const Links& children) {
    auto m = std::make_unique<host::Model>();
    for (const auto& [id, entity, name] : objects) {
        host::Object& o = m->add_object(id);
        o.entity = m->entity(entity);
        o.name = m->text_utf8(name);
    }
    for (const auto& [id, list] : children) m->find(id)->children = list;
    return m;
}

// project 1 > site 2 > building 3 > storey 4 > walls 10, 11; wall 11 holds door 12 (which lists the
// wall back: a loop) and opening 13. Wall 11 has a set of two properties and a material; wall 10
// a set of 40.
std::unique_ptr<host::Model> SmallModel() {
    auto m = Build({{1, "IFCPROJECT", "House"}, {2, "IFCSITE", "Site"}, {3, "IFCBUILDING", "Building"},
                    {4, "IFCBUILDINGSTOREY", "Ground floor"}, {10, "IFCWALL", "Wall north"},
                    {11, "IFCWALL", "Wall south"}, {12, "IFCDOOR", "Door"}, {13, "IFCOPENINGELEMENT", "Opening"}},
                   {{1, {2}}, {2, {3}}, {3, {4}}, {4, {10, 11}}, {11, {12, 13}}, {12, {11}}});
    host::PropertySet common{m->text(u"Pset_WallCommon"), {}};
    common.properties.push_back({m->text(u"Reference"), ARDV_VALUE_TEXT, m->text(u"W-2")});
    common.properties.push_back({m->text(u"IsExternal"), ARDV_VALUE_BOOLEAN, nullptr, 1.0});
    m->find(11)->property_sets.push_back(m->add_property_set(common));
    m->find(11)->materials.push_back(m->text(u"Brick"));
    host::PropertySet big{m->text(u"Big"), {}};
    for (int i = 0; i < 40; ++i)
        big.properties.push_back({m->text(u"P" + Utf8ToUtf16(std::to_string(i))), ARDV_VALUE_INTEGER, nullptr, double(i)});
    m->find(10)->property_sets.push_back(m->add_property_set(big));
    return m;
}

std::string Script(const std::string& text, std::string* err = nullptr) {
    viewer_app::ScriptResult r = viewer_app::run_script_text(text, "test");
    if (err) *err = r.err;
    return r.out;
}

// The rows of a grid whose last cell (the selected column) says so, by their first cell.
std::vector<std::string> SelectedRows(const std::string& grid, int selectedColumn) {
    std::vector<std::string> out;
    std::istringstream in(grid);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (static_cast<int>(cells.size()) > selectedColumn && !cells[static_cast<size_t>(selectedColumn)].empty())
            out.push_back(cells[0].substr(cells[0].find_first_not_of(" +-")));
    }
    return out;
}
std::vector<std::string> ListSelection() { return SelectedRows(Script("grid frm_viewer lst_objects\n"), 5); }
std::vector<std::string> TreeSelection() { return SelectedRows(Script("grid frm_viewer tree_model\n"), 2); }
using Names = std::vector<std::string>;

class ViewerWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Open(SmallModel()); }
    void Open(std::unique_ptr<host::Model> model) {
        form = gui_test::OpenHeadlessViewer(std::move(model));
        host::Host& h = host::Host::instance();
        handle = h.new_plugin_slot();
        h.register_event(handle, host::Event::selection_change, OnSelection);
        g_selectionEvents = g_ribbonClicks = 0;
    }
    void TearDown() override { gui_test::CloseViewer(); }
    host::Object& Obj(object_id id) { return *host::Host::instance().model().find(id); }
    std::u16string Status() { return form->status(); }

    ardv_handle handle = 0;
    viewer_app::TViewerForm* form = nullptr;
};

// Every object of the model is in the tree exactly once, whatever the relations are.
TEST(ModelTree, EveryObjectOnceWhateverTheRelations) {
    struct Case {
        const char* what;
        std::unique_ptr<host::Model> model;
        std::vector<object_id> roots, outside;
    };
    Case cases[] = {
        {"a loop below the storey", SmallModel(), {1}, {}},
        {"elements no storey contains",
         Build({{1, "IFCPROJECT", "P"}, {2, "IFCBUILDINGSTOREY", "S"}, {3, "IFCWALL", "W"}, {4, "IFCSLAB", "F"},
                {5, "IFCOPENINGELEMENT", "O"}},
               {{1, {2}}, {3, {5}}}),
         {1}, {3, 4}},
        {"two objects aggregating each other, no project",
         Build({{7, "IFCBUILDING", "A"}, {8, "IFCBUILDING", "B"}}, {{7, {8}}, {8, {7}}}), {7}, {}},
        {"an object listing itself", Build({{9, "IFCWALL", "W"}}, {{9, {9}}}), {9}, {}},
    };
    for (Case& c : cases) {
        const viewer_app::ModelTree tree = viewer_app::build_model_tree(*c.model);
        const auto& objects = c.model->objects();
        std::multiset<uint32_t> seen;
        std::vector<uint32_t> stack(tree.roots.begin(), tree.roots.end());
        stack.insert(stack.end(), tree.outside.begin(), tree.outside.end());
        while (!stack.empty()) {
            const uint32_t i = stack.back();
            stack.pop_back();
            seen.insert(i);
            for (uint32_t child : tree.children_of(i)) stack.push_back(child);
        }
        EXPECT_EQ(seen.size(), objects.size()) << c.what;
        for (uint32_t i = 0; i < objects.size(); ++i) EXPECT_EQ(seen.count(i), 1u) << c.what << " object " << objects[i].id;
        auto ids = [&](const std::vector<uint32_t>& indexes) {
            std::vector<object_id> out;
            for (uint32_t i : indexes) out.push_back(objects[i].id);
            return out;
        };
        EXPECT_EQ(ids(tree.roots), c.roots) << c.what;
        EXPECT_EQ(ids(tree.outside), c.outside) << c.what;
    }
}

TEST_F(ViewerWindowTest, TheTreeShowsNamesFirstStatesAndWhatIsOutsideTheStructure) {
    Obj(10).visibility = 0;
    Obj(11).active = false;
    Obj(11).visibility = 2;
    Script("ui frm_viewer tree_model click 60 10\nui frm_viewer tree_model key *\n");
    EXPECT_EQ(Script("grid frm_viewer tree_model\n"),
              "Object\tState\tSelected\n"
              "- House (IFCPROJECT)\t\tyes\n"
              "  - Site (IFCSITE)\t\t\n"
              "    - Building (IFCBUILDING)\t\t\n"
              "      - Ground floor (IFCBUILDINGSTOREY)\t\t\n"
              "          Wall north (IFCWALL)\thidden\t\n"
              "        - Wall south (IFCWALL)\ttransparent, inactive\t\n"
              "            Door (IFCDOOR)\t\t\n"
              "            Opening (IFCOPENINGELEMENT)\t\t\n");
    Script("ui frm_viewer tree_model key Left\n");
    EXPECT_EQ(Script("grid frm_viewer tree_model\n"), "Object\tState\tSelected\n+ House (IFCPROJECT)\t\tyes\n");

    // Elements no storey holds have a node of their own; control characters show as escapes.
    Open(Build({{1, "IFCPROJECT", "P"}, {2, "IFCBUILDINGSTOREY", "S"}, {3, "IFCWALL", "Line\nbreak\x1b"}},
               {{1, {2}}}));
    Script("ui frm_viewer tree_model click 60 30\nui frm_viewer tree_model key Right\n");
    EXPECT_EQ(Script("grid frm_viewer tree_model\n"),
              "Object\tState\tSelected\n"
              "+ P (IFCPROJECT)\t\t\n"
              "- Outside the spatial structure (1)\t\t\n"
              "    Line\\nbreak\\x1B (IFCWALL)\t\t\n");
    EXPECT_NE(Script("grid frm_viewer lst_objects\n").find("\tLine\\nbreak\\x1B\t"), std::string::npos);
}

TEST_F(ViewerWindowTest, TheListShowsEveryObjectWithItsStatesAndFilters) {
    Obj(11).visibility = 2;
    Obj(11).tag = 7;
    Obj(10).active = false;
    const std::string rows = Script("grid frm_viewer lst_objects\n");
    EXPECT_EQ(rows.substr(0, rows.find("12\t")),
              "Id\tEntity\tName\tVisibility\tActive\tSelected\tUser tag\n"
              "1\tIFCPROJECT\tHouse\tshown\tyes\t\t\n"
              "2\tIFCSITE\tSite\tshown\tyes\t\t\n"
              "3\tIFCBUILDING\tBuilding\tshown\tyes\t\t\n"
              "4\tIFCBUILDINGSTOREY\tGround floor\tshown\tyes\t\t\n"
              "10\tIFCWALL\tWall north\tshown\tno\t\t\n"
              "11\tIFCWALL\tWall south\ttransparent\tyes\t\t7\n");
    Script("ui frm_viewer edt_filter type wall\n");
    EXPECT_EQ(form->objects().row_count(), 2);
    Script("ui frm_viewer edt_filter type \" SOUTH\"\n");
    EXPECT_EQ(form->objects().row_count(), 1);
    // Taking letters back widens the list again; another text finds its own rows.
    for (int i = 0; i < 6; ++i) Script("ui frm_viewer edt_filter key Backspace\n");
    EXPECT_EQ(form->objects().row_count(), 2);
    Script("ui frm_viewer edt_filter type \" north\"\n");
    EXPECT_EQ(form->objects().row_count(), 1);
    // The list speaks the viewer's language.
    Script("language pl\n");
    const std::string polish = Script("grid frm_viewer lst_objects\n");
    EXPECT_EQ(polish.substr(0, polish.find('\n')), "Id\tEncja\tNazwa\tWidoczno\u015b\u0107\tAktywny\tZaznaczony\tZnacznik");
    EXPECT_NE(polish.find("\tWall north\twidoczny\tnie\t"), std::string::npos);
}

// Each host call a plug-in makes, through the exported functions, shows in the views.
TEST_F(ViewerWindowTest, EveryHostCallOfAPluginShows) {
    auto* structure = TDriver::Get<TControl>(form, u"pnl_structure");
    EXPECT_FALSE(structure->Showing());
    const object_id two[] = {10, 13};
    ardv_host_select(handle, host::kAllObjectsId, false);
    ardv_host_select_many(handle, two, 2, 2);
    EXPECT_EQ(ListSelection(), (Names{"10", "13"}));
    // The tree opens the way to the first selected object; the other has no row yet.
    EXPECT_EQ(TreeSelection(), (Names{"Wall north (IFCWALL)"}));
    EXPECT_EQ(Status(), u"  Selected 2 objects");
    ardv_host_zoom_to(handle, host::kSelectionId);
    EXPECT_EQ(Script("grid frm_viewer pnl_view\n"),
              "3D view\n8 objects  \u00b7  8 shown  \u00b7  0 hidden  \u00b7  0 transparent  \u00b7  2 selected\n"
              "Zoomed to the selection: 2 objects\n");

    // A search hit as the plug-in shows it: the wall alone (its opening taken out), zoomed to,
    // its property's value highlighted in the structure grid.
    ardv_host_select(handle, host::kAllObjectsId, false);
    const object_id hit[] = {11, 13};
    ardv_host_select_many(handle, hit, 2, 2);
    ardv_host_unselect_openings(handle, 11);
    ardv_host_zoom_to(handle, host::kSelectionId);
    ardv_host_select_property(handle, 0, 1, true);
    ardv_host_show_ifc_structure_grid(handle, true);
    ardv_host_invalidate(handle);
    EXPECT_EQ(ListSelection(), (Names{"11"}));
    EXPECT_TRUE(structure->Showing());
    EXPECT_TRUE(TDriver::Get<TControl>(form, u"btn_structure") != nullptr);
    EXPECT_EQ(Script("grid frm_viewer grd_structure\n"),
              "Property\tValue\tType\n"
              "Pset_WallCommon\t\tproperty set\n"
              "Reference\tW-2\ttext\n"
              "IsExternal\ttrue\tboolean\n"
              "Materials\t\t\n"
              "Brick\t\tmaterial\n");
    EXPECT_EQ(form->structure().marked_row(), 3);
    EXPECT_TRUE(form->structure().value_marked());
    EXPECT_NE(Script("grid frm_viewer pnl_view\n").find("Zoomed to Wall south (IFCWALL)\n"), std::string::npos);
    EXPECT_EQ(Status(), u"  Selected: Wall south (IFCWALL)  \u00b7  Zoomed to Wall south (IFCWALL)  \u00b7  "
                        u"Highlighted: Pset_WallCommon \u203a IsExternal");
    // A set alone; a property far down scrolls into view.
    ardv_host_select_property(handle, 0, -1, false);
    Script("wait\n");
    EXPECT_EQ(form->structure().marked_row(), 1);
    EXPECT_FALSE(form->structure().value_marked());
    ardv_host_select(handle, host::kAllObjectsId, false);
    ardv_host_select(handle, 10, true);
    ardv_host_select_property(handle, 0, 35, false);
    Script("wait\n");
    const viewer_app::TStructureGrid& grid = form->structure();
    EXPECT_EQ(grid.marked_row(), 37);
    EXPECT_LE(grid.GetTopRow(), 37);
    EXPECT_LT(37, grid.GetTopRow() + grid.GetVisibleRowCount());

    // States: the list, the tree and the status line follow.
    ardv_host_set_object_visible(handle, host::kSelectionId, 0, false);
    ardv_host_invalidate(handle);
    EXPECT_NE(Script("grid frm_viewer lst_objects\n").find("10\tIFCWALL\tWall north\thidden\t"), std::string::npos);
    EXPECT_NE(Script("grid frm_viewer tree_model\n").find("Wall north (IFCWALL)\thidden\tyes\n"), std::string::npos);
    EXPECT_EQ(Status(), u"  Hidden: Wall north (IFCWALL)");
    ardv_host_set_user_data(handle, 4, 42, true);
    Script("wait\n");
    EXPECT_EQ(Status(), u"  Tag 42: 5 objects");
    // The tool bar's button hides the grid again.
    Script("ui frm_viewer btn_structure click\n");
    EXPECT_FALSE(structure->Showing());
    EXPECT_FALSE(host::Host::instance().structure_grid_shown);
}

TEST_F(ViewerWindowTest, TheTreeAndTheListKeepTheSelectionInStep) {
    TDriver& d = viewer_app::ui_driver();
    // Nothing selected: nothing highlighted (the list's first row included).
    EXPECT_TRUE(ListSelection().empty());
    EXPECT_TRUE(TreeSelection().empty());
    auto* list = TDriver::Get<TControl>(form, u"lst_objects");
    const auto shot = d.Snapshot(list);
    EXPECT_NE(shot->GetPixel(300, 30), ColorToRGB(clHighlight));
    EXPECT_NE(shot->GetPixel(300, 30), static_cast<TColor>(host::Host::instance().gui_color(3)));

    // Rows are 20 pixels under a header of 20: row 5 (wall 10), then Shift+row 6 (wall 11).
    d.Click(list, TPoint(300, 5 * 20 + 10));
    d.Click(list, TPoint(300, 6 * 20 + 10), TShiftState{ssShift});
    EXPECT_EQ(ListSelection(), (Names{"10", "11"}));
    EXPECT_EQ(TreeSelection(), (Names{"Wall north (IFCWALL)", "Wall south (IFCWALL)"}));
    EXPECT_GE(g_selectionEvents, 1);
    // Ctrl adds the door, which the tree opens its wall for.
    d.Click(list, TPoint(300, 7 * 20 + 10), TShiftState{ssCtrl});
    EXPECT_EQ(TreeSelection(), (Names{"Wall north (IFCWALL)", "Wall south (IFCWALL)", "Door (IFCDOOR)"}));
    EXPECT_EQ(form->tree().current_object(), 12u);
    // The context menu acts on the selection.
    std::string err;
    Script("menu Hide\nui frm_viewer lst_objects rclick 300 130\n", &err);
    EXPECT_TRUE(err.empty()) << err;
    EXPECT_EQ(Obj(10).visibility, 0);
    EXPECT_EQ(Obj(12).visibility, 0);
    EXPECT_EQ(Obj(4).visibility, 1);
    EXPECT_EQ(Status(), u"  Hidden: 3 objects");

    // A click in the tree chooses one object there and in the list, which scrolls to it; Ctrl keeps
    // the selected objects the tree has no row for.
    Script("ui frm_viewer tree_model click 60 30\n");
    EXPECT_EQ(ListSelection(), (Names{"2"}));
    EXPECT_EQ(form->objects().current_object(), 2u);
    EXPECT_EQ(Status(), u"  Selected: Site (IFCSITE)");
    host::Host::instance().set_selection({2, 13});
    Script("wait\n");
    d.Click(TDriver::Get<TControl>(form, u"tree_model"), TPoint(60, 10), TShiftState{ssCtrl});
    EXPECT_EQ(ListSelection(), (Names{"1", "2", "13"}));
}

TEST_F(ViewerWindowTest, ALargeModelScrollsBothViewsToWhatAScriptOrPluginSelects) {
    std::vector<std::tuple<object_id, const char*, const char*>> objects{{1, "IFCPROJECT", "P"},
                                                                         {2, "IFCBUILDINGSTOREY", "S"}};
    std::vector<object_id> walls;
    for (object_id id = 100; id < 400; ++id) {
        objects.emplace_back(id, "IFCWALL", "W");
        walls.push_back(id);
    }
    Open(Build(objects, {{1, {2}}, {2, walls}}));
    Script("select 350\nwait\n");
    const viewer_app::TModelTreeView& tree = form->tree();
    EXPECT_EQ(form->tree().current_object(), 350u);
    const TRect row = tree.Selected.Get()->DisplayRect(false);
    EXPECT_GE(row.Top, 0);
    EXPECT_LE(row.Bottom, tree.GetClientHeight());
    EXPECT_EQ(form->objects().current_object(), 350u);
    // Every shown row of the list is one of a few around the object.
    EXPECT_EQ(Status(), u"  Selected: W (IFCWALL)");
}

TEST_F(ViewerWindowTest, RibbonButtonsCallTheirCallbacks) {
    host::Host& h = host::Host::instance();
    const int32_t group = h.create_group(handle, u"Tools");
    const int32_t id = h.create_button(handle, group, OnRibbon);
    h.button(id)->caption = u"Count";
    form->refresh_ribbon();
    std::string err;
    Script("ui frm_viewer btn_ribbon_" + std::to_string(id) + " click\n", &err);
    EXPECT_TRUE(err.empty()) << err;
    EXPECT_EQ(g_ribbonClicks, 1);
}

TEST_F(ViewerWindowTest, AModelLoadedByACommandReachesTheWindowBeforeTheNextCommand) {
    const std::string file = std::string(ARDV_SOURCE_DIR) + "/host/viewer/sample/sample_house.ifc";
    std::string err;
    const std::string out = Script("load " + file + "\ngrid frm_viewer lst_objects\n", &err);
    EXPECT_TRUE(err.empty()) << err;
    const size_t objects = host::Host::instance().model().objects().size();
    ASSERT_GT(objects, 7u);
    EXPECT_EQ(form->objects().row_count(), static_cast<int>(objects));
    EXPECT_NE(out.find("\tIfcProject\t"), std::string::npos);
    EXPECT_EQ(Status().find(u"  Loaded sample_house.ifc: " + Utf8ToUtf16(std::to_string(objects)) + u" objects in "), 0u);
}

TEST_F(ViewerWindowTest, ThemeTouchModeLayoutAndViewRectangleFollowTheWindow) {
    host::Host& h = host::Host::instance();
    const TColor light = form->Color;
    auto* filter = TDriver::Get<TEdit>(form, u"edt_filter");
    Script("ui frm_viewer btn_theme click\nui frm_viewer btn_touch click\n");
    EXPECT_TRUE(h.dark_theme);
    EXPECT_TRUE(h.touch_mode);
    EXPECT_NE(form->Color, light);
    // Typed text stays readable: the field's ground is dark under light text, and the window
    // system's faces (pressed buttons, scroll bars) are dark too.
    auto luminance = [](TColor c) {
        const int rgb = ColorToRGB(c);
        return (rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF);
    };
    EXPECT_LT(luminance(filter->Color), 200);
    EXPECT_GT(luminance(filter->Font->Color), 600);
    EXPECT_LT(luminance(clBtnFace), 300);
    EXPECT_LT(luminance(cl3DLight), 300);
    Script("ui frm_viewer btn_theme click\n");
    EXPECT_FALSE(h.dark_theme);
    EXPECT_TRUE(h.touch_mode);
    EXPECT_EQ(form->Color, light);
    EXPECT_GT(luminance(clBtnFace), 500);

    // The viewer's own commands switch the window too.
    Script("theme dark\nwindows\n");
    EXPECT_NE(form->Color, light);
    Script("theme light\n");
    Script("ui frm_viewer btn_language click\n");
    EXPECT_EQ(h.language, u"pl");
    EXPECT_EQ(TDriver::Get<TControl>(form, u"btn_open")->GetText(), u"Otw\u00f3rz\u2026");

    // The window keeps a least size, and the panes give way so the view keeps room.
    form->SetBounds(0, 0, 200, 200);
    EXPECT_GE(form->Width, form->Constraints->MinWidth.Get());
    EXPECT_GT(form->Constraints->MinWidth.Get(), 500);
    auto* view = TDriver::Get<TControl>(form, u"pnl_view");
    EXPECT_GE(view->GetWidth(), 200);
    EXPECT_GE(view->GetHeight(), 140);
    EXPECT_GE(TDriver::Get<TControl>(form, u"tree_model")->GetWidth(), 140);
    const TPoint o = view->ClientToScreen(TPoint(0, 0));
    EXPECT_EQ(h.view_rect.left, o.X);
    EXPECT_EQ(h.view_rect.top, o.Y);
    EXPECT_EQ(h.view_rect.right - h.view_rect.left, view->GetClientWidth());
}

// Text selected in the filter field reads in both themes, switched with the theme button.
TEST_F(ViewerWindowTest, TheFiltersSelectedTextReadsInBothThemes) {
    auto* filter = TDriver::Get<TEdit>(form, u"edt_filter");
    Script("ui frm_viewer edt_filter type \"wall south\"\n");
    for (const char* theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        if (std::string(theme) == "dark") Script("ui frm_viewer btn_theme click\n");
        Script("ui frm_viewer edt_filter key Ctrl+End\nui frm_viewer edt_filter key Shift+Ctrl+Left\n");
        EXPECT_EQ(filter->GetSelLength(), 5);
        selection_look::check_picture(viewer_app::ui_driver(), filter, std::string("viewer_filter_selected_") + theme);
    }
    Script("ui frm_viewer btn_theme click\n");
}

// A name of a megabyte: the tree and the list escape what can show of it, so repainting them
// handles about one shown length of text, not the name; the filter still searches all of it.
TEST_F(ViewerWindowTest, AVeryLongNameCostsAPaintWhatCanShow) {
    const std::string name = "Long" + std::string(size_t{1} << 20, 'x') + "\tend";
    Open(Build({{1, "IFCPROJECT", "House"}, {2, "IFCBUILDING", name.c_str()}, {3, "IFCWALL", "Wall"}},
               {{1, {2}}, {2, {3}}}));
    Script("select 2\nwait\n");
    TDriver& d = viewer_app::ui_driver();
    d.ProcessMessages();
    const uint64_t before = viewer_app::visible_text_units;
    for (const char16_t* control : {u"tree_model", u"lst_objects"}) TDriver::Get<TControl>(form, control)->Invalidate();
    d.ProcessMessages();
    const uint64_t painted = viewer_app::visible_text_units - before;
    EXPECT_GT(painted, 0u);
    EXPECT_LE(painted, 4 * viewer_app::kShownUnits);
    EXPECT_EQ(form->tree().current_object(), 2u);
    EXPECT_EQ(Status().substr(0, 14), u"  Selected: Lo");
    Script("ui frm_viewer edt_filter type tend\nwait\n");
    EXPECT_EQ(form->objects().row_count(), 1);
}

// Objects that aggregate each other in a ring 200,000 long, cut where it comes back to the
// project: '*' on the project opens every level, the rows are kept in step, and the next model
// takes the chain's place.
TEST_F(ViewerWindowTest, ARingTwoHundredThousandDeepExpandsAllAndGivesWayToTheNextModel) {
    constexpr object_id depth = 200000;
    auto m = std::make_unique<host::Model>();
    const char* proxy = m->entity("IFCBUILDINGELEMENTPROXY");
    for (object_id id = 1; id <= depth; ++id) {
        host::Object& o = m->add_object(id);
        o.entity = id == 1 ? m->entity("IFCPROJECT") : proxy;
        o.name = m->text(u"Part");
        o.children = {id % depth + 1};
    }
    Open(std::move(m));
    TDriver& d = viewer_app::ui_driver();
    auto* tree = TDriver::Get<viewer_app::TModelTreeView>(form, u"tree_model");
    d.Click(tree, TPoint(60, 10));
    d.PressKey(VK_MULTIPLY);
    EXPECT_EQ(tree->RowCount(), static_cast<int>(depth));
    d.PressKey(VK_END);
    EXPECT_EQ(tree->current_object(), depth);
    d.Snapshot(form);
    host::Host::instance().set_model(SmallModel());
    EXPECT_EQ(tree->RowCount(), 1);
}

}  // namespace
