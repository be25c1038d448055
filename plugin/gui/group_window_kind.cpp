#include "plugin/gui/window_kinds.h"

// Not built yet.
WindowKind group_window_kind() { return {}; }
