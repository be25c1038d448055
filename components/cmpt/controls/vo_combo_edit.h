#pragma once
// VO_combo_edit: a multi-line edit with a drop-down list. The embedded button (or F4, or every
// entry with AutoDropDown) opens a top-most window under the edit (above it when the desktop ends
// below) holding a VO_list_box whose items are word-wrapped and may have columns at the right;
// typing completes the text with the first item that starts with it (case-sensitive); the list
// follows the mouse, takes the arrow and page keys and the wheel from the edit, and closes on
// exit, Enter, an item click, a move of the edit or a click elsewhere. The application fills
// listBox (its Items, or virtual mode with OnGetData); the edit only reads its strings.
#include "components/cmpt/controls/vo_drop_down_window.h"
#include "components/cmpt/controls/vo_list_box.h"
#include "components/cmpt/controls/vo_multi_edit.h"

class VO_combo_edit : public VO_multi_edit {
public:
    explicit VO_combo_edit(TComponent* AOwner);
    ~VO_combo_edit() override;

    static int DefaultDropDownCount;  // 14
    static int DefaultMinDropWidth;   // 250

    // The most items whose heights size the list.
    int DropDownCount = DefaultDropDownCount;
    // The least width of the list.
    int MinDropWidth = DefaultMinDropWidth;
    // The list opens on every entry.
    bool AutoDropDown = false;
    // Typed text is completed from the list.
    bool AutoComplete = true;
    // In a grid, choosing an item ends the edit.
    bool ExitAfterCloseUp = false;
    // After the list is prepared, before it shows; after it was hidden.
    TNotifyEvent OnDropDown;
    TNotifyEvent OnDropUp;

    // The list (the application fills it) and the window that shows it; both belong to the edit.
    VO_list_box* const listBox;
    VO_drop_down_window* const dropDownWindow;

    bool get_dropped_down() const { return droppedDown_; }
    // Opens (nothing while the button is hidden) or closes the list.
    void setDroppedDown(bool open);
    TProperty<VO_combo_edit, bool, &VO_combo_edit::get_dropped_down, &VO_combo_edit::setDroppedDown> DroppedDown{this};
    void buttonOnClick(TObject* Sender);
    // The first item whose column 0 starts with text (exactly); -1 for none or an empty text.
    int findItem(const UnicodeString& text);
    // That item becomes the list's current one; false when there is none.
    bool SelectItem(const UnicodeString& text);
    // Below the edit, or above it when the list would pass the bottom of the desktop; as wide as the
    // edit and at least MinDropWidth.
    void setDropDownPosition();

    // ---- the list's events ----
    void listBoxOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void listBoxOnMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void listBoxOnMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void listBoxOnMeasureItem(TWinControl* Control, int Index, int& Height);
    void listBoxOnDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);

protected:
    void Change() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void DoEnter() override;
    void DoExit() override;
    void WndProc(TMessage& Message) override;

private:
    // The list's string of an item's column.
    UnicodeString item_text(int index, int col, TColor* color = nullptr) { return listBox->GetString(index, col, color); }
    // After a choice: the grid (ExitAfterCloseUp) or the edit takes the focus, and the list closes.
    void close_after_choice();
    // With ExitAfterCloseUp in a grid: the edit ends as by Enter (true).
    bool end_edit_in_grid();
    bool droppedDown_ = false;
    TPoint lastMouse_{-1, -1};
    WORD lastKey_ = 0;
    bool swallowReturn_ = false;
    // Set while a completion assigns the text (shared by all combo edits).
    static bool completing_;
};
