// The group window of the plug-in object as the viewer reaches it through the exported entry
// points: opened by its ribbon button, a model loaded, the theme and touch mode switched, and the
// plug-in unloaded and loaded again while the window is open.
#include <string>

#include "plugin/exports.h"
#include "tests/plugin/gui/group_fixture.h"

namespace results_test {
namespace {

class GroupLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        resolve_host_api();
        host::Host::instance().reset();
        host::Host::instance().view_rect = ardv_rect{0, 0, 1000, 700};
        plugin = std::make_unique<Plugin>(&query_test::module_anchor);
        install_ribbon_windows(*plugin);
        the_plugin = plugin.get();
        host::Host::instance().set_model(model(u"Wall"));
        load();
    }
    void TearDown() override {
        on_plugin_unload();
        driver.ProcessMessages();
        the_plugin = nullptr;
        plugin.reset();
        host::Host::instance().reset();
        VO_standard_grid::touchMode = false;
    }
    // The plug-in loaded with its English texts, as the viewer loads it.
    void load() {
        const ardv_handle h = host::Host::instance().new_plugin_slot();
        host::Host::instance().load_texts(h, std::string(ARDV_SOURCE_DIR) + "/plugin/lorvane_data/lang.en");
        on_plugin_load(h, false, nullptr);
    }
    static std::unique_ptr<host::Model> model(const char16_t* name) {
        query_test::ModelBuilder b;
        host::Object& o = b.object(1, name);
        b.add_set(o, u"Pset", {b.text_property(u"Fire", u"EI30")});
        b.object(2, name);
        return std::move(b.m);
    }
    Tfrm_group* open() {
        host::Host::instance().click(plugin->group_button_id);
        driver.ProcessMessages();
        return ribbon_windows(*plugin)->window_as<Tfrm_group>(WindowSlot::group);
    }
    void choose(Tfrm_group* w, const UnicodeString& text) {
        w->cmb_property->ItemIndex = w->cmb_property->Items->IndexOf(text);
        w->cmb_property->OnChange(w->cmb_property);
        driver.ProcessMessages();
    }
    std::string rows(Tfrm_group* w) const {
        std::string out;
        for (int r = 0; r < w->results->grid->GetRowCount(); ++r)
            out += Utf16ToUtf8(w->results->grid->GetCellText(1, r)) + "|";
        return out;
    }

    TDriver driver;
    std::unique_ptr<Plugin> plugin;
};

TEST_F(GroupLifecycle, AModelLoadedWhileTheWindowIsOpenEmptiesItAndOffersTheNewProperties) {
    Tfrm_group* w = open();
    ASSERT_TRUE(w);
    choose(w, u"Fire");
    EXPECT_EQ(rows(w), "EI30 (1)|<none> (1)|");
    query_test::ModelBuilder b;
    b.add_set(b.object(5, u"Slab"), u"Pset", {b.text_property(u"Span", u"6 m")});
    host::Host::instance().set_model(std::move(b.m));
    driver.ProcessMessages();
    EXPECT_EQ(w->cmb_property->GetText(), u"");
    EXPECT_EQ(rows(w), "|");
    EXPECT_LT(w->cmb_property->Items->IndexOf(u"Fire"), 0);
    choose(w, u"Span");
    EXPECT_EQ(rows(w), "6 m (1)|");
}

TEST_F(GroupLifecycle, ThemeAndTouchSwitchedWhileOpenRecolourWithoutRegrouping) {
    Tfrm_group* w = open();
    choose(w, u"Name");
    host::Host& host = host::Host::instance();
    // The chooser's colour when it does not have the focus.
    const auto field_color = [&] { return w->cmb_property->get_color(1); };
    EXPECT_EQ(field_color(), static_cast<TColor>(host.gui_color(6)));
    EXPECT_EQ(w->cmb_property->GetItemHeight(), 16);
    host.dark_theme = true;
    host.touch_mode = true;
    on_gui_colors_change();
    driver.ProcessMessages();
    EXPECT_EQ(w->GetColor(), static_cast<TColor>(host.gui_color(1)));
    EXPECT_EQ(field_color(), static_cast<TColor>(0xFFFFFF));
    EXPECT_EQ(w->cmb_property->GetItemHeight(), 24);
    EXPECT_EQ(w->cmb_property->GetDropDownCount(), 15);
    EXPECT_EQ(w->results->grid->GetColor(), static_cast<TColor>(host.gui_color(6)));
    EXPECT_EQ(rows(w), "Wall (2)|");
    host.dark_theme = false;
    host.touch_mode = false;
    on_gui_colors_change();
    EXPECT_EQ(w->cmb_property->GetItemHeight(), 16);
    EXPECT_EQ(w->cmb_property->GetDropDownCount(), 30);
}

// With the focus on another control the chooser shows its normal colours, which follow the theme
// both ways (the light theme puts its own text colour back), and keeps the touch item height.
TEST_F(GroupLifecycle, ThemeAndTouchSwitchedWithTheFocusElsewhereShowTheChoosersNormalColours) {
    Tfrm_group* w = open();
    choose(w, u"Name");
    w->cbx_active->SetFocus();
    driver.ProcessMessages();
    ASSERT_FALSE(w->cmb_property->Focused());
    host::Host& host = host::Host::instance();
    for (const bool dark : {true, false}) {
        host.dark_theme = dark;
        host.touch_mode = dark;
        on_gui_colors_change();
        driver.ProcessMessages();
        EXPECT_EQ(w->cmb_property->GetColor(), static_cast<TColor>(dark ? 0xFFFFFF : host.gui_color(6))) << dark;
        EXPECT_EQ(w->cmb_property->Font->Color.Get(), dark ? static_cast<TColor>(0x000000) : clWindowText) << dark;
        EXPECT_EQ(w->cmb_property->GetItemHeight(), dark ? 24 : 16) << dark;
        // Entering and leaving the field changes its text colour, not the touch item height.
        for (TWinControl* focus : {static_cast<TWinControl*>(w->cmb_property), static_cast<TWinControl*>(w->cbx_active)}) {
            focus->SetFocus();
            driver.ProcessMessages();
            EXPECT_EQ(w->cmb_property->GetItemHeight(), dark ? 24 : 16) << dark << (focus == w->cmb_property ? " entered" : " left");
        }
    }
}

TEST_F(GroupLifecycle, UnloadedAndLoadedAgainWhileOpenTheNextWindowStartsLikeTheFirst) {
    Tfrm_group* first = open();
    ASSERT_TRUE(first);
    const TRect placed = first->GetBoundsRect();
    first->SetBounds(5, 5, first->GetWidth(), first->GetHeight());
    choose(first, u"Name");
    on_plugin_unload();
    driver.ProcessMessages();
    EXPECT_EQ(ribbon_windows(*plugin)->window(WindowSlot::group), nullptr);
    load();
    Tfrm_group* second = open();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetBoundsRect(), placed);
    EXPECT_EQ(second->GetText(), u"Group");
    EXPECT_EQ(second->cbx_group_name->GetText(), u"Include property group name");
    EXPECT_EQ(second->cmb_property->Items->Count(), 6);
    choose(second, u"Name");
    EXPECT_EQ(rows(second), "Wall (2)|");
}

}  // namespace
}  // namespace results_test
