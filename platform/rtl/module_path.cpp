/*
 * Finds folders from the loader's record of which shared object holds an address, and builds
 * resource paths on the library's own folder unless the environment overrides it.
 */
#include "platform/rtl/module_path.h"

#include <dlfcn.h>

#include <cstdlib>

std::string ModuleDirOf(const void* address) {
    Dl_info info {};
    if (dladdr(address, &info) == 0 || !info.dli_fname) return ".";
    std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    // A file at the root such as "/x.so" gives "/", not an empty string; a bare name gives ".".
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string PlatformLibraryDir() { return ModuleDirOf(reinterpret_cast<const void*>(&PlatformLibraryDir)); }

std::string PlatformResourceDir() {
    if (const char* env = std::getenv("ARDV_PLATFORM_RESOURCES"); env && *env) return env;
    return PlatformLibraryDir() + "/platform_resources";
}

std::string PlatformResourcePath(std::string_view name) { return PlatformResourceDir() + "/" + std::string(name); }
