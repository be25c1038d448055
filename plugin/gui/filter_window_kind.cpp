#include "plugin/gui/window_kinds.h"

// Not built yet.
WindowKind filter_window_kind() { return {}; }
