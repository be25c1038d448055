/*
 * The cell hint window is white with the window-border style bit removed. It paints a rectangle in
 * the canvas's pen and brush, with the text centred on one line and lowered two pixels.
 */
#include "components/cmpt/plan/plan_hint.h"

namespace VO {

THint::THint(TComponent* AOwner) : THintWindow(AOwner) { SetColor(clWhite); }

void THint::CreateParams(TCreateParams& Params) {
    THintWindow::CreateParams(Params);
    Params.Style &= ~static_cast<DWORD>(0x00800000);  // WS_BORDER
}

void THint::Paint() {
    TRect r = ClientRect();
    Canvas->Rectangle(r);
    r.Top += 2;
    Canvas->Font->Assign(Font);
    Canvas->DrawText(GetText(), r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

}  // namespace VO
