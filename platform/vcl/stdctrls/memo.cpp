/*
 * A multi-line edit built on TCustomEdit's editing and layout. It adds vertical caret moves, Enter
 * and Tab input, and scrolling by lines (topLine_) and by pixels (scrollX_). Lines and the edit
 * text are mirrored both ways: a change to Lines reaches LinesChanged, which sets the text, and an
 * edit reaches Change, which refills Lines. syncing_ breaks the loop between the two. The scroll
 * bars are refreshed from the current layout on changes, on scrolls and on each paint.
 */
#include "platform/vcl/stdctrls/memo.h"

#include <algorithm>

#include "platform/win/window_api.h"

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), Lines(new TItemStrings), lines_(Lines) {
    SetBounds(GetLeft(), GetTop(), 185, 89);
    AutoSelect = false;
    leftMargin_ = 2;
    Lines->OnChange = [this](TObject*) { Lines->Notify(); };
    Lines->OnItemsChanged = [this] { LinesChanged(); };
}

TCustomMemo::~TCustomMemo() { Destroying(); }

TMemo::TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}

void TCustomMemo::LinesChanged() {
    if (syncing_) return;
    UnicodeString t = Lines->GetText();
    // A trailing CR LF is dropped, so lines that join to "a\r\nb\r\n" become the text "a\r\nb".
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, u"\r\n") == 0) t.resize(t.size() - 2);
    // While syncing_ is set, Change skips copying the text back into Lines.
    syncing_ = true;
    SetText(t);
    syncing_ = false;
}

void TCustomMemo::Change() {
    if (!syncing_) {
        syncing_ = true;
        // OnChange is detached while Lines is refilled, so a change that came from the text isn't
        // sent back as a Lines change. The old handler is restored afterwards.
        auto saved = Lines->OnChange;
        Lines->OnChange = nullptr;
        Lines->SetText(TextRef());
        Lines->OnChange = saved;
        syncing_ = false;
    }
    UpdateScrollBars();
    TCustomEdit::Change();
}

void TCustomMemo::SetWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    InvalidateLayout();
    // Toggling wrap in either direction resets the horizontal scroll to the left edge.
    scrollX_ = 0;
    UpdateScrollBars();
    Invalidate();
}

void TCustomMemo::SetScrollBars(TScrollStyle v) {
    scrollBars_ = v;
    ShowScrollBar(SB_VERT, v == ssVertical || v == ssBoth);
    ShowScrollBar(SB_HORZ, v == ssHorizontal || v == ssBoth);
    InvalidateLayout();
    UpdateScrollBars();
}

int TCustomMemo::VisibleLines() { return std::max(1, FormattingRect().Height() / LineHeight()); }

void TCustomMemo::UpdateScrollBars() {
    if (ScrollBarVisible(SB_VERT)) {
        int count = static_cast<int>(TCustomEdit::Lines().size());
        // The range runs from 0 to the last layout line, with one page of visible lines,
        // positioned at topLine_.
        SetScrollInfo(SB_VERT, 0, std::max(0, count - 1), VisibleLines(), topLine_);
    }
    if (ScrollBarVisible(SB_HORZ)) {
        // In pixels: the widest line against the width of the text area (each line measured once
        // until it changes).
        int widest = 0;
        const int count = static_cast<int>(TCustomEdit::Lines().size());
        for (int i = 0; i < count; ++i) widest = std::max(widest, LineWidth(i));
        // Example: a widest line of 500 pixels and a 200-pixel text area give a range of 0 to 500
        // and a page of 200.
        int page = std::max(1, FormattingRect().Width());
        SetScrollInfo(SB_HORZ, 0, std::max(0, widest), page, scrollX_);
    }
}

void TCustomMemo::ScrollXTo(int x) {
    // With those numbers, the largest offset is 500 - 200 + 1 = 301, where the end of the widest
    // line meets the right edge.
    int maxX = std::max(0, ScrollBarModel(SB_HORZ).Max - ScrollBarModel(SB_HORZ).PageSize + 1);
    scrollX_ = std::clamp(x, 0, maxX);
    UpdateScrollBars();
    Invalidate();
}

void TCustomMemo::ScrollTo(int line) {
    int count = static_cast<int>(TCustomEdit::Lines().size());
    // Keeps the last page full: 50 lines with 10 visible allow tops 0 to 40.
    topLine_ = std::clamp(line, 0, std::max(0, count - VisibleLines()));
    UpdateScrollBars();
    Invalidate();
}

void TCustomMemo::ScrollToCaret() {
    TCustomEdit::ScrollToCaret();
    UpdateScrollBars();
}

TPoint TCustomMemo::GetCaretPos() {
    int line = LineOf(caret_);
    // X is the offset from the line start and Y is the line index.
    return TPoint(caret_ - TCustomEdit::Lines()[static_cast<size_t>(line)].Start, line);
}

bool TCustomMemo::EditKey(WORD key, TShiftState shift) {
    const auto& lines = TCustomEdit::Lines();
    int line = LineOf(caret_);
    auto toLine = [&](int target) {
        // target is clamped to the existing lines, so moving past the first or last line lands on
        // this same line.
        target = std::clamp(target, 0, static_cast<int>(lines.size()) - 1);
        if (target == line) {
            // On the first line, Up and PageUp go to its start; on the last line, Down and
            // PageDown go to its end.
            MoveCaret(key == VK_UP || key == VK_PRIOR ? lines[static_cast<size_t>(target)].Start : lines[static_cast<size_t>(target)].End, shift);
            return;
        }
        TPoint p = CaretPoint(caret_);
        int lh = LineHeight();
        // Aims at the middle of the target line's row, straight above or below the caret.
        int pos = PositionAt(TPoint(p.X, p.Y + (target - line) * lh + lh / 2));
        // PositionAt works on the shown lines; outside them pick by the line's own range.
        if (LineOf(pos) != target) pos = std::min(lines[static_cast<size_t>(target)].End, lines[static_cast<size_t>(target)].Start + (caret_ - lines[static_cast<size_t>(line)].Start));
        MoveCaret(pos, shift);
    };
    switch (key) {
    case VK_UP: toLine(line - 1); return true;
    case VK_DOWN: toLine(line + 1); return true;
    case VK_PRIOR: toLine(line - VisibleLines()); return true;
    case VK_NEXT: toLine(line + VisibleLines()); return true;
    default: return TCustomEdit::EditKey(key, shift);
    }
}

bool TCustomMemo::EditChar(char16_t ch) {
    // CR and LF both insert CR LF. CR is refused without WantReturns, while LF, as Ctrl+Enter
    // types it, is still accepted. In read-only mode both are swallowed.
    if (ch == 13 || ch == 10) {
        if (ch == 13 && !WantReturns) return false;
        if (GetReadOnly()) return true;
        ReplaceSelection(u"\r\n", true);
        return true;
    }
    if (ch == 9) {
        if (!WantTabs) return false;
        ReplaceSelection(u"\t", true);
        return true;
    }
    return TCustomEdit::EditChar(ch);
}

void TCustomMemo::DefaultHandler(TMessage& m) {
    switch (m.Msg) {
    case WM_GETDLGCODE:
        m.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        // Also asks for all keys when Enter adds lines, so the dialog doesn't treat Enter as its
        // default button.
        if (WantReturns) m.Result |= DLGC_WANTALLKEYS;
        if (WantTabs) m.Result |= DLGC_WANTTAB;
        return;
    case WM_VSCROLL: {
        WORD code = LOWORD(static_cast<std::uintptr_t>(m.WParam));
        int pos = ScrollTrackPos(SB_VERT, m.WParam);
        switch (code) {
        case SB_LINEUP: ScrollTo(topLine_ - 1); break;
        case SB_LINEDOWN: ScrollTo(topLine_ + 1); break;
        case SB_PAGEUP: ScrollTo(topLine_ - VisibleLines()); break;
        case SB_PAGEDOWN: ScrollTo(topLine_ + VisibleLines()); break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: ScrollTo(pos); break;
        case SB_TOP: ScrollTo(0); break;
        // A large line number that ScrollTo clamps to the last full page.
        case SB_BOTTOM: ScrollTo(1 << 30); break;
        default: break;
        }
        return;
    }
    case WM_HSCROLL: {
        WORD code = LOWORD(static_cast<std::uintptr_t>(m.WParam));
        int pos = ScrollTrackPos(SB_HORZ, m.WParam);
        int page = std::max(1, FormattingRect().Width());
        switch (code) {
        // Line steps are 8 pixels; page steps are the width of the text area.
        case SB_LINELEFT: ScrollXTo(scrollX_ - 8); break;
        case SB_LINERIGHT: ScrollXTo(scrollX_ + 8); break;
        case SB_PAGELEFT: ScrollXTo(scrollX_ - page); break;
        case SB_PAGERIGHT: ScrollXTo(scrollX_ + page); break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: ScrollXTo(pos); break;
        default: break;
        }
        return;
    }
    default: TCustomEdit::DefaultHandler(m); return;
    }
}

bool TCustomMemo::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TCustomEdit::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // Scrolls three lines per 120 units; a negative delta scrolls down.
    ScrollTo(topLine_ - WheelDelta / 120 * 3);
    return true;
}

void TCustomMemo::Paint() {
    // The bars are refreshed before each paint, so their ranges follow layout changes made
    // elsewhere.
    UpdateScrollBars();
    TCustomEdit::Paint();
}
