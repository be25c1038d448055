#pragma once
// TCustomEdit / TEdit: the single-line text box, and the editing engine the memo shares. It keeps
// the text, the caret and the selection (anchor and caret), and does what people expect of a text
// box: typing (inserting, or overwriting after Insert), Backspace/Delete, Home/End, Ctrl+Left/Right
// by words, Shift to extend the selection, selection by mouse (drag, double click for a word),
// Ctrl+A/C/X/V/Z through the clipboard, one level of undo, MaxLength, ReadOnly, PasswordChar,
// CharCase, AutoSelect on entry, HideSelection, and the usual context menu. OnChange fires after
// every change of the text, typed or set by code.
//
// A key costs what it changed and what shows, however long the text: the text is edited in place,
// undo keeps only what the last change removed, the line layout is redone from the changed line
// only, each line keeps its x-offsets piece by piece (TLineMeasure), painting draws only the pieces
// of a line that reach the area being painted, and typing repaints from the change to the right
// end of what shows (to the bottom when lines moved).
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/graphics/line_measure.h"
#include "platform/vcl/framed_control.h"
#include "platform/vcl/stdctrls/std_types.h"

class TPopupMenu;

class TCustomEdit : public TFramedControl {
public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    void SetText(UnicodeString v) override;

    // ---- selection (0-based character positions) ----
    int GetSelStart() const;
    void SetSelStart(int v);
    int GetSelLength() const;
    void SetSelLength(int v);
    UnicodeString GetSelText() const;
    void SetSelText(UnicodeString v);
    void SelectAll();
    void ClearSelection();
    // The caret's position (the moving end of the selection).
    int CaretPos() const { return caret_; }

    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();
    bool CanUndo() const { return undo_.has; }
    void ClearUndo() { undo_.has = false; }
    void Clear() { SetText(UnicodeString()); }

    // ---- settings ----
    int GetMaxLength() const { return maxLength_; }
    void SetMaxLength(int v) { maxLength_ = v < 0 ? 0 : v; }
    bool GetReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; Invalidate(); }
    char16_t GetPasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char16_t v);
    TEditCharCase GetCharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase v);
    bool GetModified() const { return modified_; }
    void SetModified(bool v) { modified_ = v; }
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TAlignment v) { alignment_ = v; Invalidate(); }
    bool GetOverwrite() const { return overwrite_; }
    void SetOverwrite(bool v) { overwrite_ = v; }

    TProperty<TCustomEdit, int, &TCustomEdit::GetSelStart, &TCustomEdit::SetSelStart> SelStart{this};
    TProperty<TCustomEdit, int, &TCustomEdit::GetSelLength, &TCustomEdit::SetSelLength> SelLength{this};
    TProperty<TCustomEdit, UnicodeString, &TCustomEdit::GetSelText, &TCustomEdit::SetSelText> SelText{this};
    TProperty<TCustomEdit, int, &TCustomEdit::GetMaxLength, &TCustomEdit::SetMaxLength> MaxLength{this};
    TProperty<TCustomEdit, bool, &TCustomEdit::GetReadOnly, &TCustomEdit::SetReadOnly> ReadOnly{this};
    TProperty<TCustomEdit, char16_t, &TCustomEdit::GetPasswordChar, &TCustomEdit::SetPasswordChar> PasswordChar{this};
    TProperty<TCustomEdit, TEditCharCase, &TCustomEdit::GetCharCase, &TCustomEdit::SetCharCase> CharCase{this};
    TProperty<TCustomEdit, bool, &TCustomEdit::GetModified, &TCustomEdit::SetModified> Modified{this};
    TProperty<TCustomEdit, TAlignment, &TCustomEdit::GetAlignment, &TCustomEdit::SetAlignment> Alignment{this};
    // Typing replaces the character after the caret (toggled by the Insert key).
    TProperty<TCustomEdit, bool, &TCustomEdit::GetOverwrite, &TCustomEdit::SetOverwrite> Overwrite{this};

    bool AutoSelect = true;
    bool HideSelection = true;
    // Only digits can be typed.
    bool NumbersOnly = false;
    TNotifyEvent OnChange;

    // The text area inside the client (EM_GETRECT); the margins are set with EM_SETMARGINS.
    TRect FormattingRect() const;
    // The character position nearest to a client point.
    int PositionAt(TPoint p);
    // The client point of a character position's caret (top of its line).
    TPoint CaretPoint(int pos);

protected:
    virtual void Change();
    void Paint() override;
    void DefaultHandler(TMessage& Message) override;
    void DoEnter() override;
    void DoExit() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void WMContextMenu(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void WMSize(TMessage& Message) override;

    // ---- what the memo changes ----
    virtual bool MultiLine() const { return false; }
    virtual bool WrapLines() const { return false; }
    // Turns typed or pasted text into what the control keeps (single line: first line only).
    virtual UnicodeString FilterInput(const UnicodeString& s) const;
    // Keys the control itself handles (arrows, Home/End, Delete...); true when handled.
    virtual bool EditKey(WORD key, TShiftState shift);
    // Typed characters (WM_CHAR); true when handled.
    virtual bool EditChar(char16_t ch);
    // After a change of the text or the caret: scroll so the caret is visible.
    virtual void ScrollToCaret();
    virtual void TextChangedByEditing() {}

    // One visual line: [Start, End) in the text; Next is where the following line starts.
    struct TLine {
        int Start = 0, End = 0;
    };
    const std::vector<TLine>& Lines() const;
    int LineOf(int pos) const;
    int LineHeight();
    int CharX(int pos);  // the x of a position within its line (text coordinates)
    int LineWidth(int line);
    void InvalidateLayout() { layoutValid_ = false; }

    // Replaces the selection with s as typing does (MaxLength, ReadOnly, CharCase, undo).
    bool ReplaceSelection(const UnicodeString& s, bool byUser);
    void SetCaret(int pos, bool extend);
    void MoveCaret(int pos, TShiftState shift) { SetCaret(pos, shift.Contains(ssShift)); }
    int WordLeft(int pos) const;
    int WordRight(int pos) const;
    // The text as shown (PasswordChar in place of every character), without a copy.
    std::u16string_view ShownText() const;
    void DrawLineText(TCanvas* c, int line, int x, int y);

    int anchor_ = 0;
    int caret_ = 0;
    // Text changes that should not reach Change() (a combo box's changes made by code).
    bool suppressChange_ = false;
    int scrollX_ = 0;
    int topLine_ = 0;
    int leftMargin_ = 1;
    int rightMargin_ = 1;
    bool customRect_ = false;
    TRect rect_;

private:
    void StoreText(UnicodeString v);
    // Replaces removed units at start with s in place, as typing does: the layout follows from the
    // changed line on, then Change().
    void EditText(int start, int removed, std::u16string_view s);
    void LayoutEdited(int start, int removed, int inserted, bool lineBreaks);
    // The line holding pos: the last one starting at or before it.
    static int LineIndex(const std::vector<TLine>& lines, int pos);
    // Lays the text out from position start (a line's start) onto lines_; resync, when given, is
    // asked at each new line's start whether the old layout goes on from there (and appends it).
    void LayOutFrom(int start, const std::function<bool(int)>& resync) const;
    // After an edit at start: repaints from there to the right end of what shows, or from the first
    // line that moved to the bottom; everything when the view scrolled.
    void InvalidateEdit(int start, int oldScrollX, int oldTopLine);
    TLineMeasure::TMeasure Measure();
    // Puts the edit's face (name, size, style) on the canvas for measuring. The canvas keeps its
    // text colour: measuring happens between painting's choice of a colour and its drawing (the
    // selected range's highlight text, a disabled edit's gray).
    void TakeFontFace() const;
    // Draws units [from, to) of a line whose start is at x, piece by piece, only the pieces that
    // reach the area being painted.
    void DrawPieces(TCanvas* c, int line, int x, int y, int from, int to);
    void ShowStandardMenu(TPoint screen);
    int maxLength_ = 0;
    bool readOnly_ = false;
    char16_t passwordChar_ = 0;
    TEditCharCase charCase_ = ecNormal;
    bool modified_ = false;
    TAlignment alignment_ = taLeftJustify;
    bool overwrite_ = false;
    bool selecting_ = false;
    bool editing_ = false;
    // One level of undo: at start, the change put inserted units in place of removed.
    struct {
        bool has = false;
        int start = 0;
        UnicodeString removed;
        int inserted = 0;
        int anchor = 0, caret = 0;
    } undo_;
    mutable std::vector<TLine> lines_;
    mutable std::vector<TLineMeasure> measures_;  // one per line
    mutable bool layoutValid_ = false;
    mutable int layoutWidth_ = -1;
    mutable UnicodeString passwordText_;
    // The lines the last edit changed: from editedLine_, that line alone or all below it.
    int editedLine_ = 0;
    bool editedOneLine_ = false;
    std::unique_ptr<TPopupMenu> standardMenu_;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner);
};
