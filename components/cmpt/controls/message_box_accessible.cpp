/*
 * Answers accessibility queries for the message dialog from its message text, and stops touching
 * the dialog once disconnect clears the pointer.
 */
#include "components/cmpt/controls/message_box_accessible.h"

#include "components/cmpt/controls/messagedialog.h"
#include "platform/win/win_events.h"

MessageBoxAccessible::MessageBoxAccessible(Tdlg_message* dialog) : dialog_(dialog) { attachWindow(dialog->Handle()); }

VO::Accessible* MessageBoxAccessible::createClone() {
    // A clone shares the dialog and announces selection and focus as a fresh object does; after
    // disconnect there is none.
    if (!dialog_) return nullptr;
    auto* clone = new MessageBoxAccessible(dialog_);
    NotifyWinEvent(EVENT_OBJECT_SELECTION, dialog_->Handle(), OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_FOCUS, dialog_->Handle(), OBJID_CLIENT, CHILDID_SELF);
    return clone;
}

BSTR MessageBoxAccessible::getChildName(int) {
    return SysAllocString(dialog_ ? dialog_->message_text.c_str() : u"");
}

void MessageBoxAccessible::disconnect() {
    dialog_ = nullptr;
    VO::Accessible::disconnect();
}
