#pragma once
// Enter moving on, shared by the library's edits and combo box: the focus goes to the next control
// of the form's tab order that can take it.
class TWinControl;

// Walks the tab order of control's form from the control on, wrapping from the last control to the
// first, and focuses the first one that has TabStop, can take the focus, is enabled and visible.
// The walk covers the list once, so when no other control qualifies the focus comes back to
// control itself (it stays where it is); nothing happens for a control outside any form's list.
void select_next_control(TWinControl* control);
