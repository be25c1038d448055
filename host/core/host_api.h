#pragma once
// The host functions as the viewer defines them: ardv_host_<name>, exported under <name>.
// Link the `host_exports` object library to have them (and ardv_export_host_functions to export them).
#include "host/sdk/ardenview_sdk.h"

#define ARDV_DECLARE_HOST_FUNCTION(result, name, params, args) \
    extern "C" __attribute__((visibility("default"), used)) result ardv_host_##name params __asm__(#name);
ARDV_HOST_FUNCTIONS(ARDV_DECLARE_HOST_FUNCTION)
#undef ARDV_DECLARE_HOST_FUNCTION
