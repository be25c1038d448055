#pragma once
// TCustomMemo / TMemo: the multi-line text box. It edits like the single-line edit and adds lines
// (Lines, kept in step with Text; lines are joined by CR LF), Up/Down/PageUp/PageDown, Enter for
// a new line (WantReturns, or Ctrl+Enter), Tab typed as a character (WantTabs), word wrapping
// (WordWrap) and the standard scroll bars (ScrollBars), the wheel scrolling three lines.
#include <memory>

#include "platform/vcl/stdctrls/edit.h"

class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    TItemStrings* const Lines;
    bool GetWordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    TScrollStyle GetScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle v);
    TProperty<TCustomMemo, bool, &TCustomMemo::GetWordWrap, &TCustomMemo::SetWordWrap> WordWrap{this};
    TProperty<TCustomMemo, TScrollStyle, &TCustomMemo::GetScrollBars, &TCustomMemo::SetScrollBars> ScrollBars{this};
    bool WantReturns = true;
    bool WantTabs = false;
    // The first line shown (0-based) and how far the text is scrolled to the left (pixels).
    int TopLine() const { return topLine_; }
    int ScrollX() const { return scrollX_; }
    // The line and column of the caret.
    TPoint GetCaretPos();

protected:
    bool MultiLine() const override { return true; }
    bool WrapLines() const override { return wordWrap_; }
    UnicodeString FilterInput(const UnicodeString& s) const override { return s; }
    bool EditKey(WORD key, TShiftState shift) override;
    bool EditChar(char16_t ch) override;
    void ScrollToCaret() override;
    void Change() override;
    void DefaultHandler(TMessage& Message) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void Paint() override;

private:
    void LinesChanged();
    void UpdateScrollBars();
    void ScrollTo(int line);
    void ScrollXTo(int x);
    int VisibleLines();
    std::unique_ptr<TItemStrings> lines_;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNone;
    bool syncing_ = false;
};

class TMemo : public TCustomMemo {
public:
    explicit TMemo(TComponent* AOwner);
};
