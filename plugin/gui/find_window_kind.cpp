/*
 * Builds the search window's kind from its colour and model-change methods.
 */
#include "plugin/gui/frm_find.h"
#include "plugin/gui/window_kinds.h"

WindowKind find_window_kind() { return window_kind(&Tfrm_find::apply_gui_colors, &Tfrm_find::model_changed); }
