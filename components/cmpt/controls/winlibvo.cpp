/*
 * The edits offer the Insert key and ask for the mode through the application's OnMessage handler,
 * with lParam carrying the mode both ways; applyInsertMode then spreads a mode over a dialog's
 * controls.
 */
#include "components/cmpt/controls/winlibvo.h"

#include "platform/vcl/application.h"

namespace {
// Passes a message of the protocol to the application's handler; false when there is none.
bool send_to_application(UINT msg, LPARAM& lParam, bool& handled) {
    if (!Application || !Application->OnMessage) return false;
    MSG m;
    m.hwnd = Application->Handle();
    m.message = msg;
    m.wParam = 0;
    m.lParam = lParam;
    Application->OnMessage(m, handled);
    // The handler answers by rewriting lParam, so the value is copied back to the caller.
    lParam = m.lParam;
    return true;
}
}  // namespace

void applyInsertMode(TWinControl* control, bool insert) {
    if (!control) return;
    for (int i = 0; i < control->ControlCount(); ++i) {
        TControl* child = control->Controls(i);
        if (auto* windowed = dynamic_cast<TWinControl*>(child)) applyInsertMode(windowed, insert);
        if (auto* target = dynamic_cast<insert_mode_control*>(child)) target->set_insert_mode(insert);
    }
}

bool handleInsertKey(bool insert, WORD& key, TShiftState shift) {
    if (key != VK_INSERT || shift.Contains(ssShift) || shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
    LPARAM mode = insert ? 0 : 1;
    bool handled = false;
    // Without a handler, or when the handler leaves Handled false, key stays unchanged and the
    // answer is false.
    if (!send_to_application(VO_MSG_INSERT_MODE_TOGGLE, mode, handled) || !handled) return false;
    key = 0;
    return true;
}

bool query_insert_mode() {
    // Starting at 1 makes the answer insert mode whenever no handler writes lParam.
    LPARAM mode = 1;
    bool handled = false;
    send_to_application(VO_MSG_INSERT_MODE_QUERY, mode, handled);
    return mode != 0;
}
