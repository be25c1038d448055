/*
 * Sum panel with its own Font and Colors objects, both owned and freed in the destructor. Its
 * width follows the caption. BeginUpdate and EndUpdate hold back painting through a counter tested
 * in WndProc, and Paint draws the bevels, a gradient in two halves and the caption.
 */
#include "components/cmpt/controls/vo_sum_panel.h"

#include <algorithm>

#include "components/cmpt/controls/cmpt_gradient.h"
#include "components/cmpt/controls/sizeform.h"
#include "components/cmpt/controls/utf_text.h"
#include "components/cmpt/controls/vo_panel.h"
#include "platform/graphics/draw_text.h"

VO_sum_panel::VO_sum_panel(TComponent* AOwner) : TCustomPanel(AOwner), Font(new TFont), Colors(new VO_Colors) {
    // The panel's own font starts as a copy of the control's font.
    Font->Assign(TControl::Font);
}

VO_sum_panel::~VO_sum_panel() {
    Destroying();
    delete Colors;
    delete Font;
}

void VO_sum_panel::set_caption(UnicodeString caption) {
    caption_ = std::move(caption);
    update_width();
}

void VO_sum_panel::set_font(TFont* font) {
    Font->Assign(font);
    update_width();
}

void VO_sum_panel::set_colors(VO_Colors* colors) { Colors->Assign(colors); }

void VO_sum_panel::update_width() {
    Canvas->Font->Assign(Font);
    // The caption is measured with the own font plus two spaces, then the control's font is put
    // back: a caption width of 80 and a border of 2 give max(MinWidth, 84).
    const int w = Canvas->TextWidth(caption_ + u"  ");
    Canvas->Font->Assign(TControl::Font);
    SetWidth(std::max(MinWidth, w + 2 * GetBorderWidth()));
    Invalidate();
}

void VO_sum_panel::BeginUpdate() { ++updateCount_; }

void VO_sum_panel::EndUpdate() {
    // Only the outermost EndUpdate repaints.
    if (--updateCount_ == 0) Invalidate();
}

unsigned VO_sum_panel::text_flags() const {
    unsigned align = GetAlignment() == taLeftJustify ? DT_LEFT : GetAlignment() == taRightJustify ? DT_RIGHT : DT_CENTER;
    return align | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS;
}

int VO_sum_panel::GetPanelTextSize() {
    TRect r = ClientRect();
    r.Inflate(-GetBorderWidth(), -GetBorderWidth());
    Canvas->Font->Assign(Font);
    // DT_CALCRECT measures without drawing; the bevel width is added for both sides.
    const int h = drawUtfText(Canvas, 4, Font->Color.Get(), &r, caption_, text_flags() | DT_CALCRECT);
    return h + 2 * GetBevelWidth();
}

void VO_sum_panel::Paint() {
    TRect r = ClientRect();
    TRect bevel = r;
    draw_panel_bevel(Canvas, bevel, GetBevelOuter(), Colors->BorderLo, Colors->BorderHi, GetBevelWidth());
    draw_panel_bevel(Canvas, bevel, GetBevelInner(), Colors->BorderLo, Colors->BorderHi, GetBevelWidth());
    // The gradient fills what the bevels leave.
    const int middle = (bevel.Top + bevel.Bottom) / 2;
    TRect upper(bevel.Left, bevel.Top, bevel.Right, middle), lower(bevel.Left, middle, bevel.Right, bevel.Bottom);
    fillGradient(Canvas, &upper, Colors->SelGradientHi, Colors->SelGradientLo);
    fillGradient(Canvas, &lower, Colors->SelGradientMid, Colors->SelGradientLo);
    Canvas->Brush->Style = bsClear;
    Canvas->Font->Assign(Font);
    r.Inflate(-GetBorderWidth(), -GetBorderWidth());
    drawUtfText(Canvas, 4, Font->Color.Get(), &r, caption_, text_flags());
    Canvas->Brush->Style = bsSolid;
}

void VO_sum_panel::WndProc(TMessage& Message) {
    // While an update is open, paint messages are swallowed.
    if (Message.Msg == WM_PAINT && updateCount_ != 0) return;
    if (Message.Msg == WM_ERASEBKGND) {
        // The erase is reported as done either way; only outside an update does paint_on_erase run
        // with the panel's base handler.
        if (updateCount_ == 0) paint_on_erase(Message, [this](TMessage& m) { TCustomPanel::WndProc(m); });
        Message.Result = 1;
        return;
    }
    TCustomPanel::WndProc(Message);
}
