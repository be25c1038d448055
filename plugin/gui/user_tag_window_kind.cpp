#include "plugin/gui/window_kinds.h"

// Not built yet.
WindowKind user_tag_window_kind() { return {}; }
