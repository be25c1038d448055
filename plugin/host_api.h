#pragma once
// The viewer's functions as the plug-in calls them. The viewer exports its services by name from
// its executable; resolve_host_api looks every known name up once per process and keeps one
// pointer per name. Each called function has a wrapper of the same name and arguments in the
// namespace host_api; a wrapper whose function the viewer lacks does nothing and answers 0,
// false, a null text, colour 0 or the id 0.
//
// The wrappers live in a namespace: the viewer exports the same C names, and a global symbol
// of that name in the plug-in would be interposed by the executable's own.
#include <string_view>

#include "host/sdk/ardenview_sdk.h"
#include "plugin/host_api_names.h"

// Binds the table once per process (a one-byte guard keeps later calls from looking up again).
void resolve_host_api();

namespace host_api {

// The table entry of a name: null before binding and when the viewer does not export it.
void* entry(std::string_view name);
// True once resolve_host_api has run in this process.
bool resolved();

// Answers the address of a function by name, or null.
using Lookup = void* (*)(const char* name);
// Looks a name up among the executable's own exports only (never in a library it loaded).
void* lookup_in_executable(const char* name);
// Fills every table entry from the lookup, whatever the guard says (resolve_host_api uses
// lookup_in_executable; tests bind their own functions this way).
void bind(Lookup lookup);

#define HOST_API_DECLARE_WRAPPER(result, name, params, args) result name params;
ARDV_HOST_FUNCTIONS(HOST_API_DECLARE_WRAPPER)
#undef HOST_API_DECLARE_WRAPPER

} // namespace host_api
