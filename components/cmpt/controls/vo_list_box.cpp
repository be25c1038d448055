/*
 * Extends the framework list box. Update picks the font and background pair by focus and runs
 * again on enter and exit. CreateParams and set_virtual switch the window between storing strings
 * and a no-data owner-drawn list whose count is kept in count_ and sent again after each window
 * creation. In virtual mode WndProc answers text messages from OnGetData after first reporting any
 * top-index change, and DrawItem paints the columns from right to left.
 */
#include "components/cmpt/controls/vo_list_box.h"

#include <algorithm>

#include "components/cmpt/controls/tab_walk.h"
#include "platform/graphics/draw_text.h"
#include "platform/win/window_api.h"

// Shared by every list box, so a change already seen by one is not reported again by another with
// the same top index.
int VO_list_box::lastTopIndex = 0;
bool VO_list_box::topIndexBusy = false;

namespace {
constexpr unsigned kItemText = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
}

VO_list_box::VO_list_box(TComponent* AOwner) : TListBox(AOwner) {}

VO_list_box::~VO_list_box() = default;

// ---------------------------------------------------------------- colours and keys

void VO_list_box::set_color(int index, TColor color) {
    colors_[static_cast<size_t>(index)] = color;
    Update();
}

// When focused it uses colours 2 and 3, otherwise 0 and 1; each one is set only when it differs.
void VO_list_box::Update() {
    const bool active = Focused();
    const TColor font = colors_[active ? 2 : 0], back = colors_[active ? 3 : 1];
    if (Font->Color.Get() != font) Font->Color = font;
    if (GetColor() != back) SetColor(back);
    TListBox::Update();
}

void VO_list_box::DoEnter() {
    Update();
    TListBox::DoEnter();
}

void VO_list_box::DoExit() {
    Update();
    TListBox::DoExit();
}

void VO_list_box::KeyPress(char16_t& Key) {
    TListBox::KeyPress(Key);
    // The base handler runs first and may clear Key, in which case focus stays.
    if (Key == u'\r') select_next();
}

void VO_list_box::select_next() { select_next_control(this); }

// ---------------------------------------------------------------- virtual mode

void VO_list_box::CreateParams(TCreateParams& Params) {
    TListBox::CreateParams(Params);
    if (virtual_) {
        Params.Style |= LBS_NODATA | LBS_OWNERDRAWVARIABLE | LBS_OWNERDRAWFIXED;
        Params.Style &= ~(LBS_HASSTRINGS | LBS_SORT);
    } else {
        Params.Style |= LBS_HASSTRINGS;
        Params.Style &= ~LBS_NODATA;
    }
}

void VO_list_box::CreateWnd() {
    TListBox::CreateWnd();
    // A new window has no items, so the count of a virtual list is sent again.
    set_count(count_);
}

void VO_list_box::set_virtual(bool value) {
    if (value == virtual_) return;
    virtual_ = value;
    // The list's own style follows: measured items stay measured (and hold no strings either way).
    if (!virtual_) SetStyle(GetStyle() == lbVirtualOwnerDraw || GetStyle() == lbVirtual ? lbStandard : GetStyle());
    else if (GetStyle() != lbOwnerDrawVariable) SetStyle(lbVirtualOwnerDraw);
    // While the component is loading, CreateWnd sends the count later.
    if (ComponentState.Contains(csReading)) return;
    RecreateWnd();
    set_count(count_);
}

void VO_list_box::set_count(int count) {
    // Negative counts become 0; the window is told only in virtual mode and outside loading.
    count_ = std::max(0, count);
    if (virtual_ && !ComponentState.Contains(csReading)) Perform(LB_SETCOUNT, static_cast<WPARAM>(count_), 0);
}

int VO_list_box::get_count() const { return virtual_ ? count_ : Items->Count(); }

void VO_list_box::ResetContent() {
    if (!virtual_) Perform(LB_RESETCONTENT, 0, 0);
}

UnicodeString VO_list_box::GetString(int index, int col, TColor* color) {
    UnicodeString data;
    if (virtual_) {
        if (OnGetData) OnGetData(this, index, col, data, color);
    } else if (index >= 0 && index < Items->Count()) {
        data = Items->Strings(index);
    }
    return data;
}

void VO_list_box::check_top_index() {
    const int current = GetTopIndex();
    if (current == lastTopIndex) return;
    struct busy_scope {
        busy_scope() { topIndexBusy = true; }
        ~busy_scope() { topIndexBusy = false; }
    } busy;
    const int old = lastTopIndex;
    // lastTopIndex is updated before the handler runs, so a text request made from inside the
    // handler sees no change, and topIndexBusy makes it answer LB_ERR.
    lastTopIndex = current;
    if (OnTopIndexChanged) OnTopIndexChanged(this, old, current);
}

// Example: LB_GETTEXTLEN for item 5 calls OnGetData and keeps the text; LB_GETTEXT for item 5
// copies the kept text, then WndProc resets messageIndex_, so the next request fetches again.
const UnicodeString& VO_list_box::message_text(int index) {
    // LB_GETTEXT after LB_GETTEXTLEN of the same item copies the text whose length was reported.
    if (index != messageIndex_) {
        messageText_.clear();
        OnGetData(this, index, 0, messageText_, nullptr);
    }
    messageIndex_ = index;
    return messageText_;
}

void VO_list_box::WndProc(TMessage& Message) {
    const UINT msg = Message.Msg;
    if ((msg == LB_GETTEXT || msg == LB_GETTEXTLEN) && virtual_ && OnGetData) {
        Message.Result = LB_ERR;
        check_top_index();
        if (topIndexBusy) return;
        const int index = static_cast<int>(Message.WParam);
        const UnicodeString& text = message_text(index);
        if (msg == LB_GETTEXT) {
            if (Message.LParam)
                std::copy(text.c_str(), text.c_str() + text.size() + 1, reinterpret_cast<char16_t*>(Message.LParam));
            messageIndex_ = -1;
        }
        // The length is in UTF-16 units and does not count the terminator.
        Message.Result = static_cast<LRESULT>(text.size());
        return;
    }
    if (msg == CN_DRAWITEM && virtual_) check_top_index();
    TListBox::WndProc(Message);
}

// ---------------------------------------------------------------- columns

void VO_list_box::set_col_count(int count) {
    colCount_ = std::max(1, count);
    // Existing widths are kept when the count changes.
    colWidths_.resize(static_cast<size_t>(colCount_), 50);
    Invalidate();
}

void VO_list_box::set_col_widths(int index, int width) {
    if (index < 0 || index >= colCount_) return;
    colWidths_[static_cast<size_t>(index)] = width;
    Invalidate();
}

int VO_list_box::get_col_widths(int index) const {
    return index >= 0 && index < colCount_ ? colWidths_[static_cast<size_t>(index)] : 0;
}

void VO_list_box::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    if (OnDrawItem && OwnerDraw()) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    Canvas->FillRect(Rect);
    if (Index < 0) return;
    const TColor plain = Canvas->Font->Color.Get();
    Canvas->Brush->Style = bsClear;
    TRect rest = Rect;
    // Columns run right to left: with Rect 0 to 300 and widths 50, 80 and 60, column 2 gets
    // 240–300, column 1 gets 180–240 and column 0 takes the rest, 0–180, so its own width is never
    // used.
    for (int col = colCount_ - 1; col >= 0; --col) {
        TRect r = rest;
        // std::max stops a column from starting left of the space that is still free.
        if (col > 0) r.Left = std::max(rest.Left, rest.Right - colWidths_[static_cast<size_t>(col)]);
        TColor color = plain;
        UnicodeString text = GetString(Index, col, &color);
        // Selected rows ignore the item's colour and keep the canvas font colour.
        Canvas->Font->Color = State.Contains(odSelected) ? plain : color;
        TRect tr = r;
        tr.Left += col > 0 ? 3 : 2;
        Canvas->DrawText(text, tr, kItemText);
        rest.Right = r.Left;
    }
    Canvas->Font->Color = plain;
    Canvas->Brush->Style = bsSolid;
}
