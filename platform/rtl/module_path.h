#pragma once
// Where the platform library lives and where its resources are: the folder "platform_resources"
// beside the library file (found from the library's own address), unless the environment
// variable ARDV_PLATFORM_RESOURCES names another folder.
#include <string>
#include <string_view>

// The folder holding the platform library (no trailing slash).
std::string PlatformLibraryDir();
// The platform's resource folder (no trailing slash).
std::string PlatformResourceDir();
// A file in the resource folder.
std::string PlatformResourcePath(std::string_view name);
// The folder holding the shared object that contains address (any function or object in it).
std::string ModuleDirOf(const void* address);
