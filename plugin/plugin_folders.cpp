#include "plugin/plugin_folders.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>

namespace cpp {
namespace {

// An environment value that names an absolute folder, without trailing slashes; else empty.
std::string absolute_folder(const char* value) {
    if (!value || value[0] != '/') return {};
    std::string folder(value);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Constant-initialized: the plug-in object reads it from the module's load hook, which may run before
// the dynamic initializers of this file.
constexpr char16_t kPluginsTail[] = u"/Ardenview/plugins/";

} // namespace

UnicodeString module_path(ModuleHandle module) {
    Dl_info info{};
    if (!module || dladdr(module, &info) == 0 || !info.dli_fname || !*info.dli_fname) return {};
    // The loader keeps the name it was given; a relative one is taken from the current folder
    // (the plug-in asks while it is being loaded).
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(info.dli_fname, error);
    return Utf8ToUtf16(error ? std::string(info.dli_fname) : path.lexically_normal().string());
}

UnicodeString folder_of(const UnicodeString& path) {
    const auto slash = path.rfind(u'/');
    return slash == UnicodeString::npos ? path : path.substr(0, slash);
}

UnicodeString file_name_of(const UnicodeString& path) {
    const auto slash = path.rfind(u'/');
    return slash == UnicodeString::npos ? path : path.substr(slash + 1);
}

UnicodeString file_stem(const UnicodeString& file_name) {
    const auto dot = file_name.rfind(u'.');
    return dot == UnicodeString::npos ? file_name : file_name.substr(0, dot);
}

UnicodeString module_folder(ModuleHandle module) { return folder_of(module_path(module)); }

UnicodeString module_file_name(ModuleHandle module) { return file_name_of(module_path(module)); }

UnicodeString special_folder(bool local) {
    if (local) {
        std::string folder = absolute_folder(std::getenv("XDG_DATA_HOME"));
        if (folder.empty()) {
            const std::string home = absolute_folder(std::getenv("HOME"));
            if (!home.empty()) folder = home + "/.local/share";
        }
        return Utf8ToUtf16(folder);
    }
    std::string dirs;
    if (const char* value = std::getenv("XDG_DATA_DIRS")) dirs = value;
    std::string folder = absolute_folder(dirs.substr(0, dirs.find(':')).c_str());
    if (folder.empty()) folder = "/usr/local/share";
    return Utf8ToUtf16(folder);
}

PluginFolders plugin_folders(const UnicodeString& module_path) {
    const UnicodeString stem = file_stem(file_name_of(module_path));
    PluginFolders folders;
    folders.resource = folder_of(module_path) + u"/" + stem + u"_data/";
    const UnicodeString local = special_folder(true);
    if (!local.empty()) folders.user = local + kPluginsTail + stem + u"/";
    folders.common = special_folder(false) + kPluginsTail + stem + u"/";
    return folders;
}

} // namespace cpp
