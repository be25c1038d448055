// The search window as a person uses it, on the stand-in viewer with a small model: typing a text,
// choosing where to look and the options, Enter and the buttons, and what the viewer then shows
// (its selection, zoom, structure grid and the calls it logged); the history in "find.dat" across
// unloading and loading the plug-in; resets on showing, on a model load, on a colour change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "components/cmpt/controls/vo_combo.h"
#include "host/core/host.h"
#include "platform/automation/driver.h"
#include "platform/rtl/file_lock.h"
#include "platform/vcl/stdctrls/list_box.h"
#include "plugin/exports.h"
#include "plugin/gui/frm_find.h"
#include "plugin/gui/ribbon_windows.h"
#include "plugin/gui/window_kinds.h"
#include "plugin/host_api.h"
#include "plugin/query/find_history_file.h"
#include "tests/support/selection_look.h"

using host::Host;

namespace {

const char module_anchor = 0;
int selection_shows = 0;  // how often the select window was asked to show the selection

std::filesystem::path scratch(const std::string& name) {
    const char* root = std::getenv("ARDV_TEST_TMP");
    auto dir = std::filesystem::path(root && *root ? root : std::filesystem::temp_directory_path().string()) /
               ("frm_find_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Objects 1-4 are named "Wall", "Drywall", "WALL", "wall x"; object 5 has a description, a
// property set and properties of every value type; object 6 (an opening of object 5) and 7 are
// plain.
std::unique_ptr<host::Model> small_model() {
    auto m = std::make_unique<host::Model>();
    const char16_t* names[] = {u"Wall", u"Drywall", u"WALL", u"wall x"};
    for (object_id id = 1; id <= 4; ++id) {
        host::Object& o = m->add_object(id);
        o.entity = m->entity("IFCWALL");
        o.name = m->text(names[id - 1]);
    }
    host::Object& slab = m->add_object(5);
    slab.entity = m->entity("IFCSLAB");
    slab.name = m->text(u"Slab");
    slab.description = m->text(u"floor slab");
    host::PropertySet set{m->text(u"Pset_SlabCommon"), {}};
    set.properties.push_back({m->text(u"Reference"), ARDV_VALUE_TEXT, m->text(u"slab type A"), 0.0});
    set.properties.push_back({m->text(u"Width"), ARDV_VALUE_REAL, nullptr, 2.5});
    set.properties.push_back({m->text(u"Count"), ARDV_VALUE_INTEGER, nullptr, -29.7});
    set.properties.push_back({m->text(u"IsExternal"), ARDV_VALUE_BOOLEAN, nullptr, 1.0});
    slab.property_sets.push_back(m->add_property_set(std::move(set)));
    slab.children = {6};
    host::Object& opening = m->add_object(6);
    opening.entity = m->entity("IFCOPENINGELEMENT");
    opening.name = m->text(u"Opening");
    m->add_object(7).name = m->text(u"Door");
    return m;
}

class SearchWindow : public ::testing::Test {
protected:
    void SetUp() override {
        resolve_host_api();
        Host::instance().reset();
        Host::instance().set_model(small_model());
        selection_shows = 0;
        user_folder = scratch(::testing::UnitTest::GetInstance()->current_test_info()->name());
        plugin = std::make_unique<Plugin>(&module_anchor);
        the_plugin = plugin.get();
        load();
    }
    void TearDown() override {
        on_plugin_unload();
        the_plugin = nullptr;
        plugin.reset();
        Host::instance().reset();
        std::filesystem::remove_all(user_folder);
    }

    // Loads the plug-in (again) with the real language files and a scratch user folder; the
    // select window only counts the calls that reach it.
    void load() {
        plugin->resource_folder = Utf8ToUtf16(std::filesystem::path(LORVANE_MODULE).parent_path().string() + "/lorvane_data/");
        plugin->user_data_folder = Utf8ToUtf16(user_folder.string() + "/");
        WindowKind select;
        select.create = [](Plugin&) { return new TForm(nullptr, 0); };
        select.show_selection = [](TCustomForm&) { ++selection_shows; };
        plugin->set_windows(std::make_unique<RibbonWindows>(
            *plugin, WindowKinds{find_window_kind(), WindowKind{}, WindowKind{}, select, WindowKind{}}));
        on_plugin_load(Host::instance().new_plugin_slot(), false, nullptr);
    }
    void unload() { on_plugin_unload(); }

    // Clicks the ribbon's search button: the window, shown.
    Tfrm_find& open() {
        Host::instance().click(plugin->search_button_id);
        driver.ProcessMessages();
        auto* form = ribbon_windows(*plugin)->window_as<Tfrm_find>(WindowSlot::find);
        EXPECT_NE(form, nullptr);
        return *form;
    }
    // Types the text into the empty text field.
    void type(Tfrm_find& f, const UnicodeString& text) {
        driver.Click(f.cmb_text);
        f.cmb_text->SelectAll();
        driver.PressKey(VK_DELETE);
        driver.TypeText(text);
    }
    // Types the text and presses Enter; the viewer's log of what the search did.
    std::vector<std::string> search(Tfrm_find& f, const UnicodeString& text) {
        type(f, text);
        Host::instance().clear_log();
        driver.PressKey(VK_RETURN);
        return Host::instance().call_log();
    }
    void choose(VO_combo* combo, int index) {
        driver.Click(combo, TPoint(combo->ButtonRect().Left + 2, combo->ButtonRect().Top + 2));
        TCustomListBox* list = combo->ListBox();
        ASSERT_NE(list, nullptr);
        const TRect r = list->ItemRect(index);
        driver.Click(list, TPoint(r.Left + 2, (r.Top + r.Bottom) / 2));
    }
    void check(Tfrm_find& f, TCheckBox* box, bool on) {
        if (!f.pnl_bottom->GetVisible()) driver.Click(f.btn_options);
        if (box->GetChecked() != on) driver.Click(box);
    }
    std::vector<std::string> after_click(TControl* c) {
        Host::instance().clear_log();
        driver.Click(c);
        return Host::instance().call_log();
    }
    static std::string label(const Tfrm_find& f) { return Utf16ToUtf8(f.lbl_found->GetText()); }
    static std::vector<object_id> selected() {
        std::vector<object_id> ids;
        for (const host::Object& o : Host::instance().model().objects())
            if (o.selected) ids.push_back(o.id);
        return ids;
    }
    std::vector<object_id> hit_ids(const Tfrm_find& f) {
        std::vector<object_id> ids;
        for (const FindResult& h : f.hits) ids.push_back(h.id);
        return ids;
    }

    TDriver driver;
    std::unique_ptr<Plugin> plugin;
    std::filesystem::path user_folder;
};

using Log = std::vector<std::string>;
using Ids = std::vector<object_id>;

// Where x case x exact on the four walls.
TEST_F(SearchWindow, NamesMatchByCaseAndExactness) {
    Tfrm_find& f = open();
    const struct { int where; bool case_sensitive, exact; Ids hits; } cases[] = {
        {FIND_IN_NAME, false, false, {1, 2, 3, 4}}, {FIND_IN_NAME, true, false, {2, 4}},
        {FIND_IN_NAME, false, true, {1, 3}},        {FIND_IN_NAME, true, true, {}},
        {FIND_IN_DESCRIPTION, false, false, {}},    {FIND_ANYWHERE, false, false, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        choose(f.cmb_name, c.where);
        check(f, f.cbx_case_sensitive, c.case_sensitive);
        check(f, f.cbx_exact_match, c.exact);
        search(f, u"wall");
        EXPECT_EQ(hit_ids(f), c.hits) << c.where << c.case_sensitive << c.exact;
        const std::string count = c.hits.empty() ? "Found: 0" : "Found: 1 / " + std::to_string(c.hits.size());
        EXPECT_EQ(label(f), count + (c.where == FIND_ANYWHERE ? " - Name" : "")) << c.where;
    }
}

// Every field code with the viewer calls that show it, and the value texts of every type.
TEST_F(SearchWindow, EachHitShowsItsObjectAndField) {
    Tfrm_find& f = open();
    check(f, f.cbx_center, true);
    const std::string common = "select all false";
    const struct { const char16_t* text; Log shown; std::string label; } cases[] = {
        {u"slab", {common, "select 5 true", "unselect_openings 5", "zoom_to selection", "show_ifc_structure_grid true",
                   "invalidate"}, "Found: 1 / 4 - Name"},
        {u"floor", {common, "select 5 true", "unselect_openings 5", "zoom_to selection", "show_ifc_structure_grid true",
                    "invalidate"}, "Found: 1 / 1 - Description"},
        {u"pset_", {common, "select 5 true", "unselect_openings 5", "zoom_to selection", "select_property 0 -1 false",
                    "show_ifc_structure_grid true", "invalidate"}, "Found: 1 / 1 - Property group"},
        {u"ference", {common, "select 5 true", "unselect_openings 5", "zoom_to selection", "select_property 0 0 false",
                      "show_ifc_structure_grid true", "invalidate"}, "Found: 1 / 1 - Property name"},
        {u"2.5", {common, "select 5 true", "unselect_openings 5", "zoom_to selection", "select_property 0 1 true",
                  "show_ifc_structure_grid true", "invalidate"}, "Found: 1 / 1 - Property value"},
        {u"-29", {}, "Found: 1 / 1 - Property value"},
        {u"Yes", {}, "Found: 1 / 1 - Property value"},
    };
    for (const auto& c : cases) {
        const Log log = search(f, c.text);
        if (!c.shown.empty()) {
            EXPECT_EQ(log, c.shown) << Utf16ToUtf8(c.text);
        }
        EXPECT_EQ(label(f), c.label) << Utf16ToUtf8(c.text);
    }
    // A boolean value is the translated word, never a digit or "true"; an integer has no fraction.
    for (const char16_t* text : {u"true", u"29.7", u"1.0"}) {
        search(f, text);
        EXPECT_TRUE(f.hits.empty()) << Utf16ToUtf8(f.cmb_text->GetText());
    }
    EXPECT_EQ(Host::instance().zoom.id, host::kSelectionId);
}

// Stepping both ways through the hits, with the buttons disabled at the ends; the select window
// hears of every hit shown.
TEST_F(SearchWindow, StepsThroughTheHitsBothWays) {
    Tfrm_find& f = open();
    search(f, u"wall");
    EXPECT_EQ(selected(), Ids{1});
    EXPECT_EQ(selection_shows, 0);  // the select window is not made yet
    Host::instance().click(plugin->select_button_id);
    EXPECT_FALSE(f.btn_left->GetEnabled());
    EXPECT_TRUE(f.btn_right->GetEnabled());
    for (int step = 2; step <= 4; ++step) {
        driver.Click(f.btn_right);
        EXPECT_EQ(label(f), "Found: " + std::to_string(step) + " / 4 - Name");
    }
    EXPECT_EQ(selection_shows, 3);
    EXPECT_EQ(selected(), Ids{4});
    EXPECT_FALSE(f.btn_right->GetEnabled());
    EXPECT_EQ(after_click(f.btn_right), Log{});  // disabled: nothing happens
    driver.Click(f.btn_left);
    EXPECT_EQ(label(f), "Found: 3 / 4 - Name");
    EXPECT_EQ(selected(), Ids{3});
    EXPECT_TRUE(f.btn_left->GetEnabled() && f.btn_right->GetEnabled());
    // Nothing found: the selection is cleared and every step button is off.
    EXPECT_EQ(search(f, u"nothing like it"), (Log{"select all false", "invalidate"}));
    EXPECT_EQ(label(f), "Found: 0");
    EXPECT_EQ(selected(), Ids{});
    EXPECT_FALSE(f.btn_left->GetEnabled() || f.btn_right->GetEnabled() || f.btn_select_objects->GetEnabled());
}

// "Select all" passes every hit (an object once per hit) and leaves the current hit as it was.
TEST_F(SearchWindow, SelectAllSelectsEveryHit) {
    Tfrm_find& f = open();
    search(f, u"sla");  // name, description, set name and a value of object 5
    ASSERT_EQ(hit_ids(f), (Ids{5, 5, 5, 5}));
    driver.Click(f.btn_right);
    const int shows = selection_shows;
    EXPECT_EQ(after_click(f.btn_select_objects), (Log{"select all false", "select_many 4 mode 2: 5 5 5 5", "invalidate"}));
    check(f, f.cbx_center, true);
    EXPECT_EQ(after_click(f.btn_select_objects),
              (Log{"select all false", "select_many 4 mode 2: 5 5 5 5", "zoom_to selection", "invalidate"}));
    EXPECT_EQ(label(f), "Found: 2 / 4 - Description");
    EXPECT_EQ(selection_shows, shows);
}

// The state options choose the objects searched.
TEST_F(SearchWindow, StateOptionsNarrowTheObjects) {
    Tfrm_find& f = open();
    Host& h = Host::instance();
    h.model().find(2)->active = false;
    h.model().find(3)->visibility = 0;
    const struct { TCheckBox* Tfrm_find::*box; Ids hits; } cases[] = {
        {&Tfrm_find::cbx_active, {1, 3, 4}}, {&Tfrm_find::cbx_visible, {1, 4}}, {&Tfrm_find::cbx_selected, {3, 4}}};
    for (const auto& c : cases) {
        h.set_selection({3, 4});
        check(f, f.*c.box, true);
        search(f, u"wall");
        EXPECT_EQ(hit_ids(f), c.hits) << Utf16ToUtf8((f.*c.box)->GetName());
        check(f, f.*c.box, false);
    }
}

// Below three characters the search button is off and Enter only goes into the field.
TEST_F(SearchWindow, TheTextNeedsThreeCharacters) {
    Tfrm_find& f = open();
    EXPECT_EQ(search(f, u"wa"), Log{});
    EXPECT_FALSE(f.btn_find->GetEnabled());
    EXPECT_TRUE(f.hits.empty());
    EXPECT_TRUE(f.cmb_text->Items->Count() == 0);
    type(f, u"wal");
    EXPECT_TRUE(f.btn_find->GetEnabled());
    // A change of the text, the field or an option drops the hits.
    search(f, u"wall");
    ASSERT_FALSE(f.hits.empty());
    driver.TypeText(u"s");
    EXPECT_TRUE(f.hits.empty());
    EXPECT_EQ(label(f), "");
    EXPECT_FALSE(f.btn_select_objects->GetEnabled());
}

std::vector<std::string> texts(const std::vector<UnicodeString>& list) {
    std::vector<std::string> out;
    for (const UnicodeString& s : list) out.push_back(Utf16ToUtf8(s));
    return out;
}

// The history: new texts in front, at most 20, a listed text stays where it is; it is kept in
// "find.dat" when the plug-in is unloaded and read again by the window of the next load, which
// sets itself up as the first one did (captions, place, field choices).
TEST_F(SearchWindow, TheHistorySurvivesUnloadingAndLoading) {
    Host::instance().view_rect = {100, 50, 900, 700};
    Tfrm_find& f = open();
    for (int i = 1; i <= 21; ++i) search(f, Utf8ToUtf16("text " + std::to_string(i)));
    ASSERT_EQ(f.history.size(), FIND_HISTORY_MAX);
    EXPECT_EQ(Utf16ToUtf8(f.history.front()), "text 21");
    EXPECT_EQ(Utf16ToUtf8(f.history.back()), "text 2");
    search(f, u"TEXT 5");  // listed already (the list ignores letter case)
    EXPECT_EQ(Utf16ToUtf8(f.history.front()), "text 21");
    EXPECT_EQ(f.cmb_text->Items->Count(), 20);
    const std::vector<std::string> before = texts(f.history);

    unload();
    std::vector<UnicodeString> stored;
    EXPECT_EQ(read_find_history(Utf8ToUtf16((user_folder / "find.dat").string()), stored), SavedFileStatus::ok);
    EXPECT_EQ(texts(stored), before);

    load();
    Tfrm_find& again = open();
    EXPECT_EQ(texts(again.history), before);
    EXPECT_EQ(again.cmb_text->Items->Count(), 20);
    EXPECT_EQ(again.GetText(), u"Search");
    EXPECT_EQ(again.cbx_center->GetText(), u"Centre view");
    EXPECT_EQ(again.cmb_name->Items->Count(), 6);
    EXPECT_EQ(again.GetLeft(), 120);
    EXPECT_EQ(again.GetTop(), 70);
    EXPECT_FALSE(again.pnl_bottom->GetVisible());
    EXPECT_EQ(again.GetClientHeight(), 80);
    search(again, u"wall");
    EXPECT_EQ(again.hits.size(), 4u);
}

// A history that cannot be written leaves the file there as it was, and says so once.
TEST_F(SearchWindow, AHistoryThatCannotBeWrittenKeepsTheOldFile) {
    ASSERT_TRUE(write_find_history(Utf8ToUtf16(user_folder.string() + "/"), {u"old text"}));
    Tfrm_find& f = open();
    search(f, u"new text");
    // Another writer holds the file's lock. (A lock of this process's own conflicts as another
    // process's would.)
    const file_lock other_writer((user_folder / "find.dat.lock").string());
    ASSERT_TRUE(other_writer.held());
    ::testing::internal::CaptureStderr();
    unload();
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::vector<UnicodeString> stored;
    read_find_history(Utf8ToUtf16((user_folder / "find.dat").string()), stored);
    EXPECT_EQ(texts(stored), std::vector<std::string>{"old text"});
    EXPECT_NE(err.find("find.dat"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// Every show resets the window; a model loaded while it is shown resets it at once, one loaded
// while it is hidden at the next show; the new model's objects are searched.
TEST_F(SearchWindow, ShowingAndModelLoadsReset) {
    Tfrm_find& f = open();
    search(f, u"wall");
    f.Close();
    open();
    EXPECT_TRUE(f.hits.empty());
    EXPECT_EQ(label(f), "");
    EXPECT_EQ(f.cmb_text->GetText(), u"wall");

    search(f, u"wall");
    auto model = std::make_unique<host::Model>();
    model->add_object(40).name = model->text(u"Wall 40");
    Host::instance().set_model(std::move(model));
    EXPECT_TRUE(f.hits.empty());
    search(f, u"wall");
    EXPECT_EQ(hit_ids(f), Ids{40});

    f.Close();
    Host::instance().set_model(small_model());
    EXPECT_EQ(hit_ids(f), Ids{40});  // hidden: the hits stay until the next show
    open();
    EXPECT_TRUE(f.hits.empty());
    search(f, u"wall");
    EXPECT_EQ(hit_ids(f), (Ids{1, 2, 3, 4}));
}

// A model already open when the plug-in loads: the window's first search clears the viewer's
// selection through the special id (read at load, not only at a model load).
TEST_F(SearchWindow, AModelOpenBeforeTheLoadIsSearchedAndCleared) {
    Host::instance().set_selection({7});
    Tfrm_find& f = open();
    search(f, u"wall");
    EXPECT_EQ(selected(), Ids{1});
}

// Theme and touch mode switched while the window is open.
TEST_F(SearchWindow, ColoursAndTouchModeFollowTheViewer) {
    Tfrm_find& f = open();
    Host& h = Host::instance();
    EXPECT_EQ(f.pnl_top->GetColor(), static_cast<TColor>(h.gui_color(1)));
    h.dark_theme = true;
    h.touch_mode = true;
    on_gui_colors_change();
    EXPECT_EQ(f.pnl_top->GetColor(), static_cast<TColor>(h.gui_color(1)));
    EXPECT_EQ(f.pnl_bottom->GetColor(), static_cast<TColor>(h.gui_color(1)));
    EXPECT_EQ(f.cmb_text->GetItemHeight(), 24);
    EXPECT_EQ(f.cmb_name->GetItemHeight(), 24);
    h.dark_theme = false;
    h.touch_mode = false;
    on_gui_colors_change();
    EXPECT_EQ(f.cmb_text->GetItemHeight(), 16);
}

// The part of a remembered text that the history adds to what was typed is selected, and reads in
// both themes (the dark one with the system colours the viewer gives it).
TEST_F(SearchWindow, TheTextTheHistoryAddsReadsInBothThemes) {
    Tfrm_find& f = open();
    search(f, u"Drywall");
    for (const selection_look::scheme s : {selection_look::scheme::light, selection_look::scheme::dark}) {
        SCOPED_TRACE(selection_look::name_of(s));
        selection_look::use_scheme(s);
        Host::instance().dark_theme = s == selection_look::scheme::dark;
        on_gui_colors_change();
        type(f, u"Dry");
        driver.ProcessMessages();
        EXPECT_EQ(Utf16ToUtf8(f.cmb_text->GetText()), "Drywall");
        EXPECT_EQ(f.cmb_text->GetSelStart(), 3);
        EXPECT_EQ(f.cmb_text->GetSelLength(), 4);
        selection_look::check_picture(driver, f.cmb_text, std::string("frm_find_completed_") + selection_look::name_of(s));
    }
    ResetSystemColors();
}

}  // namespace

namespace {

// The options button folds the lower panel in and out; the picture of the open window goes to the
// gallery (gallery/frm_find.png in the build folder).
TEST_F(SearchWindow, TheOptionsPanelFoldsAndThePictureIsKept) {
    Tfrm_find& f = open();
    EXPECT_EQ(f.GetClientHeight(), 80);
    EXPECT_EQ(f.btn_options->ImageIndex, 9);
    driver.Click(f.btn_options);
    EXPECT_EQ(f.GetClientWidth(), 354);
    EXPECT_EQ(f.GetClientHeight(), 181);
    EXPECT_EQ(f.btn_options->ImageIndex, 8);
    EXPECT_TRUE(f.cbx_case_sensitive->Showing());
    check(f, f.cbx_exact_match, true);
    search(f, u"slab");
    std::filesystem::create_directories(std::filesystem::path(ARDV_BINARY_DIR) / "gallery");
    driver.SaveSnapshotPng(&f, std::string(ARDV_BINARY_DIR) + "/gallery/frm_find.png");
    driver.Click(f.btn_options);
    EXPECT_EQ(f.GetClientHeight(), 80);
    EXPECT_FALSE(f.cbx_case_sensitive->Showing());
}

}  // namespace
