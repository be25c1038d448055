// Binding the viewer's functions by name from the executable (this test program exports the
// stand-in viewer's functions as the viewer does).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <string>

#include "host/core/host.h"
#include "plugin/host_api.h"

namespace {

// Expands ARDV_HOST_FUNCTIONS with a macro that stringizes each name. The result is the set of
// functions this test program exports, which the test below expects to hold 52 names.
std::set<std::string> called_names() {
    std::set<std::string> names;
#define ADD_NAME(result, name, params, args) names.insert(#name);
    ARDV_HOST_FUNCTIONS(ADD_NAME)
#undef ADD_NAME
    return names;
}

// Each name in kNames either matches what the process-wide dlsym finds and is non-null, or is null
// when the program does not export it.
TEST(PluginBinding, BindsExactlyTheFunctionsTheExecutableExports) {
    resolve_host_api();
    ASSERT_TRUE(host_api::resolved());
    const std::set<std::string> called = called_names();
    ASSERT_EQ(called.size(), 52u);
    for (std::string_view name : host_api::kNames) {
        const std::string n(name);
        if (called.count(n)) {
            EXPECT_EQ(host_api::entry(name), dlsym(RTLD_DEFAULT, n.c_str())) << n;
            EXPECT_NE(host_api::entry(name), nullptr) << n;
        } else {
            EXPECT_EQ(host_api::entry(name), nullptr) << n << " is not exported by the viewer";
        }
    }
}

TEST(PluginBinding, SelectIsTheViewersNotTheCLibrarys) {
    resolve_host_api();
    // RTLD_NOLOAD returns libc only if it is already loaded. The dlclose only drops the reference
    // this dlopen added.
    void* libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(libc, nullptr);
    void* libc_select = dlsym(libc, "select");
    dlclose(libc);
    ASSERT_NE(libc_select, nullptr);
    EXPECT_NE(host_api::entry("select"), nullptr);
    // The bound select must differ from the C library's, and an unknown name looks up to null.
    EXPECT_NE(host_api::entry("select"), libc_select);
    EXPECT_EQ(host_api::lookup_in_executable("no_such_function"), nullptr);
}

TEST(PluginBinding, SecondResolveDoesNotLookUpAgain) {
    resolve_host_api();
    // Rebinding with a lookup that always fails clears every entry. The second resolve_host_api
    // leaves them null, so it does not look up again.
    host_api::bind([](const char*) -> void* { return nullptr; });
    resolve_host_api();
    EXPECT_EQ(host_api::entry("get_text"), nullptr);
    // Rebinding with the real lookup restores the entries that later tests in this process rely
    // on.
    host_api::bind(host_api::lookup_in_executable);
    EXPECT_NE(host_api::entry("get_text"), nullptr);
}

TEST(PluginBinding, WrappersForwardArgumentsAndResults) {
    resolve_host_api();
    host::Host& host = host::Host::instance();
    host.reset();
    const ardv_handle h = host.new_plugin_slot();
    // The rect {10, 20, 300, 400} set on the host comes back unchanged through the wrapper.
    host.view_rect = {10, 20, 300, 400};
    ardv_rect rect{};
    host_api::get_view_rect(h, &rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.bottom, 400);
    EXPECT_EQ(host_api::get_gui_color(h, 6), 0xC1C1C1u);
    host_api::select(h, 42, true);
    host_api::invalidate(h);
    // After reset, the log holds exactly two entries after these four calls.
    EXPECT_EQ(host.call_log().size(), 2u);
    host.reset();
}

} // namespace
