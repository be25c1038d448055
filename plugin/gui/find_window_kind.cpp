#include "plugin/gui/window_kinds.h"

// Not built yet.
WindowKind find_window_kind() { return {}; }
