/*
 * Couples a multi-line edit to an owner-drawn list shown in a pop-up window. The constructor
 * routes the list's mouse, measure and draw events and the button's click back into this class.
 * setDroppedDown sizes the window through setDropDownPosition from the measured item heights, then
 * shows or hides it. The mouse and key handlers copy a chosen item's column-0 text into the edit.
 * Change completes typed text from the first matching item, reading lastKey_ as set by KeyDown.
 * WndProc feeds key-downs and the wheel to the list and closes it when the edit moves or a click
 * lands elsewhere.
 */
#include "components/cmpt/controls/vo_combo_edit.h"

#include <algorithm>

#include "components/cmpt/controls/cmpt_color_math.h"
#include "components/cmpt/controls/cmpt_gradient.h"
#include "components/cmpt/controls/sizeform.h"
#include "platform/graphics/draw_text.h"
#include "platform/vcl/screen.h"
#include "platform/win/virtual_keys.h"

// Read by each instance's member initialisers, so a change here affects only edits created
// afterwards.
int VO_combo_edit::DefaultDropDownCount = 14;
int VO_combo_edit::DefaultMinDropWidth = 250;
// One flag for all instances: Change sets it only around its own SetText, so the Change that this
// assignment raises falls through to the base.
bool VO_combo_edit::completing_ = false;

namespace {
// The drop-down's list never takes the focus: the edit keeps it while the list is worked by mouse.
class drop_down_list : public VO_list_box {
public:
    using VO_list_box::VO_list_box;
    bool CanFocus() override { return false; }
};

// The dotted separator lines between items and columns.
void dotted_line(TCanvas* c, int x1, int y1, int x2, int y2) {
    // The pen is set on every call and not restored afterwards.
    c->Pen->Style = psDot;
    c->Pen->Width = 1;
    c->Pen->Color = clBtnFace;
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
}
}  // namespace

VO_combo_edit::VO_combo_edit(TComponent* AOwner)
    : VO_multi_edit(AOwner), listBox(new drop_down_list(nullptr)), dropDownWindow(new VO_drop_down_window(this)) {
    // Stays hidden until setDroppedDown(true) calls Show, which also re-parents and aligns the
    // content on each opening.
    dropDownWindow->SetVisible(false);
    // The window frees the list with its children.
    listBox->SetParent(dropDownWindow);
    dropDownWindow->content = listBox;
    listBox->BorderStyle = bsSingle;
    listBox->SetCtl3D(false);
    // Variable owner-draw: each item's height comes from listBoxOnMeasureItem and its painting
    // from listBoxOnDrawItem, both wired below.
    listBox->Style = lbOwnerDrawVariable;
    listBox->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { listBoxOnMouseDown(s, b, sh, x, y); };
    listBox->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { listBoxOnMouseUp(s, b, sh, x, y); };
    listBox->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { listBoxOnMouseMove(s, sh, x, y); };
    listBox->OnMeasureItem = [this](TWinControl* c, int i, int& h) { listBoxOnMeasureItem(c, i, h); };
    listBox->OnDrawItem = [this](TWinControl* c, int i, TRect r, TOwnerDrawState st) { listBoxOnDrawItem(c, i, r, st); };
    // The button toggles the list; WndProc's CM_CANCELMODE branch spares the button so this click
    // is the only toggle.
    Button->OnClick = [this](TObject* s) { buttonOnClick(s); };
}

VO_combo_edit::~VO_combo_edit() {
    // Sets csDestroying before the window, and the list it parents, are deleted.
    Destroying();
    delete dropDownWindow;
}

// ---------------------------------------------------------------- the list

void VO_combo_edit::setDroppedDown(bool open) {
    // Returns before droppedDown_ changes, so while the button is hidden neither opening nor
    // closing does anything.
    if (!get_show_button()) return;
    droppedDown_ = open;
    if (open) {
        listBox->SetColor(GetColor());
        // Copied before positioning, so the item heights are measured with the edit's current
        // font.
        listBox->Font->Assign(Font);
        setDropDownPosition();
        // The first item starting with the text becomes current; an empty text or no match leaves
        // the previous index.
        SelectItem(getText());
        Screen->Cursor = crArrow;
        if (OnDropDown) OnDropDown(this);
        dropDownWindow->Show();
    } else {
        dropDownWindow->SetVisible(false);
        if (OnDropUp) OnDropUp(this);
    }
}

void VO_combo_edit::buttonOnClick(TObject*) { setDroppedDown(!droppedDown_); }

void VO_combo_edit::setDropDownPosition() {
    // One pixel left of the edit, on its bottom line. Height is 3 plus the first
    // min(DropDownCount, count) item heights: 14 items of 21 give 297, and an empty list gives 3.
    const TPoint anchor = ClientToScreen(TPoint(-1, GetHeight() - 1));
    const int n = std::min(DropDownCount, listBox->get_count());
    int height = 3;
    for (int i = 0; i < n; ++i) {
        int h = 0;
        listBoxOnMeasureItem(listBox, i, h);
        height += h;
    }
    const int bottom = Screen->MonitorFromPoint(anchor).BoundsRect.Bottom;
    // If anchor.Y + height passes the monitor's bottom, the window goes above the edit, ending at
    // its top.
    const int top = anchor.Y + height > bottom ? anchor.Y - GetHeight() - height : anchor.Y;
    // From the edit's width every time: the width never grows by itself.
    dropDownWindow->SetBounds(anchor.X, top, std::max(MinDropWidth, GetWidth()), height);
}

int VO_combo_edit::findItem(const UnicodeString& text) {
    if (text.empty()) return -1;
    const int n = listBox->get_count();
    for (int i = 0; i < n; ++i)
        if (item_text(i, 0).starts_with(text)) return i;
    return -1;
}

bool VO_combo_edit::SelectItem(const UnicodeString& text) {
    const int i = findItem(text);
    if (i < 0) return false;
    listBox->SetItemIndex(i);
    return true;
}

void VO_combo_edit::close_after_choice() {
    // Focus is set before closing; when the grid took the edit over, the edit is not refocused.
    if (!end_edit_in_grid() && GetVisible()) SetFocus();
    setDroppedDown(false);
}

bool VO_combo_edit::end_edit_in_grid() {
    if (!capability_.get_grid() || !ExitAfterCloseUp) return false;
    // As Enter ends an edit: the grid takes the focus and goes on.
    WORD enter = VK_RETURN;
    capability_.key_down(enter, TShiftState());
    return true;
}

void VO_combo_edit::listBoxOnMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    // True makes ItemAtPos return -1 below the last item, so such a press closes the list without
    // touching the text.
    const int i = listBox->ItemAtPos(TPoint(X, Y), true);
    if (i >= 0) {
        setText(item_text(i, 0));
        SelectAll();
    }
    close_after_choice();
}

void VO_combo_edit::listBoxOnMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    if (GetVisible()) SetFocus();
}

void VO_combo_edit::listBoxOnMouseMove(TObject*, TShiftState, int X, int Y) {
    // A move message at an unchanged point does not override an item chosen by keys.
    if (lastMouse_ == TPoint(X, Y)) return;
    lastMouse_ = TPoint(X, Y);
    const int i = listBox->ItemAtPos(TPoint(X, Y), true);
    if (i >= 0) listBox->SetItemIndex(i);
}

void VO_combo_edit::listBoxOnMeasureItem(TWinControl*, int Index, int& Height) {
    TCanvas* c = listBox->Canvas;
    c->Font->Assign(listBox->Font);
    // DT_CALCRECT shrinks or grows r to the wrapped text. In virtual mode one sample line gives
    // every item the same height; otherwise column 0 is measured in what the other columns leave.
    TRect r(0, 0, GetWidth() - 6, 1000);
    if (listBox->get_virtual()) {
        c->DrawText(u"My", r, DT_CALCRECT | DT_WORDBREAK);
    } else {
        for (int col = 1; col < listBox->get_col_count(); ++col) r.Right -= listBox->get_col_widths(col);
        c->DrawText(item_text(Index, 0), r, DT_CALCRECT | DT_WORDBREAK);
    }
    // 3 pixels above and below, matching the insets in listBoxOnDrawItem: two 13-pixel lines give
    // 32.
    Height = r.Height() + 6;
}

void VO_combo_edit::listBoxOnDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
    TCanvas* c = listBox->Canvas;
    TColor color = GetColor();
    // The item may replace the default colour through the pointer before the background is filled.
    const UnicodeString first = item_text(Index, 0, &color);
    if (State.Contains(odSelected)) {
        fillGradient(c->Handle, &Rect, lightenColor(clHighlight, -20), lightenColor(clHighlight, 20));
    } else {
        fillGradient(c->Handle, &Rect, lightenColor(color, -20), lightenColor(color, 20));
        dotted_line(c, Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom - 1);
    }
    TRect r(Rect.Left + 3, Rect.Top + 3, Rect.Right, Rect.Bottom - 3);
    c->SetBkMode(TRANSPARENT);
    c->Font->Assign(listBox->Font);
    if (State.Contains(odSelected)) c->Font->Color = clHighlightText;
    const unsigned flags = listBox->get_virtual() ? DT_END_ELLIPSIS : DT_WORDBREAK;
    // Columns are laid from the right, each taking its width off r.Right. With Right 247 and
    // widths 60 (col 1) and 40 (col 2), col 2 starts at 207, col 1 at 147, and column 0 gets
    // 3..147.
    for (int col = listBox->get_col_count() - 1; col >= 1; --col) {
        const int left = r.Right - listBox->get_col_widths(col);
        dotted_line(c, left, Rect.Top - 2 + 3, left, Rect.Bottom + 2 - 3);
        TRect cell(left + 3, r.Top, r.Right, r.Bottom);
        c->DrawText(item_text(Index, col, &color), cell, flags);
        r.Right = left;
    }
    c->DrawText(first, r, flags);
}

// ---------------------------------------------------------------- the edit

void VO_combo_edit::Change() {
    // Completion is skipped for deletions and Enter so that erasing is not undone, and when
    // lastKey_ is 0, which is so after a completion or for a change no key caused.
    const bool completes = AutoComplete && !completing_ && lastKey_ != 0 && lastKey_ != VK_DELETE &&
                           lastKey_ != VK_BACK && lastKey_ != VK_RETURN && !TextRef().empty();
    const int i = completes ? findItem(TextRef()) : -1;
    if (i < 0) {
        VO_multi_edit::Change();
        return;
    }
    const int n = static_cast<int>(TextRef().size());
    lastKey_ = 0;
    completing_ = true;
    SetText(item_text(i, 0));
    completing_ = false;
    // Typed "Ap" completed to "Apricot" gives n 2 and selects "ricot", so the next typed character
    // replaces the suggestion.
    SetSelStart(n);
    SetSelLength(static_cast<int>(TextRef().size()) - n);
    if (grid_editor_host* grid = capability_.get_grid(); grid && GetVisible()) grid->update_editor_row_height();
}

void VO_combo_edit::KeyDown(WORD& Key, TShiftState Shift) {
    // Recorded for Change, which the key may trigger afterwards.
    lastKey_ = Key;
    if (droppedDown_ && listBox->get_count() > 0) {
        if (Key == VK_RETURN) {
            if (!end_edit_in_grid()) SetFocus();
            setDroppedDown(false);
            Key = 0;
            // KeyPress drops only the very next '\r', then clears the flag.
            swallowReturn_ = true;  // the Enter that chose types no line break
            return;
        }
        // PageUp, PageDown, End and Home lie between VK_PRIOR and VK_HOME.
        if ((Key >= VK_PRIOR && Key <= VK_HOME) || Key == VK_UP || Key == VK_DOWN) {
            // The list has had the key (WndProc): the edit takes its item, all selected, and the key
            // goes no further (neither the caret nor a grid moves).
            if (listBox->GetItemIndex() >= 0) setText(item_text(listBox->GetItemIndex(), 0));
            SelectAll();
            // Calls the memo's KeyDown directly, skipping VO_multi_edit's handling of the key.
            TCustomMemo::KeyDown(Key, Shift);
            Key = 0;
            return;
        }
    }
    VO_multi_edit::KeyDown(Key, Shift);
}

void VO_combo_edit::KeyPress(char16_t& Key) {
    if (swallowReturn_ && Key == u'\r') Key = 0;
    swallowReturn_ = false;
    VO_multi_edit::KeyPress(Key);
}

void VO_combo_edit::DoEnter() {
    if (AutoDropDown) setDroppedDown(true);
    VO_multi_edit::DoEnter();
}

void VO_combo_edit::DoExit() {
    setDroppedDown(false);
    VO_multi_edit::DoExit();
}

void VO_combo_edit::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_MOUSEWHEEL:
        // The wheel scrolls the list, open or not, and never the text.
        listBox->Perform(WM_VSCROLL, GET_WHEEL_DELTA_WPARAM(Message.WParam) < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
        Message.Result = 1;
        return;
    // The list gets the key before the base, so KeyDown reads the index it has already moved; this
    // happens with the list closed too.
    case WM_KEYDOWN: listBox->Perform(WM_KEYDOWN, Message.WParam, Message.LParam); break;
    default: break;
    }
    VO_multi_edit::WndProc(Message);
    switch (Message.Msg) {
    case WM_SIZE:
        if (droppedDown_) setDropDownPosition();
        break;
    case WM_WINDOWPOSCHANGED:
        if (droppedDown_) setDroppedDown(false);
        break;
    case CM_CANCELMODE:
        // A press on the list keeps it; so does one on the edit's button, whose click toggles it
        // (closing here would have the click open it again).
        if (droppedDown_ && reinterpret_cast<TControl*>(Message.LParam) != listBox &&
            reinterpret_cast<TControl*>(Message.LParam) != Button) {
            setDroppedDown(false);
            SetFocus();
        }
        break;
    default:
        // Posted by the drop-down window when it is activated; the focus goes back to the edit.
        if (Message.Msg == VO_MSG_DROP_DOWN_ACTIVATED && GetVisible()) SetFocus();
        break;
    }
}
