#pragma once
// VO_multi_edit: the library's memo-based edit. It has the single-line edits' state colours, flat
// frame, embedded button, overwrite typing, Esc giving back the text of entry, refusable exit and
// grid capability, and adds: FlushReturns (line breaks read and written as spaces),
// ArrowGoToNextCtrl (Up and Down end an edit in a grid; without it Ctrl+Up and Ctrl+Down do, and
// the plain arrows move the caret), and a grid row that grows and shrinks with the text typed.
// Enter types a line break while WantReturns is on; otherwise it ends an edit in a grid or moves
// to the next control (Ctrl+Enter still types one).
#include "components/cmpt/controls/vo_edit_core.h"
#include "platform/vcl/stdctrls/memo.h"

class VO_multi_edit : public vo_edit_core<TCustomMemo> {
public:
    explicit VO_multi_edit(TComponent* AOwner);

    // In a grid, Up and Down end the edit without Ctrl (with Ctrl when false).
    bool ArrowGoToNextCtrl = false;

    bool get_flush_ret() const { return flushReturns_; }
    void set_flush_ret(bool value);
    TProperty<VO_multi_edit, bool, &VO_multi_edit::get_flush_ret, &VO_multi_edit::set_flush_ret> FlushReturns{this};
    // The text, with line breaks as single spaces while FlushReturns is on.
    UnicodeString getText() const;
    void setText(UnicodeString text);
    TProperty<VO_multi_edit, UnicodeString, &VO_multi_edit::getText, &VO_multi_edit::setText> Text{this};

    void save_contents() override { savedText_ = getText(); }
    void return_contents() override { setText(savedText_); }
    // Every run of carriage returns and line feeds becomes one space; leading white space goes.
    static void flush_return(UnicodeString& text);
    void SetEditRect() override;
    void Update() override;

    grid_editor_kind editor_kind() const override { return grid_editor_kind::multi_edit; }
    UnicodeString editor_text() const override { return getText(); }

protected:
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void Change() override;
    void WMGetDlgCode(TMessage& Message) override;

private:
    // The exit as the edit decided it (the grid is told, or the focus stays).
    void finish_exit(bool allow);
    bool entered_ = false;
    bool flushReturns_ = false;
    UnicodeString savedText_;
};
