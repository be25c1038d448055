/*
 * Makes the check box show its parent through: it answers WM_CTLCOLORSTATIC with its font colour,
 * a transparent text background and a null brush, and erases by painting the parent's background.
 */
#include "components/cmpt/controls/vo_check_box.h"

#include "components/cmpt/controls/vo_panel.h"
#include "platform/graphics/gdi.h"
#include "platform/win/messages.h"

VO_check_box::VO_check_box(TComponent* AOwner) : TCheckBox(AOwner) {}

void VO_check_box::WndProc(TMessage& Message) {
    if (Message.Msg == WM_CTLCOLORSTATIC) {
        auto dc = reinterpret_cast<HDC>(Message.WParam);
        SetTextColor(dc, ColorToRGB(Font->Color.Get()));
        SetBkMode(dc, TRANSPARENT);
        Message.Result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return;
    }
    if (Message.Msg == WM_ERASEBKGND) {
        paint_parent_background(this);
        // A non-zero result reports the background as erased.
        Message.Result = 1;
        return;
    }
    TCheckBox::WndProc(Message);
}
