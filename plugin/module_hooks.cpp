// The shared object's load and unload hooks: the loader runs them at dlopen and dlclose.
#include "plugin/dll_entry.h"

namespace {

// An address inside this module, by which the plug-in finds its own file.
const char module_anchor = 0;

__attribute__((constructor)) void module_attach() {
    cpp::dll_entry(&module_anchor, cpp::dll_process_attach, nullptr);
}

__attribute__((destructor)) void module_detach() {
    cpp::dll_entry(&module_anchor, cpp::dll_process_detach, nullptr);
}

} // namespace
