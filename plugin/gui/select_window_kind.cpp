/*
 * Builds the select window's kind from Tfrm_select's colour, reset and selection handlers.
 */
#include "plugin/gui/gui_select.h"
#include "plugin/gui/window_kinds.h"

WindowKind select_window_kind() {
    return window_kind<Tfrm_select>(&Tfrm_select::apply_gui_colors, &Tfrm_select::reset_select,
                                    &Tfrm_select::show_selection);
}
