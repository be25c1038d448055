// The viewer window, headless, on a small model built in code: the model tree, the object list
// and its filter, choosing objects (the host's selection and its event), the context menu's
// visibility changes, the ribbon's buttons, repaints a plug-in asks for, the status line, the
// theme and the view rectangle.
#include <gtest/gtest.h>

#include <sstream>

#include "host/core/host.h"
#include "host/viewer/script.h"
#include "host/viewer/window/model_tree.h"
#include "host/viewer/window/object_list.h"
#include "host/viewer/window/ui_session.h"
#include "host/viewer/window/viewer_form.h"
#include "host/viewer/window/window_session.h"
#include "platform/automation/driver.h"
#include "tests/host/viewer/window/headless_viewer.h"

namespace {

int g_selectionEvents = 0;
int g_ribbonClicks = 0;
void ARDV_CALL OnSelection() { ++g_selectionEvents; }
void ARDV_CALL OnRibbon() { ++g_ribbonClicks; }

// project 1 > site 2 > building 3 > storey 4 > walls 10, 11 and a door 12 (inside wall 11).
std::unique_ptr<host::Model> SmallModel() {
    auto m = std::make_unique<host::Model>();
    auto add = [&](object_id id, const char* entity, const char* name, std::vector<object_id> children) {
        host::Object& o = m->add_object(id);
        o.entity = m->entity(entity);
        o.name = m->text_utf8(name);
        o.children = std::move(children);
    };
    add(1, "IFCPROJECT", "House", {2});
    add(2, "IFCSITE", "Site", {3});
    add(3, "IFCBUILDING", "Building", {4});
    add(4, "IFCBUILDINGSTOREY", "Ground floor", {10, 11});
    add(10, "IFCWALL", "Wall north", {});
    add(11, "IFCWALL", "Wall south", {12});
    add(12, "IFCDOOR", "Door", {11});  // a loop back to its wall: still shown once
    return m;
}

std::string Script(const std::string& text, std::string* err = nullptr) {
    viewer_app::ScriptResult r = viewer_app::run_script_text(text, "test");
    if (err) *err = r.err;
    return r.out;
}

class ViewerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = gui_test::OpenHeadlessViewer(SmallModel());
        host::Host& h = host::Host::instance();
        handle = h.new_plugin_slot();
        h.register_event(handle, host::Event::selection_change, OnSelection);
        g_selectionEvents = g_ribbonClicks = 0;
    }
    void TearDown() override { gui_test::CloseViewer(); }
    host::Object& Obj(object_id id) { return *host::Host::instance().model().find(id); }

    ardv_handle handle = 0;
    viewer_app::TViewerForm* form = nullptr;
};

TEST(ModelTree, FollowsTheChildrenOnceEachProjectFirst) {
    auto m = SmallModel();
    std::vector<viewer_app::TreeLine> lines = viewer_app::model_tree_lines(*m);
    std::vector<std::pair<object_id, int>> got;
    for (const auto& l : lines) got.emplace_back(l.id, l.level);
    EXPECT_EQ(got, (std::vector<std::pair<object_id, int>>{{1, 0}, {2, 1}, {3, 2}, {4, 3}, {10, 4}, {11, 4}, {12, 5}}));
    EXPECT_EQ(lines[4].text, u"IFCWALL  Wall north");
    EXPECT_EQ(viewer_app::model_tree_lines(*m, 3).size(), 3u);
}

TEST_F(ViewerWindowTest, TheListShowsEveryObjectWithItsStates) {
    Obj(11).visibility = 2;
    Obj(11).tag = 7;
    Obj(10).active = false;
    std::string rows = Script("grid frm_viewer lst_objects\n");
    EXPECT_EQ(rows,
              "Id\tEntity\tName\tVisibility\tActive\tSelected\tUser tag\n"
              "1\tIFCPROJECT\tHouse\tshown\tyes\t\t\n"
              "2\tIFCSITE\tSite\tshown\tyes\t\t\n"
              "3\tIFCBUILDING\tBuilding\tshown\tyes\t\t\n"
              "4\tIFCBUILDINGSTOREY\tGround floor\tshown\tyes\t\t\n"
              "10\tIFCWALL\tWall north\tshown\tno\t\t\n"
              "11\tIFCWALL\tWall south\ttransparent\tyes\t\t7\n"
              "12\tIFCDOOR\tDoor\tshown\tyes\t\t\n");
    Script("ui frm_viewer edt_filter type wall\n");
    EXPECT_EQ(form->objects().row_count(), 2);
    Script("ui frm_viewer edt_filter type \" SOUTH\"\n");
    EXPECT_EQ(form->objects().row_count(), 1);
    // Taking letters back widens the list again; another text finds its own rows.
    Script("ui frm_viewer edt_filter key Backspace\n"
           "ui frm_viewer edt_filter key Backspace\n"
           "ui frm_viewer edt_filter key Backspace\n"
           "ui frm_viewer edt_filter key Backspace\n"
           "ui frm_viewer edt_filter key Backspace\n"
           "ui frm_viewer edt_filter key Backspace\n");
    EXPECT_EQ(form->objects().row_count(), 2);
    Script("ui frm_viewer edt_filter type \" north\"\n");
    EXPECT_EQ(form->objects().row_count(), 1);
}

TEST_F(ViewerWindowTest, ChoosingRowsSetsTheSelectionAndTheMenuChangesVisibility) {
    TDriver& d = viewer_app::ui_driver();
    auto* list = TDriver::Get<TControl>(form, u"lst_objects");
    // Rows are 20 pixels under a header of 20: row 5 (wall 10), then Shift+row 6 (wall 11).
    d.Click(list, TPoint(100, 5 * 20 + 10));
    d.Click(list, TPoint(100, 6 * 20 + 10), TShiftState{ssShift});
    EXPECT_TRUE(Obj(10).selected);
    EXPECT_TRUE(Obj(11).selected);
    EXPECT_FALSE(Obj(4).selected);
    EXPECT_GE(g_selectionEvents, 1);
    std::string err;
    Script("menu Hide\nui frm_viewer lst_objects rclick 100 130\n", &err);
    EXPECT_TRUE(err.empty()) << err;
    EXPECT_EQ(Obj(10).visibility, 0);
    EXPECT_EQ(Obj(11).visibility, 0);
    EXPECT_EQ(Obj(4).visibility, 1);
    // The tree chooses one object.
    Script("ui frm_viewer tree_model click 40 30\n");
    EXPECT_TRUE(Obj(2).selected);
    EXPECT_FALSE(Obj(10).selected);
}

TEST_F(ViewerWindowTest, RibbonButtonsCallTheirCallbacksAndStatesFollowRepaints) {
    host::Host& h = host::Host::instance();
    const int32_t group = h.create_group(handle, u"Tools");
    const int32_t id = h.create_button(handle, group, OnRibbon);
    h.button(id)->caption = u"Count";
    form->refresh_ribbon();
    std::string err;
    Script("ui frm_viewer btn_ribbon_" + std::to_string(id) + " click\n", &err);
    EXPECT_TRUE(err.empty()) << err;
    EXPECT_EQ(g_ribbonClicks, 1);

    // A plug-in changes a state and asks for a repaint: the list shows it; its action is the status.
    Obj(12).tag = 42;
    h.log("set_user_data 12 42");
    if (h.on_invalidate) h.on_invalidate();
    EXPECT_NE(Script("grid frm_viewer lst_objects\n").find("12\tIFCDOOR\tDoor\tshown\tyes\t\t42\n"), std::string::npos);
    EXPECT_EQ(TDriver::Get<TControl>(form, u"pnl_status")->GetText(), u"  set_user_data 12 42");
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
}

TEST_F(ViewerWindowTest, ThemeTouchModeAndViewRectangleFollowTheWindow) {
    host::Host& h = host::Host::instance();
    const TColor light = form->Color;
    Script("ui frm_viewer btn_theme click\nui frm_viewer btn_touch click\n");
    EXPECT_TRUE(h.dark_theme);
    EXPECT_TRUE(h.touch_mode);
    EXPECT_NE(form->Color, light);
    Script("ui frm_viewer btn_theme click\n");
    EXPECT_FALSE(h.dark_theme);
    EXPECT_EQ(form->Color, light);
    auto* view = TDriver::Get<TControl>(form, u"pnl_view");
    const TPoint o = view->ClientToScreen(TPoint(0, 0));
    EXPECT_EQ(h.view_rect.left, o.X);
    EXPECT_EQ(h.view_rect.top, o.Y);
    EXPECT_EQ(h.view_rect.right - h.view_rect.left, view->GetClientWidth());
    EXPECT_GT(view->GetClientHeight(), 100);
    // The viewer's own commands switch the window too.
    Script("theme dark\nwindows\n");
    EXPECT_NE(form->Color, light);
    Script("theme light\n");
    Script("ui frm_viewer btn_language click\n");
    EXPECT_EQ(h.language, u"pl");
    EXPECT_EQ(TDriver::Get<TControl>(form, u"btn_open")->GetText(), u"Otw\u00f3rz\u2026");
}

}  // namespace
