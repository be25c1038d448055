/*
 * Implements a combo box as an edit control with a popup list window. TCustomComboBox keeps the
 * items, the chosen index and the open state. On first opening it creates a TComboListBox, which
 * reads each row's text by index through OnData and hands drawing and measuring back to the combo
 * box's DrawItem and MeasureItem. While open, the list holds the mouse and ends through CloseUp,
 * which can turn the list's row into the choice. Keys, typed letters and the wheel reach a choice
 * through ChooseByUser, which fires OnClick and OnSelect, while text set by code goes through
 * SetFieldText and tells nothing.
 */
#include "platform/vcl/stdctrls/combo_box.h"

#include <algorithm>

#include "platform/graphics/draw_text.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/control_canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/stdctrls/drop_down.h"
#include "platform/vcl/stdctrls/std_draw.h"
#include "platform/win/window_api.h"

namespace {
// Width of the drop button at the field's right edge; the constructor reserves it plus 2 as the
// edit's right margin, and FieldRect and ButtonRect split the client area at it.
constexpr int kButtonWidth = 17;
// Case-insensitive prefix test done by upper-casing both sides; an empty prefix always matches,
// and a string shorter than the prefix never does.
bool StartsWithNoCase(const UnicodeString& s, const UnicodeString& prefix) {
    return s.size() >= prefix.size() && UpperCase(s.substr(0, prefix.size())) == UpperCase(prefix);
}
// Whether a control is its form's focused control: from its entry to its exit, also while another
// window of the program is the active one (the keyboard focus is there then, but comes back to
// the control when its window is activated again).
bool HoldsFormFocus(TWinControl* c) {
    const TCustomForm* form = GetParentForm(c);
    // Without a parent form it falls back to the control's own focus.
    return form ? form->FocusedControl() == c : c->Focused();
}
}  // namespace

// ---------------------------------------------------------------- TComboListBox

TComboListBox::TComboListBox(TCustomComboBox* Combo) : TCustomListBox(nullptr), combo_(Combo) {
    // The list starts hidden and out of the tab order; DropDownList shows it.
    SetVisible(false);
    BorderStyle = bsSingle;
    SetCtl3D(false);
    TabStop = false;
    HotTrack = true;
    // Virtual owner-draw: the list keeps no strings of its own, only a count set with LB_SETCOUNT,
    // and asks OnData for each row's text.
    Style = lbVirtualOwnerDraw;
    OnData = [this](TWinControl*, int Index, UnicodeString& Data) {
        // An index outside the combo's current items leaves Data as it came, so a count that lags
        // behind Items cannot read past the end.
        if (Index >= 0 && Index < combo_->Items->Count()) Data = combo_->Items->Strings(Index);
    };
}

void TComboListBox::CreateParams(TCreateParams& Params) {
    TCustomListBox::CreateParams(Params);
    // A top-level popup with no parent window, so it can reach outside the form; topmost and
    // tool-window keep it above other windows and off the taskbar.
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    Params.WndParent = nullptr;
    Params.WindowClass.style |= CS_DROPSHADOW;
    Params.WinClassName = u"ComboLBox";
    Params.WindowClass.lpszClassName = Params.WinClassName;
}

void TComboListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    // The combo box draws its items with its own Canvas, here bound to the list's window.
    auto* cc = static_cast<TControlCanvas*>(combo_->Canvas);
    TPaintScope scope(cc, CanvasTarget(false));
    cc->Font->Assign(combo_->Font);
    // Carries over the font and brush colours the list's own Canvas holds for this row, so the
    // combo's DrawItem draws with the list's state colours.
    cc->Font->Color = Canvas->Font->Color.Get();
    cc->Brush->Style = bsSolid;
    cc->Brush->Color = Canvas->Brush->Color.Get();
    // drawCanvas_ makes ItemCanvas return this canvas while the combo draws, and it is cleared
    // right after so later drawing uses the control's own Canvas.
    combo_->drawCanvas_ = cc;
    combo_->DrawItem(Index, Rect, State);
    combo_->drawCanvas_ = nullptr;
}

// Row heights come from the combo box's MeasureItem, so OnMeasureItem decides them for the list
// too.
void TComboListBox::MeasureItem(int Index, int& Height) { combo_->MeasureItem(Index, Height); }

void TComboListBox::WndProc(TMessage& m) {
    UINT msg = m.Msg;
    // Only mouse messages while the combo is open take this path; the wheel goes the normal way.
    if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL && combo_->droppedDown_) {
        // A press that PressOutsidePopup reports closes the list without a choice and is not
        // passed on.
        if (PressOutsidePopup(this, m)) {
            combo_->CloseUp(false);
            return;
        }
        TPoint p(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
        if (msg == WM_LBUTTONUP && GetClientRect().Contains(p)) {
            // The row under the release is read before the base handler runs; a release over no
            // row (i is -1) leaves the list open.
            int i = ItemAtPos(p, true);
            TCustomListBox::WndProc(m);
            if (i >= 0) {
                SetItemIndex(i);
                combo_->CloseUp(true);
            }
            return;
        }
        TCustomListBox::WndProc(m);
        // The scroll bar lets the mouse go when it is done: the open list takes it back.
        if (combo_->droppedDown_ && !GetMouseCapture()) SetMouseCapture(true);
        return;
    }
    TCustomListBox::WndProc(m);
}

// ---------------------------------------------------------------- TCustomComboBox

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TCustomEdit(AOwner), Items(new TItemStrings), items_(Items) {
    // Keeps the edit's text clear of the drop button: 17 + 2 = 19 pixels on the right.
    rightMargin_ = kButtonWidth + 2;
    leftMargin_ = 2;
    Items->OnChange = [this](TObject*) { Items->Notify(); };
    Items->OnItemsChanged = [this] { ItemsChanged(); };
    Canvas->Font->Assign(Font);
    // Item height is the font's "Mg" height, at least 13: a text height of 16 gives items of 16, a
    // field of 18 and a control 24 high (field + 6) and 145 wide.
    itemHeight_ = measuredItemHeight_ = std::max(13, Canvas->TextHeight(u"Mg"));
    fieldHeight_ = itemHeight_ + 2;
    TCustomEdit::SetBounds(GetLeft(), GetTop(), 145, fieldHeight_ + 6);
}

TCustomComboBox::~TCustomComboBox() {
    // Destroying() comes first; the list then gives up the mouse before it is destroyed, so no
    // capture stays with a window that goes away.
    Destroying();
    if (list_ && list_->GetMouseCapture()) list_->SetMouseCapture(false);
    list_.reset();
}

TComboBox::TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}

void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // The field's height sets the control's (as the window system keeps combo boxes).
    if (style_ != csSimple) AHeight = fieldHeight_ + 6;
    TCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// Reapplies the current bounds so SetBounds recomputes the height after fieldHeight_ or the style
// changed.
void TCustomComboBox::Reheight() { SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight()); }

void TCustomComboBox::CMFontChanged(TMessage& m) {
    TCustomEdit::CMFontChanged(m);
    Canvas->Font->Assign(Font);
    // Only a font whose letters measure otherwise sizes the items again: a change of its colour
    // keeps an item height the owner set.
    const int measured = std::max(13, Canvas->TextHeight(u"Mg"));
    if (measured == measuredItemHeight_) return;
    measuredItemHeight_ = measured;
    itemHeight_ = measured;
    // A field height set through CB_SETITEMHEIGHT stays; otherwise the field follows the items: a
    // measured 20 gives a field of 22 and a control 28 high.
    if (!fieldHeightSet_) fieldHeight_ = itemHeight_ + 2;
    Reheight();
}

void TCustomComboBox::SetStyle(TComboBoxStyle v) {
    style_ = v;
    // The list-only styles show the chosen item's text, or nothing when none is chosen, since
    // their field cannot be typed into.
    if (!Editable()) SetFieldText(itemIndex_ >= 0 ? Items->Strings(itemIndex_) : UnicodeString());
    Reheight();
    Invalidate();
}

void TCustomComboBox::SetItemHeight(int v) {
    // Zero or negative heights are ignored; the field height is not touched here.
    if (v <= 0) return;
    itemHeight_ = v;
    if (list_) list_->SetItemHeight(v);
}

bool TCustomComboBox::OwnerDrawList() {
    if (style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable) return true;
    TCreateParams p;
    CreateParams(p);
    // Besides the owner-draw styles, a CBS_OWNERDRAW flag in the params CreateParams fills also
    // counts, so a descendant that sets it there gets owner drawing.
    return (p.Style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

bool TCustomComboBox::VariableHeight() {
    if (style_ == csOwnerDrawVariable) return true;
    TCreateParams p;
    CreateParams(p);
    return (p.Style & CBS_OWNERDRAWVARIABLE) != 0;
}

void TCustomComboBox::ItemsChanged() {
    // An index left past the end by removals becomes -1 (nothing chosen).
    if (itemIndex_ >= Items->Count()) itemIndex_ = -1;
    if (list_) list_->Perform(LB_SETCOUNT, static_cast<WPARAM>(Items->Count()));
    if (!Editable()) SetFieldText(itemIndex_ >= 0 ? Items->Strings(itemIndex_) : UnicodeString());
    Invalidate();
}

void TCustomComboBox::SetFieldText(const UnicodeString& s) {
    bool saved = suppressChange_;
    // The old value is restored rather than cleared, so a nested call leaves an outer suppression
    // in place.
    suppressChange_ = true;
    TCustomEdit::SetText(s);
    suppressChange_ = saved;
}

void TCustomComboBox::SetText(UnicodeString v) {
    if (!Editable()) {
        // In list-only styles the text can only name an item: text IndexOf does not find gives -1
        // and an empty field.
        SetItemIndex(Items->IndexOf(v));
        return;
    }
    SetFieldText(v);
    int i = Items->IndexOf(v);
    // The index holds only when the found item equals the text exactly; otherwise nothing is
    // chosen, though the text stays.
    itemIndex_ = (i >= 0 && Items->Strings(i) == v) ? i : -1;
}

void TCustomComboBox::SetItemIndex(int v) {
    // Out-of-range values clear the choice: with 3 items, both 5 and -2 give -1 and an empty
    // field.
    if (v < -1 || v >= Items->Count()) v = -1;
    itemIndex_ = v;
    SetFieldText(v >= 0 ? Items->Strings(v) : UnicodeString());
    if (Focused() && Editable()) SelectAll();
    if (list_) list_->SetItemIndex(v);
    Invalidate();
}

void TCustomComboBox::Select() {
    // Without an OnSelect handler the choice is reported as a change instead.
    if (OnSelect) OnSelect(this);
    else Change();
}

void TCustomComboBox::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::ChooseByUser(int index) {
    // The field is updated before OnClick and OnSelect, so their handlers see the new text and
    // index.
    if (index < 0 || index >= Items->Count()) return;
    SetItemIndex(index);
    Click();
    Select();
}

void TCustomComboBox::TextChangedByEditing() {
    int i = Items->IndexOf(TextRef());
    // Editing keeps itemIndex_ on the item the typed text equals exactly, else -1, as SetText
    // does.
    itemIndex_ = (i >= 0 && Items->Strings(i) == TextRef()) ? i : -1;
}

// ---------------------------------------------------------------- the list

void TCustomComboBox::SetDroppedDown(bool v) {
    if (v) DropDownList();
    else CloseUp(false);
}

void TCustomComboBox::DropDownList() {
    if (droppedDown_ || !Showing()) return;
    // OnDropDown runs before the count and size are taken, so a handler can still fill Items.
    DropDown();
    // The list window is made on first opening and kept for later ones.
    if (!list_) list_ = std::make_unique<TComboListBox>(this);
    list_->Font->Assign(Font);
    list_->SetColor(GetColor());
    list_->SetItemHeight(itemHeight_);
    // Measured items need the variable style; the list holds no strings either way.
    list_->Style = VariableHeight() ? lbOwnerDrawVariable : lbVirtualOwnerDraw;
    list_->Perform(LB_SETCOUNT, static_cast<WPARAM>(Items->Count()));
    // Size: DropDownCount items (measured when they vary), the width of the field at least.
    int n = std::min(Items->Count(), dropDownCount_);
    int h = 0;
    // Example: 20 items, DropDownCount 8 and item height 16 give 8 rows, h = 128, and a list 130
    // high with its border; an empty list still gets one row.
    for (int i = 0; i < std::max(1, n); ++i) {
        int ih = itemHeight_;
        if (VariableHeight() && i < Items->Count()) MeasureItem(i, ih);
        h += ih;
    }
    // Width is the larger of the control's width and DropDownWidth; DropDownBounds places the list
    // against the control.
    list_->BoundsRect = DropDownBounds(this, std::max(GetWidth(), DropDownWidth), h + 2);
    // Set before showing and capturing, since the list's WndProc handles the mouse only while this
    // is true.
    droppedDown_ = true;
    if (Editable() && Focused()) SelectAll();
    list_->SetVisible(true);
    list_->SetItemIndex(itemIndex_);
    // Holding the mouse sends its messages to the list's WndProc even outside the list, which is
    // how a press elsewhere closes it.
    list_->SetMouseCapture(true);
    Invalidate();
}

void TCustomComboBox::CloseUp(bool accept) {
    if (!droppedDown_) return;
    // Cleared first, so a second CloseUp reached from the handlers below returns at once and the
    // list's WndProc stops treating the mouse as its own.
    droppedDown_ = false;
    // The list's current row is read before the list is hidden.
    int chosen = list_ ? list_->GetItemIndex() : -1;
    if (list_) {
        if (list_->GetMouseCapture()) list_->SetMouseCapture(false);
        list_->SetVisible(false);
    }
    Invalidate();
    // Accepting a different row makes it the choice, with events; accepting the row already chosen
    // only selects the field's text in editable styles. OnCloseUp follows in every case.
    if (accept && chosen >= 0 && chosen != itemIndex_) ChooseByUser(chosen);
    else if (accept && chosen >= 0 && Editable()) SelectAll();
    if (OnCloseUp) OnCloseUp(this);
}

// ---------------------------------------------------------------- drawing

TCanvas* TCustomComboBox::ItemCanvas() { return drawCanvas_ ? drawCanvas_ : Canvas; }

TRect TCustomComboBox::FieldRect() const {
    TRect r = GetClientRect();
    // Example: a client 145 wide gives a field from 0 to 128 and a button from 128 to 145.
    r.Right -= kButtonWidth;
    return r;
}

TRect TCustomComboBox::ButtonRect() const {
    TRect r = GetClientRect();
    return TRect(r.Right - kButtonWidth, r.Top, r.Right, r.Bottom);
}

void TCustomComboBox::MeasureItem(int Index, int& Height) {
    // Height comes in as the current item height and stays unchanged without a handler.
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    TCanvas* c = ItemCanvas();
    // The whole row is filled with the current brush first; for Index -1 (nothing chosen) nothing
    // else is drawn.
    c->FillRect(Rect);
    if (Index >= 0 && Index < Items->Count()) {
        // A clear brush keeps the text's cells from painting over the fill; solid is restored
        // after.
        c->Brush->Style = bsClear;
        TRect tr = Rect;
        tr.Left += itemTextIndent_;
        // One line, centred vertically, with & shown as is, cut with an ellipsis when too wide,
        // and starting itemTextIndent_ pixels in.
        c->DrawText(Items->Strings(Index), tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        c->Brush->Style = bsSolid;
    }
}

void TCustomComboBox::Paint() {
    bool enabled = IsEnabledInChain();
    if (Editable()) {
        // Editable styles let the edit draw its text; the button below is drawn for every style.
        TCustomEdit::Paint();
    } else {
        TRect cr = ClientRect();
        Canvas->Brush->Style = bsSolid;
        Canvas->Brush->Color = enabled ? GetColor() : clBtnFace;
        Canvas->FillRect(cr);
        TRect field = FieldRect();
        field.Inflate(-2, -2);
        TOwnerDrawState state;
        state << odComboBoxEdit;
        // The focused look lasts from the entry to the exit, as the control's own colours for the
        // two states do: a repaint while another window is active keeps it.
        bool showFocus = HoldsFormFocus(this) && !droppedDown_;
        if (showFocus) state << odSelected << odFocused;
        if (!enabled) state << odDisabled;
        Canvas->Font->Assign(Font);
        // Disabled wins over focus; a focused field with the list closed draws in highlight
        // colours.
        Canvas->Font->Color = !enabled ? clGrayText : showFocus ? clHighlightText : Font->Color.Get();
        Canvas->Brush->Color = showFocus ? clHighlight : (enabled ? GetColor() : clBtnFace);
        drawCanvas_ = Canvas;
        // Goes through DrawItem and so OnDrawItem, with odComboBoxEdit telling a handler it draws
        // the field rather than a list row.
        DrawItem(itemIndex_, field, state);
        drawCanvas_ = nullptr;
        if (showFocus) DrawFocusFrame(Canvas, field);
    }
    TRect b = ButtonRect();
    // The button face shows pressed while the list is open.
    DrawButtonFace(Canvas, b, droppedDown_, false);
    DrawArrowGlyph(Canvas, b, TArrowDirection::Down, enabled);
}

// ---------------------------------------------------------------- input

void TCustomComboBox::DefaultHandler(TMessage& m) {
    switch (m.Msg) {
    case WM_GETDLGCODE:
        m.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | (Editable() ? DLGC_HASSETSEL : 0);
        // While open, all keys, so Enter and Esc reach EditKey rather than the dialog.
        if (droppedDown_) m.Result |= DLGC_WANTALLKEYS;
        return;
    case CB_SETITEMHEIGHT: {
        int h = static_cast<int>(m.LParam);
        // A WParam of -1 addresses the field: a positive height there resizes the control and is
        // kept across font changes; any other WParam sets the item height.
        if (static_cast<long long>(m.WParam) == -1 || m.WParam == static_cast<WPARAM>(-1)) {
            if (h > 0) {
                fieldHeight_ = h;
                fieldHeightSet_ = true;
                Reheight();
            }
        } else {
            SetItemHeight(h);
        }
        return;
    }
    case CB_GETITEMHEIGHT:
        m.Result = (m.WParam == static_cast<WPARAM>(-1)) ? fieldHeight_ : itemHeight_;
        return;
    case CB_SETDROPPEDWIDTH: DropDownWidth = static_cast<int>(m.WParam); m.Result = DropDownWidth; return;
    // Never reports less than the control's width, as the list is never opened narrower.
    case CB_GETDROPPEDWIDTH: m.Result = std::max(DropDownWidth, GetWidth()); return;
    case CB_SHOWDROPDOWN: SetDroppedDown(m.WParam != 0); m.Result = 1; return;
    case CB_GETDROPPEDSTATE: m.Result = droppedDown_ ? 1 : 0; return;
    case CB_GETCURSEL: m.Result = itemIndex_; return;
    // WParam is read as signed, so -1 clears the choice; the result is the index SetItemIndex
    // kept.
    case CB_SETCURSEL: SetItemIndex(static_cast<int>(static_cast<long long>(m.WParam))); m.Result = itemIndex_; return;
    case CB_GETCOUNT: m.Result = Items->Count(); return;
    case CB_GETEDITSEL: {
        TMessage em = m;
        em.Msg = EM_GETSEL;
        TCustomEdit::DefaultHandler(em);
        m.Result = em.Result;
        return;
    }
    case CB_SETEDITSEL: {
        TMessage em;
        em.Msg = EM_SETSEL;
        // The low word is the start and the high word the end, each read as a signed 16-bit value,
        // so 0xFFFF becomes -1.
        em.WParam = static_cast<WPARAM>(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(m.LParam))));
        em.LParam = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(m.LParam)));
        TCustomEdit::DefaultHandler(em);
        m.Result = 1;
        return;
    }
    default: TCustomEdit::DefaultHandler(m); return;
    }
}

bool TCustomComboBox::EditKey(WORD key, TShiftState shift) {
    int n = Items->Count();
    bool alt = shift.Contains(ssAlt);
    // F4, or Alt with Up or Down, toggles the list; closing this way accepts the current row.
    if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
        if (droppedDown_) CloseUp(true);
        else DropDownList();
        return true;
    }
    if (droppedDown_) {
        int cur = list_->GetItemIndex();
        // A page is one less than the visible rows, at least 1: with 8 visible, PageDown from row
        // 2 goes to row 9, then is clamped to the last item.
        int page = std::max(1, list_->VisibleCount() - 1);
        int next = cur;
        switch (key) {
        case VK_RETURN: CloseUp(true); return true;
        case VK_ESCAPE: CloseUp(false); return true;
        case VK_UP: next = cur - 1; break;
        case VK_DOWN: next = cur + 1; break;
        case VK_PRIOR: next = cur - page; break;
        case VK_NEXT: next = cur + page; break;
        // In editable styles Home and End move the caret in the field instead.
        case VK_HOME: if (!Editable()) next = 0; else return TCustomEdit::EditKey(key, shift); break;
        case VK_END: if (!Editable()) next = n - 1; else return TCustomEdit::EditKey(key, shift); break;
        default: return Editable() ? TCustomEdit::EditKey(key, shift) : false;
        }
        // With no items the key is taken and nothing moves.
        if (n == 0) return true;
        next = std::clamp(next, 0, n - 1);
        list_->SetItemIndex(next);
        // Moving through the open list shows the item in the field as the user goes.
        ChooseByUser(next);
        return true;
    }
    // From nothing chosen (-1), Down picks item 0 and Up is clamped to 0 as well.
    int next = itemIndex_;
    switch (key) {
    case VK_UP: next = itemIndex_ - 1; break;
    case VK_DOWN: next = itemIndex_ + 1; break;
    // PageUp and PageDown jump DropDownCount - 1 items (8 gives 7) in list-only styles; editable
    // styles leave them unhandled.
    case VK_PRIOR: if (Editable()) return false; next = itemIndex_ - std::max(1, dropDownCount_ - 1); break;
    case VK_NEXT: if (Editable()) return false; next = itemIndex_ + std::max(1, dropDownCount_ - 1); break;
    case VK_HOME: if (Editable()) return TCustomEdit::EditKey(key, shift); next = 0; break;
    case VK_END: if (Editable()) return TCustomEdit::EditKey(key, shift); next = n - 1; break;
    default: return Editable() ? TCustomEdit::EditKey(key, shift) : false;
    }
    if (n == 0) return true;
    next = std::clamp(next, 0, n - 1);
    // Events fire only when the index changes, so Up on the first item does nothing.
    if (next != itemIndex_) ChooseByUser(next);
    return true;
}

bool TCustomComboBox::EditChar(char16_t ch) {
    if (ch >= 32 && AutoDropDown && !droppedDown_) DropDownList();
    if (!Editable()) {
        if (ch < 32) return false;
        // Typed letters pick the item that starts with them (a pause starts a new search).
        DWORD now = GetTickCount();
        if (now - lastKeyTime_ > 1000) search_.clear();
        lastKeyTime_ = now;
        search_ += ch;
        int n = Items->Count();
        // A one-letter search starts after the chosen item, so repeating a letter cycles: on Apple
        // in Apple, Avocado, Banana, "a" picks Avocado. A longer search starts at the chosen item
        // itself, keeping it while it still matches.
        int start = search_.size() == 1 ? itemIndex_ + 1 : std::max(0, itemIndex_);
        for (int k = 0; k < n; ++k) {
            int i = (start + k) % n;
            if (StartsWithNoCase(Items->Strings(i), search_)) {
                if (droppedDown_) list_->SetItemIndex(i);
                if (i != itemIndex_) ChooseByUser(i);
                break;
            }
        }
        return true;
    }
    bool typed = ch >= 32;
    // Taken before the edit inserts the character: completion runs only when the caret or
    // selection reached the end of the text.
    bool atEnd = GetSelStart() + GetSelLength() == static_cast<int>(TextRef().size());
    if (!TCustomEdit::EditChar(ch)) return false;
    if (typed && AutoComplete && atEnd && !TextRef().empty()) {
        UnicodeString prefix = GetText();
        for (int i = 0; i < Items->Count(); ++i) {
            if (!StartsWithNoCase(Items->Strings(i), prefix)) continue;
            // Keeps the letters as typed and adds the rest of the item: "ap" with the item "Apple"
            // gives "apple", with "ple" selected (anchor 2, caret 5).
            UnicodeString full = prefix + Items->Strings(i).substr(prefix.size());
            if (full != prefix) {
                SetFieldText(full);
                anchor_ = static_cast<int>(prefix.size());
                caret_ = static_cast<int>(full.size());
                ScrollToCaret();
            }
            // The first matching item in order is used, and it is chosen only when it equals the
            // completed text exactly; in that example "Apple" differs from "apple", so the index
            // is -1.
            itemIndex_ = Items->Strings(i) == full ? i : -1;
            if (droppedDown_) list_->SetItemIndex(i);
            Invalidate();
            break;
        }
    }
    return true;
}

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // In list-only styles a left press anywhere toggles the list; in editable styles only a press
    // on the button does.
    if (Button == mbLeft && (!Editable() || ButtonRect().Contains(TPoint(X, Y)))) {
        if (CanFocus() && !Focused()) SetFocus();
        if (droppedDown_) CloseUp(false);
        else DropDownList();
        // Goes to TControl::MouseDown, past the edit's handler, so this press does not place the
        // caret.
        TControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    TCustomEdit::MouseDown(Button, Shift, X, Y);
}

void TCustomComboBox::DoExit() {
    CloseUp(false);
    TCustomEdit::DoExit();
}

bool TCustomComboBox::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TCustomEdit::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (droppedDown_) {
        // Scrolls 3 rows for each 120 of delta, dividing first: 240 moves the top up 6 rows, and a
        // delta below 120 moves none.
        list_->SetTopIndex(list_->GetTopIndex() - WheelDelta / 120 * 3);
        return true;
    }
    if (!Focused() || Items->Count() == 0) return false;
    // Closed and focused: one item per wheel message, rolling up going to the previous item,
    // clamped at both ends.
    int next = std::clamp(itemIndex_ + (WheelDelta > 0 ? -1 : 1), 0, Items->Count() - 1);
    if (next != itemIndex_) ChooseByUser(next);
    return true;
}
