/*
 * A borderless top-most pop-up that hosts one content control and fills it on Show. When
 * activated, it posts a message to the owning edit instead of activating. A cancel-mode message
 * from any control but the content hides it.
 */
#include "components/cmpt/controls/vo_drop_down_window.h"

#include "platform/win/window_api.h"

VO_drop_down_window::VO_drop_down_window(TWinControl* edit) : THintWindow(edit), edit_(edit) {
    SetBorderWidth(0);
    SetCtl3D(false);
}

void VO_drop_down_window::CreateParams(TCreateParams& Params) {
    THintWindow::CreateParams(Params);
    // Replaces the inherited style outright.
    Params.Style = WS_POPUP;
    Params.ExStyle |= WS_EX_TOPMOST;
}

void VO_drop_down_window::Show() {
    if (content) {
        content->SetParent(this);
        content->SetAlign(alClient);
        content->SetVisible(true);
    }
    SetVisible(true);
}

void VO_drop_down_window::WndProc(TMessage& Message) {
    if (Message.Msg == WM_ACTIVATE && Message.WParam != 0) {
        if (edit_ && edit_->HandleAllocated()) PostMessage(edit_->GetHandle(), VO_MSG_DROP_DOWN_ACTIVATED, 0, 0);
        // Returning skips the base handling of the activation.
        return;
    }
    THintWindow::WndProc(Message);
    if (Message.Msg == CM_CANCELMODE && reinterpret_cast<TControl*>(Message.LParam) != content) SetVisible(false);
}
