// The plug-in's folders: resource folder beside the module, per-user and common data folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "plugin/plugin_base.h"
#include "plugin/plugin_folders.h"
#include "test_support.h"

using namespace cpp;

namespace {

// Sets or unsets environment variables for one test and puts them back afterwards.
class Environment {
public:
    // Each variable touched goes back to its old value, or is unset when it had none.
    ~Environment() {
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    void set(const std::string& name, const char* value) {
        // Only the first set of a name saves it, so repeated sets still restore the value from
        // before the test.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // A null value unsets the variable instead of setting it empty.
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }

private:
    // Variable name to its value before the first set; nullopt means it was unset.
    std::map<std::string, std::optional<std::string>> saved_;
};

// The stem drops only the part after the last dot of the file name. "a.b.so" gives "a.b", a name
// with no dot is kept whole, and the dot in "p.d" is ignored because it is in the folder.
TEST(PluginFolders, StemLosesOnlyThePartAfterTheLastDot) {
    struct Case { UnicodeString path, resource, user; };
    Environment env;
    env.set("XDG_DATA_HOME", "/home/u/.data");
    const Case cases[] = {
        {u"/opt/viewer/plugins/lorvane.so", u"/opt/viewer/plugins/lorvane_data/", u"/home/u/.data/Ardenview/plugins/lorvane/"},
        {u"/opt/p/noext", u"/opt/p/noext_data/", u"/home/u/.data/Ardenview/plugins/noext/"},
        {u"/opt/p/a.b.so", u"/opt/p/a.b_data/", u"/home/u/.data/Ardenview/plugins/a.b/"},
        {u"/opt/p.d/plain", u"/opt/p.d/plain_data/", u"/home/u/.data/Ardenview/plugins/plain/"},
    };
    for (const Case& c : cases) {
        const PluginFolders f = plugin_folders(c.path);
        EXPECT_EQ(f.resource, c.resource) << Utf16ToUtf8(c.path);
        EXPECT_EQ(f.user, c.user) << Utf16ToUtf8(c.path);
    }
}

// An absolute XDG_DATA_HOME is used with its trailing slash removed. An empty or relative one
// falls back to HOME plus "/.local/share". An unset, empty or relative HOME gives an empty string.
TEST(PluginFolders, LocalFolderFollowsXdgRules) {
    struct Case { const char* xdg_data_home; const char* home; UnicodeString expected; };
    const Case cases[] = {
        {"/x/data", "/home/u", u"/x/data"},
        {"/x/data/", "/home/u", u"/x/data"},
        {nullptr, "/home/u", u"/home/u/.local/share"},
        {"", "/home/u", u"/home/u/.local/share"},
        {"relative/data", "/home/u", u"/home/u/.local/share"},
        {nullptr, nullptr, u""},
        {nullptr, "", u""},
        {nullptr, "not/absolute", u""},
    };
    for (const Case& c : cases) {
        // The Environment is inside the loop, so each case is restored before the next one sets
        // its variables.
        Environment env;
        env.set("XDG_DATA_HOME", c.xdg_data_home);
        env.set("HOME", c.home);
        EXPECT_EQ(special_folder(true), c.expected)
            << (c.xdg_data_home ? c.xdg_data_home : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST(PluginFolders, WithoutALocalFolderTheUserFolderStaysEmpty) {
    Environment env;
    env.set("XDG_DATA_HOME", nullptr);
    env.set("HOME", nullptr);
    env.set("XDG_DATA_DIRS", nullptr);
    const PluginFolders f = plugin_folders(u"/opt/p/lorvane.so");
    // With no local folder the user folder is empty rather than a path built on an empty base.
    EXPECT_EQ(f.user, u"");
    // The common folder still has the default base when XDG_DATA_DIRS is unset.
    EXPECT_EQ(f.common, u"/usr/local/share/Ardenview/plugins/lorvane/");
}

TEST(PluginFolders, CommonFolderIsTheFirstDataDir) {
    struct Case { const char* dirs; UnicodeString expected; };
    const Case cases[] = {
        {"/usr/share/a:/usr/share/b", u"/usr/share/a"},
        {"/only", u"/only"},
        {nullptr, u"/usr/local/share"},
        {"", u"/usr/local/share"},
        {":/second", u"/usr/local/share"},
    };
    for (const Case& c : cases) {
        Environment env;
        env.set("XDG_DATA_DIRS", c.dirs);
        EXPECT_EQ(special_folder(false), c.expected) << (c.dirs ? c.dirs : "(unset)");
    }
}

TEST(PluginFolders, PluginBaseTakesItsFoldersFromItsModule) {
    Environment env;
    env.set("XDG_DATA_HOME", "/d");
    env.set("XDG_DATA_DIRS", "/c");
    plugin_test::RecordingPlugin plugin;
    // The test program itself is the module here.
    const UnicodeString path = module_path(&plugin_test::module_anchor);
    ASSERT_FALSE(path.empty());
    const UnicodeString stem = file_stem(file_name_of(path));
    EXPECT_EQ(module_folder(&plugin_test::module_anchor), folder_of(path));
    EXPECT_EQ(plugin.resource_folder, folder_of(path) + u"/" + stem + u"_data/");
    EXPECT_EQ(plugin.data_folder_name(), stem + u"_data");
    EXPECT_EQ(plugin.user_data_folder, u"/d/Ardenview/plugins/" + stem + u"/");
    EXPECT_EQ(plugin.common_data_folder, u"/c/Ardenview/plugins/" + stem + u"/");
    // resource_path appends directly, because resource_folder already ends with a slash.
    EXPECT_EQ(plugin.resource_path(u"lang.en"), plugin.resource_folder + u"lang.en");
}

} // namespace
