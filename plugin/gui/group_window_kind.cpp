#include "plugin/gui/gui_group.h"
#include "plugin/gui/window_kinds.h"

WindowKind group_window_kind() { return window_kind<Tfrm_group>(&Tfrm_group::apply_gui_colors, &Tfrm_group::reset_group); }
