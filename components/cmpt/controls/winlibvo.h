#pragma once
// The application-wide Insert-key protocol of the library's edit controls. The application's
// OnMessage handler keeps the insert/overwrite mode: the query message asks it for the mode (it
// writes the mode into lParam), the toggle message hands it the Insert key (it sets Handled when it
// takes the key over). Dialogs push the mode to every edit control they hold.
#include "platform/vcl/win_control.h"

constexpr UINT VO_MSG_INSERT_MODE_QUERY = 5028;
constexpr UINT VO_MSG_INSERT_MODE_TOGGLE = 5032;

// What an edit control of the library implements so that a dialog can set its insert mode (the
// combo box, the single-line and the multi-line edits).
class insert_mode_control {
public:
    virtual void set_insert_mode(bool insert) = 0;

protected:
    ~insert_mode_control() = default;
};

// Sets the insert mode of every insert-mode control among the children of control, depth first in
// child index order (a windowed child's own children before the child itself). Null does nothing.
void applyInsertMode(TWinControl* control, bool insert);

// For the edits' key-down handling: a plain Insert key (no Shift, Ctrl or Alt) is offered to the
// application's OnMessage handler as the toggle message (lParam 1 when the control is in overwrite
// mode, 0 in insert mode). When the handler takes it, key becomes 0 and the answer is true.
bool handleInsertKey(bool insert, WORD& key, TShiftState shift);

// Asks the application's OnMessage handler for the insert mode; true (insert) without a handler.
bool query_insert_mode();
