#include "plugin/gui/window_kinds.h"

// Not built yet.
WindowKind select_window_kind() { return {}; }
