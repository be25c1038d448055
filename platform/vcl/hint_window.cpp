/*
 * Provides the default hint window, made through the replaceable HintWindowClass factory. It is a
 * topmost popup tool window with a thin border and a drop shadow. CalcHintRect measures the
 * wrapped text, ActivateHint places and shows it, and Paint draws the fill, a black frame and the
 * inset text. ReleaseHandle only hides the window, so the same window is reused.
 */
#include "platform/vcl/hint_window.h"

#include "platform/vcl/application.h"

// Default factory: a plain THintWindow with the given owner.
THintWindowFactory HintWindowClass = [](TComponent* owner) { return new THintWindow(owner); };

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    SetVisible(false);
    // Without an application, the window falls back to the system info background.
    SetColor(Application ? Application->HintColor : clInfoBk);
    Font->Color = clInfoText;
}

void THintWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    Params.WndParent = nullptr;
    Params.WindowClass.style |= CS_SAVEBITS | CS_DROPSHADOW;
    Params.WinClassName = u"THintWindow";
    Params.WindowClass.lpszClassName = Params.WinClassName;
}

void THintWindow::ActivateHint(TRect Rect, const UnicodeString& AHint) {
    SetText(AHint);
    SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    SetVisible(true);
    Invalidate();
}

// Only hides; the window and its handle are kept for the next hint.
void THintWindow::ReleaseHandle() { SetVisible(false); }

TRect THintWindow::CalcHintRect(int MaxWidth, const UnicodeString& AHint) {
    TRect r(0, 0, MaxWidth, 0);
    Canvas->Font->Assign(Font);
    Canvas->DrawText(AHint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    // Leaves room for the frame and for the 2 by 1 pixel inset that Paint leaves around the text.
    r.Right += 6;
    r.Bottom += 2;
    return r;
}

void THintWindow::Paint() {
    TRect r = ClientRect();
    Canvas->Brush->Color = GetColor();
    Canvas->FillRect(r);
    Canvas->Pen->Color = clBlack;
    Canvas->Brush->Style = bsClear;
    Canvas->Rectangle(r);
    // The text sits 2 pixels in from the sides and 1 from the top and bottom.
    r.Inflate(-2, -1);
    Canvas->Font->Assign(Font);
    Canvas->SetBkMode(TRANSPARENT);
    Canvas->DrawText(GetText(), r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}
