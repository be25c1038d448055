/*
 * Draws the hint as a framed rectangle with the text either centred on one line or word-wrapped,
 * depending on wordWrap.
 */
#include "components/cmpt/grids/vo_hint_window.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi.h"

// The background is set to white.
VO_HintWindow::VO_HintWindow(TComponent* AOwner) : THintWindow(AOwner) { SetColor(static_cast<TColor>(0xFFFFFF)); }

void VO_HintWindow::CreateParams(TCreateParams& Params) {
    THintWindow::CreateParams(Params);
    // The window style's border is removed; the frame comes from the Rectangle call in Paint.
    Params.Style &= ~WS_BORDER;
}

void VO_HintWindow::Paint() {
    TRect r = GetClientRect();
    Canvas->Rectangle(r);
    // The edit-control flag with word breaks wraps long text the way an edit box would.
    const unsigned format = wordWrap ? DT_EDITCONTROL | DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    const UnicodeString text = GetText();
    DrawTextW(Canvas->Handle, text.c_str(), static_cast<int>(text.size()), &r, format);
}
