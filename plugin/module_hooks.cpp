// The shared object's load and unload hooks: the loader runs them at dlopen and dlclose.
#include "plugin/dll_entry.h"
#include "plugin/exports.h"
#include "plugin/guarded.h"
#include "plugin/gui/ribbon_windows.h"

namespace {

// An address inside this module, by which the plug-in finds its own file.
const char module_anchor = 0;

// The eight entry points, so that the linker takes them from the core library into the module.
[[gnu::used]] const void* const entry_points[] = {
    reinterpret_cast<const void*>(&get_api_verion),     reinterpret_cast<const void*>(&get_plugin_info),
    reinterpret_cast<const void*>(&on_plugin_load),     reinterpret_cast<const void*>(&on_plugin_unload),
    reinterpret_cast<const void*>(&on_gui_colors_change), reinterpret_cast<const void*>(&on_drag_enter),
    reinterpret_cast<const void*>(&on_drag_over),       reinterpret_cast<const void*>(&on_drop),
};

__attribute__((constructor)) void module_attach() {
    cpp::dll_entry(&module_anchor, cpp::dll_process_attach, nullptr);
    // The plug-in object (when creating it succeeded) reaches its windows from now on.
    cpp::guarded("attach", [] {
        if (auto* plugin = dynamic_cast<Plugin*>(the_plugin)) install_ribbon_windows(*plugin);
    });
}

__attribute__((destructor)) void module_detach() {
    cpp::dll_entry(&module_anchor, cpp::dll_process_detach, nullptr);
}

} // namespace
