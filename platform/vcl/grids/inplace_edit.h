#pragma once
// TInplaceEdit: the grid's own one-line editor, placed over the current cell while the grid is in
// editor mode. A plain edit: typed characters go in at the caret, Backspace/Delete/Left/Right/
// Home/End edit; Enter, Esc, Tab, Up, Down, Page Up/Down and F2 go back to the grid. Derived grids
// may replace it (CreateEditor).
#include "platform/vcl/custom_control.h"

class TCustomGrid;

class TInplaceEdit : public TCustomControl {
public:
    explicit TInplaceEdit(TComponent* AOwner);

    TCustomGrid* Grid() const { return grid_; }
    // Places the editor over a cell rectangle of its grid (client coordinates of the grid) and
    // shows it.
    void Move(const TRect& Loc);
    // The caret position (0 = before the first character).
    int GetSelStart() const { return caret_; }
    void SetSelStart(int Value);
    bool GetModified() const { return modified_; }
    void SetModified(bool Value) { modified_ = Value; }
    int MaxLength = 0;  // 0 = no limit

    // Takes the text of the current cell (the caret goes after the last character).
    void UpdateContents();

    void SetParent(TWinControl* AParent) override;

protected:
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void WndProc(TMessage& Message) override;

private:
    friend class TCustomGrid;
    void SendToGrid(WORD Key, TShiftState Shift);

    TCustomGrid* grid_ = nullptr;
    int caret_ = 0;
    bool modified_ = false;
};
