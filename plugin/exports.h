#pragma once
// The plug-in's entry points as the viewer calls them, and the single plug-in object they
// forward to. Nothing thrown inside the plug-in ever leaves one of these functions or one of
// the event callbacks they register.
#include "host/sdk/ardenview_sdk.h"
#include "plugin/plugin_base.h"

// The single plug-in object; null until the module is attached (or when creating it failed).
extern cpp::PluginBase* the_plugin;

#define LORVANE_EXPORT extern "C" __attribute__((visibility("default")))

LORVANE_EXPORT void ARDV_CALL get_api_verion(const ardv_version* host, ardv_version* plugin);
LORVANE_EXPORT void ARDV_CALL get_plugin_info(ardv_plugin_info* info);
LORVANE_EXPORT void ARDV_CALL on_plugin_load(ardv_handle handle, bool flag, ardv_window owner);
LORVANE_EXPORT void on_plugin_unload(void);
LORVANE_EXPORT void on_gui_colors_change(void);
LORVANE_EXPORT int32_t ARDV_CALL on_drag_enter(uint32_t a, uint32_t b, uint32_t c);
LORVANE_EXPORT int32_t ARDV_CALL on_drag_over(uint32_t a, uint32_t b, uint32_t c);
LORVANE_EXPORT int32_t ARDV_CALL on_drop(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

namespace cpp {

// The interface version the plug-in answers.
constexpr int32_t kApiMajor = 5;
constexpr int32_t kApiMinor = 37;

} // namespace cpp
