/*
 * Implements a date picker that shows one date as text, split into day, month and year parts read
 * from the short date format, one of them current for keys, digits and the wheel. Edits go through
 * SetByUser, which clamps the parts to a valid date, stores it through SetDate (floored, kept
 * within MinDate and MaxDate where those are positive) and calls Change only if the date moved. In
 * dmComboBox mode a TDropDownCalendar popup is made on first use, holds the mouse while open and
 * gives its date back through CloseUp; in other modes up/down buttons step the current part.
 */
#include "platform/vcl/stdctrls/date_picker.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/draw_text.h"
#include "platform/rtl/format_settings.h"
#include "platform/vcl/stdctrls/drop_down.h"
#include "platform/vcl/stdctrls/std_draw.h"
#include "platform/win/window_api.h"

namespace {
// Width of the right-hand button column: the drop button in dmComboBox mode, the up/down pair
// otherwise.
constexpr int kUpDownWidth = 17;
}

// ---------------------------------------------------------------- TDropDownCalendar

TDropDownCalendar::TDropDownCalendar(TDateTimePicker* Picker) : TMonthCalendar(nullptr), picker_(Picker) {
    SetVisible(false);
    BorderStyle = bsSingle;
    SetCtl3D(false);
    TabStop = false;
    // A choice in the calendar closes it with accept, which hands the calendar's date to the
    // picker.
    OnChoose = [this](TObject*) { picker_->CloseUp(true); };
}

void TDropDownCalendar::CreateParams(TCreateParams& Params) {
    TMonthCalendar::CreateParams(Params);
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    Params.WndParent = nullptr;
    Params.WindowClass.style |= CS_DROPSHADOW;
}

void TDropDownCalendar::WndProc(TMessage& m) {
    UINT msg = m.Msg;
    if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL && picker_->GetDroppedDown()) {
        // A press that PressOutsidePopup reports closes the calendar without a choice and is not
        // passed on.
        if (PressOutsidePopup(this, m)) {
            picker_->CloseUp(false);
            return;
        }
        TMonthCalendar::WndProc(m);
        // A press takes the mouse and its release lets it go: the open calendar takes it back.
        if (picker_->GetDroppedDown() && !GetMouseCapture()) SetMouseCapture(true);
        return;
    }
    TMonthCalendar::WndProc(m);
}

// ---------------------------------------------------------------- TDateTimePicker

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TFramedControl(AOwner), date_(std::floor(::Date())) {
    Canvas->Font->Assign(Font);
    // Field height is the font's "Mg" height, at least 13, plus 2; the control is 6 higher and 186
    // wide, starting on today's date floored to its day.
    fieldHeight_ = std::max(13, Canvas->TextHeight(u"Mg")) + 2;
    TFramedControl::SetBounds(GetLeft(), GetTop(), 186, fieldHeight_ + 6);
    TFramedControl::SetText(DateText());
}

TDateTimePicker::~TDateTimePicker() {
    Destroying();
    if (calendar_ && calendar_->GetMouseCapture()) calendar_->SetMouseCapture(false);
    calendar_.reset();
}

void TDateTimePicker::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // The height never goes below fieldHeight_ + 6; a larger height is kept.
    TFramedControl::SetBounds(ALeft, ATop, AWidth, fieldHeight_ + 6 > AHeight ? fieldHeight_ + 6 : AHeight);
}

std::vector<TDateTimePicker::TPart> TDateTimePicker::Parts() const {
    // The parts of the shown text, found from the format's letters.
    const UnicodeString& f = FormatSettings().ShortDateFormat;
    std::vector<TPart> parts;
    UnicodeString text = DateText();
    size_t t = 0;
    // Format letters are matched case-insensitively by setting bit 0x20. Each run of d, m or y
    // takes all the digits that follow in the text, and any other format character skips one text
    // character: "dd.MM.yyyy" with "05.03.2024" gives d at 0, m at 3 (both length 2) and y at 6
    // (length 4).
    for (size_t i = 0; i < f.size();) {
        char16_t c = static_cast<char16_t>(f[i] | 0x20);
        if (c == u'd' || c == u'm' || c == u'y') {
            size_t j = i;
            while (j < f.size() && static_cast<char16_t>(f[j] | 0x20) == c) ++j;
            size_t start = t;
            while (t < text.size() && text[t] >= u'0' && text[t] <= u'9') ++t;
            parts.push_back(TPart{c, static_cast<int>(start), static_cast<int>(t - start)});
            i = j;
        } else {
            ++i;
            if (t < text.size()) ++t;
        }
    }
    return parts;
}

UnicodeString TDateTimePicker::DateText() const { return DateToStr(date_); }

void TDateTimePicker::SetDate(TDateTime v) {
    v = std::floor(v);
    // A limit counts only when positive, and the clamped value is floored as well.
    if (MinDate > 0 && v < MinDate) v = std::floor(MinDate);
    if (MaxDate > 0 && v > MaxDate) v = std::floor(MaxDate);
    // An equal date returns before the text is set and the control repainted.
    if (v == date_) return;
    date_ = v;
    TFramedControl::SetText(DateText());
    Invalidate();
}

void TDateTimePicker::SetText(UnicodeString v) {
    TDateTime d;
    // Text that TryStrToDate cannot read is ignored.
    if (TryStrToDate(v, d)) SetDate(d);
}

void TDateTimePicker::Change() {
    if (OnChange) OnChange(this);
}

void TDateTimePicker::SetByUser(int y, int m, int d) {
    // Each part is clamped before encoding: stepping the month of January 31 to February gives the
    // 28th or 29th.
    y = std::clamp(y, 1, 9999);
    m = std::clamp(m, 1, 12);
    d = std::clamp(d, 1, DaysInMonth(y, m));
    TDateTime before = date_;
    SetDate(EncodeDate(y, m, d));
    // Change fires only when the stored date moved, so a value clamped back onto the same date
    // does nothing.
    if (date_ != before) Change();
}

void TDateTimePicker::Step(int delta) {
    auto parts = Parts();
    if (parts.empty()) return;
    int y, m, d;
    DecodeDate(date_, y, m, d);
    switch (parts[static_cast<size_t>(part_)].Kind) {
    // Day and month wrap within their range: day 31 of a 31-day month plus 1 gives (30 + 1 + 124)
    // % 31 + 1 = 1. Adding 4 times the range keeps the left side non-negative for these one-step
    // deltas; the year does not wrap and is clamped by SetByUser.
    case u'd': d = (d - 1 + delta + DaysInMonth(y, m) * 4) % DaysInMonth(y, m) + 1; break;
    case u'm': m = (m - 1 + delta + 48) % 12 + 1; break;
    default: y += delta; break;
    }
    // Stepping ends any digit entry in progress.
    typed_ = 0;
    SetByUser(y, m, d);
}

void TDateTimePicker::TypeDigit(int digit) {
    auto parts = Parts();
    if (parts.empty()) return;
    int y, m, d;
    DecodeDate(date_, y, m, d);
    char16_t kind = parts[static_cast<size_t>(part_)].Kind;
    int& field = kind == u'd' ? d : kind == u'm' ? m : y;
    int maxDigits = kind == u'y' ? 4 : 2;
    // typedValue_ holds the digits typed so far: day "2" then "5" gives 25.
    field = typed_ == 0 ? digit : typedValue_ * 10 + digit;
    typedValue_ = field;
    ++typed_;
    // A day or month of 0 is stored as 1 while typing, but typedValue_ keeps 0, so "0" then "7"
    // gives 7.
    if (kind != u'y' && field == 0) field = 1;
    // Entry of a part ends after its digit count, or at once when no second digit can follow: a
    // first day digit above 3 or month digit above 1.
    bool done = typed_ >= maxDigits || (kind == u'd' && field > 3) || (kind == u'm' && field > 1);
    // Years are written only when all 4 digits are in; days and months after every digit.
    if (kind != u'y' || typed_ >= maxDigits) SetByUser(y, m, d);
    if (done) {
        typed_ = 0;
        // The next part becomes current, and the last part stays current.
        if (part_ + 1 < static_cast<int>(parts.size())) ++part_;
        Invalidate();
    }
}

void TDateTimePicker::DefaultHandler(TMessage& m) {
    int count = static_cast<int>(Parts().size());
    switch (m.Msg) {
    case WM_GETDLGCODE:
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        // While open, all keys, so Esc and the calendar's keys reach this handler.
        if (droppedDown_) m.Result |= DLGC_WANTALLKEYS;
        return;
    case WM_KEYDOWN: case WM_SYSKEYDOWN: {
        WORD key = static_cast<WORD>(m.WParam);
        TShiftState shift = KeyboardStateToShiftState();
        // F4, or Alt with Up or Down, toggles the calendar only in dmComboBox mode; closing this
        // way accepts its date.
        if (DateMode == dmComboBox && (key == VK_F4 || (shift.Contains(ssAlt) && (key == VK_DOWN || key == VK_UP)))) {
            if (droppedDown_) CloseUp(true);
            else DropDownCalendar();
            return;
        }
        if (droppedDown_) {
            if (key == VK_ESCAPE) CloseUp(false);
            else calendar_->MoveByKey(key, shift);  // Enter chooses, which closes the calendar
            return;
        }
        if (m.Msg == WM_SYSKEYDOWN) {
            // Other Alt keys go to the base handler.
            TFramedControl::DefaultHandler(m);
            return;
        }
        int y, mo, d;
        DecodeDate(date_, y, mo, d);
        switch (m.WParam) {
        // Left and Right move between parts and restart digit entry.
        case VK_LEFT: part_ = std::max(0, part_ - 1); typed_ = 0; Invalidate(); break;
        case VK_RIGHT: part_ = std::min(count - 1, part_ + 1); typed_ = 0; Invalidate(); break;
        case VK_UP: Step(1); break;
        case VK_DOWN: Step(-1); break;
        // Home and End go to the first and last day of the shown month.
        case VK_HOME: SetByUser(y, mo, 1); break;
        case VK_END: SetByUser(y, mo, DaysInMonth(y, mo)); break;
        default: break;
        }
        return;
    }
    case WM_CHAR: {
        if (droppedDown_) return;
        char16_t ch = static_cast<char16_t>(m.WParam);
        if (ch >= u'0' && ch <= u'9') TypeDigit(ch - u'0');
        else if (ch == FormatSettings().DateSeparator || ch == u'.' || ch == u'/' || ch == u'-') {
            typed_ = 0;
            part_ = std::min(count - 1, part_ + 1);
            Invalidate();
        }
        return;
    }
    case CB_SETITEMHEIGHT:
        // Only WParam -1 (the field) with a positive height is taken, and the control is resized
        // to it.
        if (m.WParam == static_cast<WPARAM>(-1) && m.LParam > 0) {
            fieldHeight_ = static_cast<int>(m.LParam);
            TFramedControl::SetBounds(GetLeft(), GetTop(), GetWidth(), fieldHeight_ + 6);
        }
        return;
    default: TFramedControl::DefaultHandler(m); return;
    }
}

void TDateTimePicker::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Any press focuses the control first.
    if (CanFocus() && !Focused()) SetFocus();
    bool onButton = ButtonRect().Contains(TPoint(X, Y));
    if (Button == mbLeft && onButton && DateMode == dmComboBox) {
        if (droppedDown_) CloseUp(false);
        else DropDownCalendar();
    } else if (Button == mbLeft && onButton) {
        // The buttons step the current part: the upper one up, the lower one down.
        Step(Y < ClientRect().Height() / 2 ? 1 : -1);
        Invalidate();
    } else if (Button == mbLeft) {
        // The part under the pointer becomes the current one.
        Canvas->Font->Assign(Font);
        UnicodeString text = DateText();
        auto parts = Parts();
        for (size_t i = 0; i < parts.size(); ++i) {
            // Each part's right edge is the 3-pixel inset plus the text width up to the part's
            // end; the first part whose edge plus 2 reaches X is taken, and the last part catches
            // presses beyond every edge.
            int right = 3 + Canvas->TextWidth(text.substr(0, static_cast<size_t>(parts[i].Start + parts[i].Length)));
            if (X <= right + 2 || i + 1 == parts.size()) {
                part_ = static_cast<int>(i);
                typed_ = 0;
                break;
            }
        }
        Invalidate();
    }
    TFramedControl::MouseDown(Button, Shift, X, Y);
}

bool TDateTimePicker::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TFramedControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (droppedDown_) {
        // While open the wheel pages the calendar's months, rolling up going back.
        calendar_->PageMonths(WheelDelta > 0 ? -1 : 1);
        return true;
    }
    if (!Focused()) return false;
    // Otherwise, when focused, each wheel message steps the current part by 1.
    Step(WheelDelta > 0 ? 1 : -1);
    return true;
}

void TDateTimePicker::DoEnter() {
    Invalidate();
    TFramedControl::DoEnter();
}

void TDateTimePicker::DoExit() {
    // Leaving closes the calendar without a choice and drops any digits typed so far.
    CloseUp(false);
    typed_ = 0;
    Invalidate();
    TFramedControl::DoExit();
}

void TDateTimePicker::Paint() {
    TRect cr = ClientRect();
    bool enabled = IsEnabledInChain();
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = enabled ? GetColor() : clBtnFace;
    Canvas->FillRect(cr);
    Canvas->Font->Assign(Font);
    Canvas->Font->Color = enabled ? Font->Color.Get() : clGrayText;
    UnicodeString text = DateText();
    int th = Canvas->TextHeight(u"Mg");
    int y = cr.Top + (cr.Height() - th) / 2;
    Canvas->Brush->Style = bsClear;
    Canvas->TextOut(3, y, text);
    if (Focused()) {
        auto parts = Parts();
        // Only when focused is the current part redrawn over a highlight box, and only while part_
        // is within the current parts.
        if (part_ < static_cast<int>(parts.size())) {
            const TPart& p = parts[static_cast<size_t>(part_)];
            int x1 = 3 + Canvas->TextWidth(text.substr(0, static_cast<size_t>(p.Start)));
            int x2 = 3 + Canvas->TextWidth(text.substr(0, static_cast<size_t>(p.Start + p.Length)));
            Canvas->Brush->Style = bsSolid;
            Canvas->Brush->Color = clHighlight;
            Canvas->FillRect(TRect(x1, y, x2, y + th));
            Canvas->Brush->Style = bsClear;
            Canvas->Font->Color = clHighlightText;
            Canvas->TextOut(x1, y, text.substr(static_cast<size_t>(p.Start), static_cast<size_t>(p.Length)));
        }
    }
    if (DateMode == dmComboBox) {
        TRect b = ButtonRect();
        DrawButtonFace(Canvas, b, droppedDown_, false);
        DrawArrowGlyph(Canvas, b, TArrowDirection::Down, enabled);
        return;
    }
    // Up/down buttons on the right.
    TRect up(cr.Right - kUpDownWidth, cr.Top, cr.Right, cr.Top + cr.Height() / 2);
    TRect down(cr.Right - kUpDownWidth, up.Bottom, cr.Right, cr.Bottom);
    for (auto [r, dir] : {std::pair{up, TArrowDirection::Up}, std::pair{down, TArrowDirection::Down}}) {
        TRect face = r;
        DrawButtonFace(Canvas, face, false, false);
        DrawArrowGlyph(Canvas, face, dir, enabled, 3);
    }
}

// ---------------------------------------------------------------- the drop-down calendar

TRect TDateTimePicker::ButtonRect() const {
    TRect r = GetClientRect();
    return TRect(r.Right - kUpDownWidth, r.Top, r.Right, r.Bottom);
}

void TDateTimePicker::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TDateTimePicker::SetDroppedDown(bool v) {
    if (v) DropDownCalendar();
    else CloseUp(false);
}

void TDateTimePicker::DropDownCalendar() {
    if (droppedDown_ || !Showing()) return;
    // OnDropDown runs first; the calendar then gets the font, limits and current date before it is
    // sized to its preferred size.
    DropDown();
    if (!calendar_) calendar_ = std::make_unique<TDropDownCalendar>(this);
    calendar_->Font->Assign(Font);
    calendar_->MinDate = MinDate;
    calendar_->MaxDate = MaxDate;
    calendar_->SetDate(date_);
    TPoint size = calendar_->PreferredSize();
    calendar_->BoundsRect = DropDownBounds(this, size.X, size.Y);
    // Set before capturing, since the calendar's WndProc handles the mouse only while the picker
    // reports open.
    droppedDown_ = true;
    typed_ = 0;
    calendar_->SetVisible(true);
    calendar_->SetMouseCapture(true);
    Invalidate();
}

void TDateTimePicker::CloseUp(bool accept) {
    if (!droppedDown_) return;
    // Cleared first, so a CloseUp reached again from the handlers below returns at once;
    // droppedDown_ being true means the calendar exists.
    droppedDown_ = false;
    if (calendar_->GetMouseCapture()) calendar_->SetMouseCapture(false);
    calendar_->SetVisible(false);
    Invalidate();
    if (accept) {
        int y, m, d;
        DecodeDate(calendar_->GetDate(), y, m, d);
        // The calendar's date goes through SetByUser, so the clamping and Change apply as for any
        // user edit.
        SetByUser(y, m, d);
    }
    if (OnCloseUp) OnCloseUp(this);
}
