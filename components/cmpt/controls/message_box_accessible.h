#pragma once
// The message dialog's accessible object: no children, named by the message text, a window that
// is focusable and focused.
#include "components/cmpt/controls/vo_accessible.h"

class Tdlg_message;

class MessageBoxAccessible : public VO::Accessible {
public:
    // Attached to the dialog's window.
    explicit MessageBoxAccessible(Tdlg_message* dialog);

    Accessible* createClone() override;
    int getChildCount() override { return 0; }
    BSTR getChildName(int childId) override;
    int getChildRole(int) override { return ROLE_SYSTEM_WINDOW; }
    int getChildState(int) override { return STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED; }
    int getFocusChild() override { return 0; }
    // The dialog is gone: the object forgets it.
    void disconnect() override;

private:
    Tdlg_message* dialog_;
};
