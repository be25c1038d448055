// The plug-in object: its description, its ribbon and texts from the shipped resource folder,
// the language fallback, and what reaches it from the viewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "host/core/host.h"
#include "plugin/exports.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "test_support.h"

using host::Host;

namespace {

// The folder is taken from the source tree and ends in a slash, so file names can be appended
// directly.
const std::string kResources = std::string(ARDV_SOURCE_DIR) + "/plugin/lorvane_data/";

// Parses "key=value" lines. Empty lines, lines starting with '#' and lines without '=' are
// skipped. The value is everything after the first '=', so it may contain '='. A repeated key
// keeps its last value. A missing file gives an empty map, because the first getline fails.
std::map<std::string, std::string> read_language_file(const std::string& path) {
    std::map<std::string, std::string> texts;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (!line.empty() && line[0] != '#' && eq != std::string::npos) texts[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return texts;
}

// Each test gets a fresh host and a new plug-in slot, and the global the_plugin points at this
// fixture's object. TearDown clears that pointer before resetting the host, so it never outlives
// the test's plugin.
class PluginObject : public ::testing::Test {
protected:
    void SetUp() override {
        resolve_host_api();
        Host::instance().reset();
        handle = Host::instance().new_plugin_slot();
        plugin.resource_folder = Utf8ToUtf16(kResources);
        the_plugin = &plugin;
    }
    void TearDown() override {
        the_plugin = nullptr;
        Host::instance().reset();
    }
    // Every test that needs the ribbon calls this. Nothing in SetUp loads the plug-in.
    void load() { on_plugin_load(handle, false, nullptr); }

    ardv_handle handle = 0;
    Plugin plugin{&plugin_test::module_anchor};
};

TEST_F(PluginObject, DescribesItself) {
    ardv_plugin_info info{};
    get_plugin_info(&info);
    EXPECT_EQ(FromPtr(info.name), u"Lorvane");
    EXPECT_EQ(FromPtr(info.producer), u"Larkwell Sp. z o.o.");
    EXPECT_EQ(FromPtr(info.description), u"Search, group, filter and choose objects by name, type or property.");
    EXPECT_EQ(FromPtr(info.web_address).rfind(u"https://", 0), 0u);
    EXPECT_NE(FromPtr(info.contact).find(u'@'), UnicodeString::npos);
    EXPECT_EQ(FromPtr(info.resource_folder), plugin.resource_folder);
}

TEST_F(PluginObject, BuildsItsRibbonFromTheEnglishTexts) {
    // The captions and hints are checked against the English file, so a change to lang.en needs no
    // change here.
    load();
    const Host& host = Host::instance();
    ASSERT_EQ(host.groups().size(), 1u);
    EXPECT_EQ(host.groups()[0].caption, u"Lorvane");
    EXPECT_EQ(host.groups()[0].id, plugin.group_id);
    ASSERT_EQ(host.buttons().size(), 4u);
    const std::map<std::string, std::string> en = read_language_file(kResources + "lang.en");
    struct Expected { int32_t id; const char* caption; const char* hint; const char* image; };
    const Expected expected[] = {
        {plugin.search_button_id, "btn_search", "btn_search.hint", "find"},
        {plugin.group_button_id, "btn_group", "btn_group.hint", "group"},
        {plugin.filter_button_id, "btn_filter", "btn_filter.hint", "filter"},
        {plugin.select_button_id, "btn_select", "btn_select.hint", "select"},
    };
    for (size_t i = 0; i < 4; ++i) {
        const host::RibbonButton& b = host.buttons()[i];
        EXPECT_EQ(b.id, expected[i].id);
        EXPECT_EQ(b.group, plugin.group_id);
        EXPECT_EQ(Utf16ToUtf8(b.caption), en.at(expected[i].caption));
        EXPECT_EQ(Utf16ToUtf8(b.hint), en.at(expected[i].hint));
        // Each image path is the resource folder plus a base name plus ".png", and the small one
        // adds "_small.png". Both files must exist.
        EXPECT_EQ(Utf16ToUtf8(b.image), kResources + expected[i].image + ".png");
        EXPECT_EQ(Utf16ToUtf8(b.small_image), kResources + expected[i].image + "_small.png");
        EXPECT_TRUE(std::filesystem::is_regular_file(Utf16ToUtf8(b.image)));
        EXPECT_TRUE(std::filesystem::is_regular_file(Utf16ToUtf8(b.small_image)));
    }
    // The "don't have" text comes wrapped in angle brackets. With no language file it becomes just
    // "<>".
    EXPECT_EQ(plugin.texts.dont_have, u"<" + Utf8ToUtf16(en.at("txt_dont_have")) + u">");
    EXPECT_EQ(plugin.texts.name, Utf8ToUtf16(en.at("txt_name")));
    EXPECT_EQ(plugin.texts.menu_deactivate, Utf8ToUtf16(en.at("txt_menu_deactivate")));
}

// Both language files must hold the same set of keys. Only English values are required to be
// non-empty; Polish values are not checked.
TEST_F(PluginObject, LanguageFilesHoldTheSameKeys) {
    const auto en = read_language_file(kResources + "lang.en");
    const auto pl = read_language_file(kResources + "lang.pl");
    std::set<std::string> en_keys, pl_keys;
    for (const auto& [key, value] : en) {
        en_keys.insert(key);
        EXPECT_FALSE(value.empty()) << key;
    }
    for (const auto& [key, value] : pl) pl_keys.insert(key);
    EXPECT_EQ(en_keys, pl_keys);
    for (const char* key : {"ribbon_group", "txt_yes", "frm_find", "col_param", "btn_load_filters[lst].hint",
                            "find_value", "menu_copy_value", "txt_add", "btn_structure.hint"})
        EXPECT_TRUE(en.count(key)) << key;
    EXPECT_EQ(en.at("cbx_active"), "Only active");
    EXPECT_EQ(pl.at("cbx_center"), "Centruj widok");
}

TEST_F(PluginObject, LanguageFollowsTheViewerWithEnglishAsFallback) {
    struct Case { std::u16string language; std::u16string caption; };
    // "xx" stands for a language with no file, and the empty string for a viewer that reports
    // none. Both must fall back to English captions.
    const Case cases[] = {{u"pl", u"Szukaj"}, {u"en", u"Search"}, {u"xx", u"Search"}, {u"", u"Search"}};
    for (const Case& c : cases) {
        // Reset and take a new slot each round. Otherwise every load would add four more buttons
        // to the host.
        Host::instance().reset();
        handle = Host::instance().new_plugin_slot();
        Host::instance().language = c.language;
        load();
        ASSERT_EQ(Host::instance().buttons().size(), 4u);
        EXPECT_EQ(Host::instance().buttons()[0].caption, c.caption) << Utf16ToUtf8(c.language);
    }
}

// With no language files the plug-in still builds its four buttons, but every text is empty.
TEST_F(PluginObject, WithoutLanguageFilesTextsAreEmpty) {
    const auto folder = plugin_test::scratch_folder("no_language");
    plugin.resource_folder = Utf8ToUtf16(folder.string() + "/");
    load();
    ASSERT_EQ(Host::instance().buttons().size(), 4u);
    EXPECT_EQ(Host::instance().buttons()[0].caption, u"");
    EXPECT_EQ(plugin.texts.dont_have, u"<>");
    EXPECT_EQ(plugin.texts.yes, u"");
    std::filesystem::remove_all(folder);
}

TEST_F(PluginObject, ButtonsMapToTheirWindows) {
    load();
    RibbonWindow window{};
    EXPECT_TRUE(plugin.window_of_button(plugin.search_button_id, window));
    EXPECT_EQ(window, RibbonWindow::find);
    EXPECT_TRUE(plugin.window_of_button(plugin.select_button_id, window));
    EXPECT_EQ(window, RibbonWindow::select);
    // An id outside the plug-in's buttons is reported as false.
    EXPECT_FALSE(plugin.window_of_button(plugin.select_button_id + 100, window));
}

TEST_F(PluginObject, ModelLoadRefreshesIdsAndEmptiesNameLists) {
    load();
    plugin.property_names = {u"Name", u"Width"};
    plugin.grouped_property_names = {u"Name", u"Pset | Width"};
    // Setting a model must refresh both ids to the host's constants and clear the cached name
    // lists, so the names are rebuilt for the new model.
    Host::instance().set_model(std::make_unique<host::Model>());
    EXPECT_EQ(plugin.all_objects_id, host::kAllObjectsId);
    EXPECT_EQ(plugin.selection_id, host::kSelectionId);
    EXPECT_TRUE(plugin.property_names.empty());
    EXPECT_TRUE(plugin.grouped_property_names.empty());
}

// The host is not reset between the two loads. The old group and buttons stay, which gives two
// groups and eight buttons. The second load gets a different group id and reads its texts again,
// this time in Polish.
TEST_F(PluginObject, SecondLoadBuildsANewRibbonAndReadsTextsAgain) {
    load();
    const int32_t first_group = plugin.group_id;
    on_plugin_unload();
    Host::instance().language = u"pl";
    load();
    EXPECT_NE(plugin.group_id, first_group);
    EXPECT_EQ(Host::instance().groups().size(), 2u);
    EXPECT_EQ(Host::instance().buttons().size(), 8u);
    EXPECT_EQ(plugin.texts.yes, u"Tak");
}

} // namespace
