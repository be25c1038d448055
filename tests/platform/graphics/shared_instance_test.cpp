// A plug-in loaded into a program shares the program's one platform library: the same
// system-colour table and the same resource folder.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/graphics/colors.h"
#include "platform/rtl/module_path.h"

namespace {

TEST(SharedPlatform, APluginSeesAndChangesTheProgramsState) {
    void* module = dlopen(ARDV_TEST_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto setFace = reinterpret_cast<unsigned (*)(unsigned)>(dlsym(module, "PluginSetButtonFace"));
    auto resourceDir = reinterpret_cast<const char* (*)()>(dlsym(module, "PluginResourceDir"));
    ASSERT_NE(setFace, nullptr);
    ASSERT_NE(resourceDir, nullptr);
    EXPECT_EQ(setFace(0x102030), 0x102030u);
    EXPECT_EQ(ColorToColorRef(clBtnFace), 0x102030u);  // changed by the plug-in, seen here
    EXPECT_EQ(std::string(resourceDir()), PlatformResourceDir());
    ResetSystemColors();
    dlclose(module);
}

} // namespace
