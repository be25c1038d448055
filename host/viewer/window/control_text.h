#pragma once
// What a control shows, as the script command `text` prints it: one line each for the text (a
// label's or button's caption, an edit's or combo box's text), the state of a check box or radio
// button, the items of a combo box or list box (the chosen one marked), and whether the control is
// enabled.
#include <string>
#include <vector>

#include "platform/vcl/control.h"

namespace viewer_app {

std::vector<std::string> control_text(const TControl* control);
// A text in double quotes, as the script commands print texts.
std::string quoted(const UnicodeString& text);

}  // namespace viewer_app
