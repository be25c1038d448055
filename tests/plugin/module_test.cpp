// The built plug-in module loaded by the stand-in viewer, unloaded and loaded again.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/core/host.h"
#include "host/core/plugin_loader.h"
#include "platform/rtl/unicode_string.h"

using host::Host;

namespace {

// Two rounds in one process: a second load after an unload must again give exactly one group and
// four buttons, so the group check names the round that failed.
TEST(PluginModule, LoadsUnloadsAndLoadsAgain) {
    Host& host = Host::instance();
    // Resetting first means groups and buttons left by earlier tests cannot inflate the counts;
    // the reset at the end does the same for later tests.
    host.reset();
    const std::string module = LORVANE_MODULE;
    // The expected resource folder is the module's own directory plus "lorvane_data/", trailing
    // slash included, compared as UTF-8.
    const std::string resources = std::filesystem::path(module).parent_path().string() + "/lorvane_data/";
    for (int round = 0; round < 2; ++round) {
        std::string error;
        auto plugin = host::LoadedPlugin::load(module, error);
        ASSERT_TRUE(plugin) << error;
        EXPECT_EQ(plugin->description().version.major, 5);
        EXPECT_EQ(plugin->description().version.minor, 37);
        EXPECT_EQ(plugin->description().name, u"Lorvane");
        EXPECT_EQ(Utf16ToUtf8(plugin->description().resource_folder), resources);
        ASSERT_EQ(host.groups().size(), 1u) << "round " << round;
        ASSERT_EQ(host.buttons().size(), 4u);
        EXPECT_EQ(host.groups()[0].caption, u"Lorvane");
        EXPECT_EQ(host.buttons()[0].caption, u"Search");
        EXPECT_TRUE(std::filesystem::is_regular_file(Utf16ToUtf8(host.buttons()[3].small_image)));
        // After loading, the last call recorded in the plug-in's slot must be "on_save_kpf".
        EXPECT_EQ(host.slot(plugin->handle())->trace.back(), "on_save_kpf");
        EXPECT_TRUE(host.click(host.buttons()[0].id));
        EXPECT_EQ(plugin->drop(1, 2, 3, 4), 0);
        host.set_model(std::make_unique<host::Model>());
        // Unloading must take the group off the host; otherwise the next round would see two
        // groups.
        plugin->unload();
        EXPECT_TRUE(host.groups().empty());
    }
    host.reset();
}

} // namespace
