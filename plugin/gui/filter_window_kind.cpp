/*
 * Builds the filter window's kind from its colour and reset methods.
 */
#include "plugin/gui/gui_filter.h"
#include "plugin/gui/window_kinds.h"

WindowKind filter_window_kind() { return window_kind<Tfrm_filter>(&Tfrm_filter::apply_gui_colors, &Tfrm_filter::reset_filter); }
