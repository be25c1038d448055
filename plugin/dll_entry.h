#pragma once
// Attaching and detaching the plug-in module: binding the viewer's functions and creating the
// plug-in object, and deleting it again.
#include <cstdint>

#include "plugin/plugin_folders.h"

namespace cpp {

enum DllReason : uint32_t {
    dll_process_detach = 0,
    dll_process_attach = 1,
    dll_thread_attach = 2,
    dll_thread_detach = 3,
};

// Process attach: resolve_host_api, then the_plugin = a new Plugin of the module (left null
// when that fails). Process detach: deletes the_plugin. Answers 1 for every reason.
int dll_entry(ModuleHandle module, uint32_t reason, void* reserved);

} // namespace cpp
