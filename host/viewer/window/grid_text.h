#pragma once
// Reading a grid as it shows itself: through the cell-text interface of controls that have one,
// else the texts of a string grid.
#include <vector>

#include "platform/rtl/unicode_string.h"

class TControl;

namespace viewer_app {

using GridRows = std::vector<std::vector<UnicodeString>>;
// False when the control is not a grid.
bool read_grid(TControl* control, GridRows& rows);

}  // namespace viewer_app
