// The plug-in in a process whose executable exports none of the viewer's functions: nothing is
// bound (not even names a library of the process exports), every wrapper is inert, and the
// plug-in still loads.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>

#include "plugin/dll_entry.h"
#include "plugin/exports.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// resolve_host_api runs first so the check below sees the bindings it made. The dlsym check shows
// a search of the whole process would find a "select". Every name in kNames still has a null
// entry, so binding does not fall back to that search.
TEST(BareHost, NothingIsBound) {
    resolve_host_api();
    ASSERT_NE(dlsym(RTLD_DEFAULT, "select"), nullptr);  // the C library's
    for (std::string_view name : host_api::kNames) EXPECT_EQ(host_api::entry(name), nullptr) << name;
}

TEST(BareHost, WrappersAreInert) {
    resolve_host_api();
    // With nothing bound, each wrapper answers zero, null or false instead of calling through a
    // null pointer.
    EXPECT_EQ(host_api::get_all_objects(1, nullptr, 0), 0);
    EXPECT_EQ(host_api::get_all_objects_id(1), 0u);
    EXPECT_EQ(host_api::get_selected_id(1), 0u);
    EXPECT_EQ(host_api::get_text(1, "ribbon_group"), nullptr);
    EXPECT_EQ(host_api::get_gui_color(1, 6), 0u);
    EXPECT_FALSE(host_api::load_texts(1, u"/x"));
    EXPECT_FALSE(host_api::is_touch_mode(1));
    EXPECT_EQ(host_api::create_button(1, 1, nullptr), 0);
    // The rect starts with non-zero values, so an inert get_view_rect shows up as leaving them
    // unchanged: left stays 1 and bottom stays 4.
    ardv_rect rect{1, 2, 3, 4};
    host_api::get_view_rect(1, &rect);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.bottom, 4);
    // select returns nothing, so the only check is that the call comes back with no function
    // bound.
    host_api::select(1, 5, true);  // does nothing
}

TEST(BareHost, PluginLoadsWithAnEmptyRibbon) {
    // Process attach with the test program's anchor is what creates the_plugin. It must come
    // before the load export, which acts on that object.
    cpp::dll_entry(&plugin_test::module_anchor, cpp::dll_process_attach, nullptr);
    ASSERT_NE(the_plugin, nullptr);
    auto* plugin = dynamic_cast<Plugin*>(the_plugin);
    ASSERT_NE(plugin, nullptr);
    // No host function is bound, so the load keeps the handle 3 but makes no ribbon group or
    // search button, and both ids stay 0.
    on_plugin_load(3, false, nullptr);
    on_gui_colors_change();
    EXPECT_EQ(plugin->handle, 3u);
    EXPECT_EQ(plugin->group_id, 0);
    EXPECT_EQ(plugin->search_button_id, 0);
    EXPECT_EQ(plugin->texts.name, u"");
    // With get_text unbound, name comes back empty while dont_have is "<>", so the two texts do
    // not fall back to the same value.
    EXPECT_EQ(plugin->texts.dont_have, u"<>");
    plugin->on_model_load();
    // on_model_load with nothing bound leaves all_objects_id at 0.
    EXPECT_EQ(plugin->all_objects_id, 0u);
    on_plugin_unload();
    // Detach follows unload and leaves the_plugin null, so later tests in this process start
    // without a plug-in object.
    cpp::dll_entry(&plugin_test::module_anchor, cpp::dll_process_detach, nullptr);
    EXPECT_EQ(the_plugin, nullptr);
}

// The built module under another file name: its folders follow that name.
fs::path copy_module(const fs::path& folder, const std::string& name) {
    const fs::path target = folder / name;
    // overwrite_existing lets a repeated run replace the copy; without it, copy_file throws when
    // the target exists.
    fs::copy_file(LORVANE_MODULE, target, fs::copy_options::overwrite_existing);
    return target;
}

// Each name is loaded, unloaded and loaded again. Only the part after the last dot is dropped:
// "a.b.so" gives "a.b_data" and "noext" gives "noext_data".
TEST(BareHost, ModuleFoldersFollowItsFileName) {
    const fs::path folder = plugin_test::scratch_folder("module_names");
    struct Case { std::string file; std::string data_folder; };
    const Case cases[] = {{"a.b.so", "a.b_data"}, {"noext", "noext_data"}, {"lorvane.so", "lorvane_data"}};
    for (const Case& c : cases) {
        const fs::path module = copy_module(folder, c.file);
        for (int round = 0; round < 2; ++round) {  // load, unload, load again
            // RTLD_NOW resolves every symbol at open, so an unresolved one makes dlopen fail and
            // dlerror says why.
            void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
            ASSERT_NE(library, nullptr) << dlerror();
            auto info_fn = reinterpret_cast<ardv_export_get_plugin_info>(dlsym(library, "get_plugin_info"));
            auto version_fn = reinterpret_cast<ardv_export_get_api_verion>(dlsym(library, "get_api_verion"));
            auto load_fn = reinterpret_cast<ardv_export_on_plugin_load>(dlsym(library, "on_plugin_load"));
            auto unload_fn = reinterpret_cast<ardv_export_on_plugin_unload>(dlsym(library, "on_plugin_unload"));
            // All four exports must be found before any is called through its pointer.
            ASSERT_TRUE(info_fn && version_fn && load_fn && unload_fn);
            ardv_version version{};
            version_fn(nullptr, &version);
            EXPECT_EQ(version.minor, 37);
            ardv_plugin_info info{};
            info_fn(&info);
            // Example: folder/a.b.so gives folder + "/a.b_data/", an absolute path ending in a
            // slash.
            EXPECT_EQ(Utf16ToUtf8(FromPtr(info.resource_folder)), folder.string() + "/" + c.data_folder + "/");
            // Load then unload before dlclose, so the second round starts from a freshly mapped
            // module.
            load_fn(1, false, nullptr);
            unload_fn();
            EXPECT_EQ(dlclose(library), 0);
        }
    }
    fs::remove_all(folder);
}

TEST(BareHost, ModuleLoadedByARelativePathHasAbsoluteFolders) {
    const fs::path folder = plugin_test::scratch_folder("relative_module");
    copy_module(folder, "lorvane.so");
    const fs::path previous = fs::current_path();
    // The module is opened by a path relative to the scratch folder.
    fs::current_path(folder);
    void* library = dlopen("./lorvane.so", RTLD_NOW | RTLD_LOCAL);
    // The working directory is restored before any ASSERT, which would return early and leave it
    // changed for later tests.
    fs::current_path(previous);
    ASSERT_NE(library, nullptr) << dlerror();
    auto info_fn = reinterpret_cast<ardv_export_get_plugin_info>(dlsym(library, "get_plugin_info"));
    ASSERT_NE(info_fn, nullptr);
    ardv_plugin_info info{};
    info_fn(&info);
    // The folder is absolute even though the module was named as "./lorvane.so" and the working
    // directory has since changed back.
    EXPECT_EQ(Utf16ToUtf8(FromPtr(info.resource_folder)), folder.string() + "/lorvane_data/");
    dlclose(library);
    fs::remove_all(folder);
}

} // namespace
