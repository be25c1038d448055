#pragma once
// The viewer's colours from the host's palette: the ground of lists and fields, the selection,
// and the window system's colours, which the dark theme turns dark so that the standard parts
// (fields, pressed buttons, scroll bars, frames, menus) follow it.
#include "platform/graphics/colors.h"

class TWinControl;

namespace viewer_app {

// The colour of the host's palette at `index`.
TColor palette_color(int index);
TColor list_background();
TColor selection_color();
// The dark theme sets the system colours from the palette; the light one puts the defaults back
// (only when the dark theme had changed them).
void apply_system_colors(bool dark);
// The control and every windowed control inside repaint (frames and scroll bars too).
void invalidate_all(TWinControl* control);

}  // namespace viewer_app
