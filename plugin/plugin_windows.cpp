// The plug-in object's side of its four ribbon windows. The windows themselves are not built
// yet: until they are, a click opens nothing and the events have no window to reach.
#include "plugin/plugin.h"

void Plugin::open_window(RibbonWindow /*window*/) {}

void Plugin::free_windows() {}

void Plugin::set_touch_mode(bool /*touch*/) {}

void Plugin::recolor_windows() {}

void Plugin::reset_windows() {}

void Plugin::show_selection() {}
