/*
 * Every request of the base is an empty body here, including the destructor, which is defined out
 * of line.
 */
#include "plugin/plugin_windows.h"

PluginWindows::~PluginWindows() = default;

void PluginWindows::loaded() {}

void PluginWindows::open_window(RibbonWindow /*window*/) {}

void PluginWindows::free_windows() {}

void PluginWindows::set_touch_mode(bool /*touch*/) {}

void PluginWindows::recolor_windows() {}

void PluginWindows::reset_windows() {}

void PluginWindows::show_selection() {}
