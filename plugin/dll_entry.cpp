/*
 * Binds the viewer's functions and creates the plug-in object when the process attaches, and
 * deletes that object on detach. Creating and deleting run guarded, so an exception there is
 * reported and goes no further.
 */
#include "plugin/dll_entry.h"

#include "plugin/exports.h"
#include "plugin/guarded.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"

namespace cpp {

int dll_entry(ModuleHandle module, uint32_t reason, void* /*reserved*/) {
    switch (reason) {
    case dll_process_attach:
        resolve_host_api();
        guarded("attach", [module] { the_plugin = new Plugin(module); });
        break;
    case dll_process_detach:
        guarded("detach", [] {
            // The global is cleared before the delete, so any callback reached during destruction
            // finds no plug-in.
            PluginBase* plugin = the_plugin;
            the_plugin = nullptr;
            delete plugin;
        });
        break;
    default:
        break;
    }
    return 1;
}

} // namespace cpp
