#pragma once
// Where the plug-in finds its resources and keeps its files: the folder and file name of the
// loaded shared object, the per-user and common data folders (XDG rules).
#include "platform/rtl/unicode_string.h"

namespace cpp {

// Any address inside a loaded module (the plug-in passes one of its own).
using ModuleHandle = const void*;

// Absolute path of the module that holds the address; empty when the loader does not know it.
UnicodeString module_path(ModuleHandle module);
// The module path up to, not including, the last "/"; the whole path when there is none.
UnicodeString module_folder(ModuleHandle module);
// The module path after the last "/"; the whole path when there is none.
UnicodeString module_file_name(ModuleHandle module);

// Pure forms of the two above, on a path.
UnicodeString folder_of(const UnicodeString& path);
UnicodeString file_name_of(const UnicodeString& path);
// A file name without the part from its last "." on; a name without a dot stays whole.
UnicodeString file_stem(const UnicodeString& file_name);

// local: $XDG_DATA_HOME, else $HOME/.local/share; empty when neither gives an absolute folder.
// common: the first entry of $XDG_DATA_DIRS, else /usr/local/share.
UnicodeString special_folder(bool local);

// The three folders of a plug-in, each ending in "/" (or empty, see user).
struct PluginFolders {
    UnicodeString resource;  // module folder + "/" + stem + "_data/"
    UnicodeString user;      // special_folder(true) + "/Ardenview/plugins/" + stem + "/"; empty without a local folder
    UnicodeString common;    // special_folder(false) + "/Ardenview/plugins/" + stem + "/"
};
PluginFolders plugin_folders(const UnicodeString& module_path);

} // namespace cpp
