/*
 * Keeps a list of items, held as strings in Items or, in the virtual and no-data modes, as a bare
 * count with texts from OnData, together with a per-item selection vector and a first visible item
 * (topIndex_). ItemsChanged rebuilds the selection and the height cache whenever the count, style
 * or multi-select mode changes, and keeps the scroll bar in step. Heights come from HeightOf,
 * which measures variable-height items lazily and caches them. Paint sends each visible item
 * through CN_DRAWITEM to DefaultHandler, which calls DrawItem; keys, clicks and drags go through
 * MoveTo, which scrolls and fires OnClick, while the LB_ messages map onto the same methods.
 */
#include "platform/vcl/stdctrls/list_box.h"

#include <algorithm>

#include "platform/graphics/draw_text.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/stdctrls/std_draw.h"
#include "platform/win/window_api.h"

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TFramedControl(AOwner), Items(new TItemStrings), items_(Items) {
    ControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csCaptureMouse, csOpaque};
    SetBounds(GetLeft(), GetTop(), 121, 97);
    Items->OnChange = [this](TObject*) { Items->Notify(); };
    // Every change to the strings reaches ItemsChanged, which resizes the selection and the height
    // cache to the new count.
    Items->OnItemsChanged = [this] { ItemsChanged(); };
    Canvas->Font->Assign(Font);
    // The default height is the text height of "Mg" plus one, at least 13: a 15-pixel font gives
    // 16, a 10-pixel font gives 13.
    itemHeight_ = std::max(13, Canvas->TextHeight(u"Mg") + 1);
}

TCustomListBox::~TCustomListBox() { Destroying(); }

TListBox::TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

// ---------------------------------------------------------------- items

int TCustomListBox::GetCount() const { return IsVirtual() ? count_ : Items->Count(); }

void TCustomListBox::SetCount(int v) {
    // Negative counts become 0.
    count_ = std::max(0, v);
    ItemsChanged();
}

void TCustomListBox::SetStyle(TListBoxStyle v) {
    style_ = v;
    // A style of its own ends the no-data mode that LB_SETCOUNT started (until the next one).
    if (v != lbVirtual && v != lbVirtualOwnerDraw) noData_ = false;
    heightsValid_ = false;
    ItemsChanged();
}

void TCustomListBox::ItemsChanged() {
    int n = GetCount();
    // Every count change clears the whole selection; the current index survives only while it is
    // still in range, and in single-select mode it becomes the one selected item again.
    selected_.assign(static_cast<size_t>(n), false);
    if (itemIndex_ >= n) itemIndex_ = -1;
    if (itemIndex_ >= 0 && !multiSelect_) selected_[static_cast<size_t>(itemIndex_)] = true;
    heightsValid_ = false;
    // The top index is kept within the new count; an empty list gives 0.
    topIndex_ = std::clamp(topIndex_, 0, std::max(0, n - 1));
    UpdateScrollBar();
    Invalidate();
}

void TCustomListBox::Clear() {
    // Virtual lists have no strings to clear, so only their count is reset.
    if (IsVirtual()) SetCount(0);
    else Items->Clear();
    itemIndex_ = -1;
}

UnicodeString TCustomListBox::ItemText(int Index) {
    if (Index < 0 || Index >= GetCount()) return UnicodeString();
    if (!IsVirtual()) return Items->Strings(Index);
    UnicodeString data;
    if (OnData) {
        OnData(this, Index, data);
        return data;
    }
    // Without OnData the text is asked for by message, so a derived list's handler can answer;
    // this class's own handler answers LB_ERR for virtual lists, which leaves the text empty.
    LRESULT len = Perform(LB_GETTEXTLEN, static_cast<WPARAM>(Index), 0);
    if (len <= 0) return data;
    // Room for len characters plus the terminator.
    std::u16string buffer(static_cast<size_t>(len) + 1, u'\0');
    LRESULT got = Perform(LB_GETTEXT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(buffer.data()));
    if (got > 0) data = buffer.substr(0, std::min(static_cast<size_t>(got), buffer.size())).c_str();
    return data;
}

// ---------------------------------------------------------------- selection

void TCustomListBox::SetItemIndex(int v) {
    int n = GetCount();
    // Any value out of range, including values below -1, means no current item.
    if (v < -1 || v >= n) v = -1;
    // In multi-select mode ItemIndex moves the focus only and leaves the selection as it is.
    if (!multiSelect_) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (v >= 0) selected_[static_cast<size_t>(v)] = true;
    }
    itemIndex_ = v;
    // The anchor for Shift ranges follows the new current item.
    anchor_ = v;
    if (v >= 0) ScrollIntoView(v);
    Invalidate();
}

bool TCustomListBox::Selected(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(selected_.size())) return false;
    return selected_[static_cast<size_t>(Index)];
}

void TCustomListBox::SetSelected(int Index, bool v) {
    if (Index < 0 || Index >= static_cast<int>(selected_.size())) return;
    if (!multiSelect_) {
        // In single-select mode selecting an item makes it current; deselecting clears the index
        // only when that item is the current one.
        if (v) SetItemIndex(Index);
        else if (Index == itemIndex_) SetItemIndex(-1);
        return;
    }
    selected_[static_cast<size_t>(Index)] = v;
    Invalidate();
}

int TCustomListBox::SelCount() const {
    // -1 in single-select mode, where no count is kept.
    if (!multiSelect_) return -1;
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

void TCustomListBox::ClearSelection() {
    std::fill(selected_.begin(), selected_.end(), false);
    // In multi-select mode the focused item stays current after the selection is cleared.
    if (!multiSelect_) itemIndex_ = -1;
    Invalidate();
}

void TCustomListBox::SelectAll() {
    if (!multiSelect_) return;
    std::fill(selected_.begin(), selected_.end(), true);
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool v) {
    multiSelect_ = v;
    // ItemsChanged rebuilds the selection, so switching modes clears it.
    ItemsChanged();
}

void TCustomListBox::UserSelected() { Click(); }

// ---------------------------------------------------------------- geometry

void TCustomListBox::SetItemHeight(int v) {
    // Zero and negative heights are ignored.
    if (v <= 0) return;
    itemHeight_ = v;
    // A height set here is kept when the font changes later.
    itemHeightSet_ = true;
    heightsValid_ = false;
    UpdateScrollBar();
    Invalidate();
}

void TCustomListBox::CMFontChanged(TMessage& m) {
    TFramedControl::CMFontChanged(m);
    if (!itemHeightSet_) {
        Canvas->Font->Assign(Font);
        itemHeight_ = std::max(13, Canvas->TextHeight(u"Mg") + 1);
    }
    heightsValid_ = false;
    UpdateScrollBar();
}

void TCustomListBox::MeasureItem(int Index, int& Height) {
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

uint64_t list_box_height_reads = 0;

void TCustomListBox::EnsureHeights() const {
    if (heightsValid_) return;
    // A zero entry means not measured yet, so the cache is rebuilt after any count, style, font or
    // height change.
    heights_.assign(static_cast<size_t>(GetCount()), 0);  // 0: not measured yet
    heightsValid_ = true;
}

int TCustomListBox::HeightOf(int Index) const {
    ++list_box_height_reads;
    // Only the variable style measures; every other style uses the one item height.
    if (style_ != lbOwnerDrawVariable) return itemHeight_;
    EnsureHeights();
    if (Index < 0 || Index >= static_cast<int>(heights_.size())) return itemHeight_;
    // Measured when first needed: a long list measures the items shown, not all of them.
    int& height = heights_[static_cast<size_t>(Index)];
    if (height == 0) {
        int h = itemHeight_;
        // The const reader calls the virtual, non-const MeasureItem, hence the cast.
        const_cast<TCustomListBox*>(this)->MeasureItem(Index, h);
        // Results below 1 become 1, which also keeps 0 free to mean not measured.
        height = std::max(1, h);
    }
    return height;
}

TRect TCustomListBox::ItemRect(int Index) const {
    int w = GetClientWidth();
    // Items above the top get negative coordinates: with top 5 and items 13 high, item 3 spans -26
    // to -13.
    if (Index < topIndex_) {
        int y = 0;
        for (int i = topIndex_ - 1; i >= Index; --i) y -= HeightOf(i);
        return TRect(0, y, w, y + HeightOf(Index));
    }
    int y = 0;
    for (int i = topIndex_; i < Index; ++i) y += HeightOf(i);
    return TRect(0, y, w, y + HeightOf(Index));
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const {
    int n = GetCount();
    // Points left, right or above the client area hit nothing; with Existing false they give the
    // top index.
    if (Pos.X < 0 || Pos.X >= GetClientWidth() || Pos.Y < 0) return Existing ? -1 : topIndex_;
    int y = 0;
    for (int i = topIndex_; i < n; ++i) {
        int h = HeightOf(i);
        if (Pos.Y < y + h) return i;
        y += h;
        // The walk stops after the first item that ends below the client area, so a point under
        // the list gives -1 or the count, never a hidden item.
        if (y > GetClientHeight()) break;
    }
    return Existing ? -1 : n;
}

int TCustomListBox::VisibleCount() const {
    int h = GetClientHeight(), y = 0, count = 0;
    for (int i = topIndex_; i < GetCount(); ++i) {
        y += HeightOf(i);
        // An item cut off at the bottom is not counted: a client height of 100 and items 13 high
        // give 7 (the eighth would end at 104); the result is at least 1.
        if (y > h) break;
        ++count;
    }
    return std::max(1, count);
}

void TCustomListBox::SetTopIndex(int v) {
    int n = GetCount();
    // The last page ends with the last item.
    int maxTop = n;
    int y = 0;
    // The highest top that still fills the last page: 20 items 13 high in 100 pixels stop at item
    // 13 (seven items, 91 pixels); when everything fits, maxTop is 0.
    for (int i = n - 1; i >= 0; --i) {
        y += HeightOf(i);
        if (y > GetClientHeight()) break;
        maxTop = i;
    }
    v = std::clamp(v, 0, std::max(0, std::min(maxTop, n - 1)));
    // An unchanged top neither repaints nor touches the scroll bar.
    if (v == topIndex_) return;
    topIndex_ = v;
    UpdateScrollBar();
    Invalidate();
}

void TCustomListBox::ScrollIntoView(int Index) {
    if (Index < 0) return;
    if (Index < topIndex_) {
        SetTopIndex(Index);
        return;
    }
    // The lowest top that shows the item whole (the item itself when it is taller than the list),
    // from the item back over at most a page.
    const int h = GetClientHeight();
    int top = Index;
    if (style_ != lbOwnerDrawVariable) {
        // Example: item 20, client height 100, items 13 high give 7 per page and a top of 14, so
        // items 14 to 20 are shown.
        top = Index + 1 - std::max(1, h / std::max(1, itemHeight_));
    } else {
        // Walks upward from the item while the item above still fits, but never above the current
        // top.
        for (int y = HeightOf(Index); top > topIndex_ && y + HeightOf(top - 1) <= h; --top) y += HeightOf(top - 1);
    }
    // This only scrolls down; an item already in view leaves the top alone.
    if (top > topIndex_) SetTopIndex(top);
}

void TCustomListBox::UpdateScrollBar() {
    int n = GetCount();
    int page = 0, y = 0;
    for (int i = 0; i < n; ++i) {
        y += HeightOf(i);
        if (y > GetClientHeight() + (ScrollBarVisible(SB_VERT) ? 0 : 0)) break;
        ++page;
    }
    // The bar is needed once the summed heights overflow the client height; the loop above stops
    // at the first overflow, so a long list is not read in full.
    bool need = n > 0 && y > GetClientHeight();
    if (need != ScrollBarVisible(SB_VERT)) ShowScrollBar(SB_VERT, need);
    // The range and position count items, not pixels: 0 to n-1 with a page of VisibleCount.
    if (need) SetScrollInfo(SB_VERT, 0, n - 1, std::max(1, VisibleCount()), topIndex_);
}

void TCustomListBox::WMSize(TMessage& m) {
    TFramedControl::WMSize(m);
    UpdateScrollBar();
}

// ---------------------------------------------------------------- painting

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    // An owner-draw list with a handler draws everything itself, background included.
    if (OwnerDraw() && OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    // The fill uses the brush Paint has set: highlight for a selected item, the list colour
    // otherwise.
    Canvas->FillRect(Rect);
    if (Index < 0) return;
    TRect tr = Rect;
    tr.Left += 2;
    // A clear brush keeps the text from painting over the fill.
    Canvas->Brush->Style = bsClear;
    Canvas->DrawText(ItemText(Index), tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    Canvas->Brush->Style = bsSolid;
}

void TCustomListBox::Paint() {
    TRect cr = ClientRect();
    bool enabled = IsEnabledInChain();
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = GetColor();
    Canvas->FillRect(cr);
    int n = GetCount();
    // Drawing stops at the first item that would start below the client area.
    for (int i = topIndex_, y = 0; i < n && y < cr.Bottom; ++i) {
        const TRect r(0, y, cr.Right, y + HeightOf(i));
        y = r.Bottom;
        TListDrawItem d;
        d.Index = i;
        d.Rect = r;
        if (Selected(i)) d.State << odSelected;
        if (!enabled) d.State << odDisabled;
        if (Focused() && i == itemIndex_) d.State << odFocused;
        Canvas->Font->Assign(Font);
        bool sel = d.State.Contains(odSelected);
        Canvas->Brush->Style = bsSolid;
        // Colours are set before the message so both DrawItem and OnDrawItem start with them; grey
        // text for a disabled list wins over the highlight colour.
        Canvas->Brush->Color = sel ? clHighlight : GetColor();
        Canvas->Font->Color = !enabled ? clGrayText : sel ? clHighlightText : Font->Color.Get();
        // Goes through message dispatch to DefaultHandler, which calls DrawItem, so a derived list
        // can see each item drawn.
        Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
        // The focus frame comes after the item, so the item drawing cannot cover it.
        if (d.State.Contains(odFocused) && !d.State.Contains(odNoFocusRect)) DrawFocusFrame(Canvas, r);
    }
    // With nothing chosen yet, the focused list still shows where the keyboard is.
    if (Focused() && itemIndex_ < 0 && n > 0) DrawFocusFrame(Canvas, ItemRect(topIndex_));
}

void TCustomListBox::DefaultHandler(TMessage& m) {
    switch (m.Msg) {
    case CN_DRAWITEM: {
        auto* d = reinterpret_cast<TListDrawItem*>(m.LParam);
        if (d) DrawItem(d->Index, d->Rect, d->State);
        m.Result = 1;
        return;
    }
    // Arrow and character keys reach the list instead of moving focus in a dialog.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    case WM_KEYDOWN: {
        WORD key = static_cast<WORD>(m.WParam);
        TShiftState shift = KeyboardStateToShiftState();
        int n = GetCount();
        // An empty list ignores the keys.
        if (n == 0) return;
        int cur = itemIndex_;
        switch (key) {
        case VK_UP: MoveTo(cur - 1, shift); break;
        case VK_DOWN: MoveTo(cur + 1, shift); break;
        case VK_HOME: MoveTo(0, shift); break;
        case VK_END: MoveTo(n - 1, shift); break;
        // Page keys move one less than a page so one item stays in view: 7 visible items move 6.
        case VK_PRIOR: MoveTo(cur - std::max(1, VisibleCount() - 1), shift); break;
        case VK_NEXT: MoveTo(cur + std::max(1, VisibleCount() - 1), shift); break;
        case VK_SPACE:
            // Space toggles the current item only in multi-select mode.
            if (multiSelect_ && cur >= 0) {
                SetSelected(cur, !Selected(cur));
                UserSelected();
            }
            break;
        default: break;
        }
        return;
    }
    case WM_CHAR: {
        char16_t ch = static_cast<char16_t>(m.WParam);
        // Control characters do not search.
        if (ch < 32) return;
        // Typed letters find the next item that starts with them.
        DWORD now = GetTickCount();
        // A pause of more than a second starts a new search; the unsigned subtraction still works
        // when the tick count wraps around.
        if (now - lastKeyTime_ > 1000) search_.clear();
        lastKeyTime_ = now;
        search_ += ch;
        int n = GetCount();
        // A first letter searches from the next item, so pressing it again cycles; a longer prefix
        // starts at the current item so it can still match it. With Apple and Apricot and Apple
        // current, "a" moves to Apricot and "ap" stays there.
        int start = search_.size() == 1 ? itemIndex_ + 1 : std::max(0, itemIndex_);
        for (int k = 0; k < n; ++k) {
            // Wraps around to the start of the list.
            int i = (start + k) % n;
            UnicodeString t = ItemText(i);
            // Matching ignores case on both sides.
            if (t.size() >= search_.size() && UpperCase(t.substr(0, search_.size())) == UpperCase(search_)) {
                MoveTo(i, TShiftState());
                break;
            }
        }
        return;
    }
    case WM_VSCROLL: {
        WORD code = LOWORD(static_cast<std::uintptr_t>(m.WParam));
        int pos = ScrollTrackPos(SB_VERT, m.WParam);
        switch (code) {
        case SB_LINEUP: SetTopIndex(topIndex_ - 1); break;
        case SB_LINEDOWN: SetTopIndex(topIndex_ + 1); break;
        case SB_PAGEUP: SetTopIndex(topIndex_ - VisibleCount()); break;
        case SB_PAGEDOWN: SetTopIndex(topIndex_ + VisibleCount()); break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: SetTopIndex(pos); break;
        case SB_TOP: SetTopIndex(0); break;
        // The count is past the end; SetTopIndex clamps it to the last page.
        case SB_BOTTOM: SetTopIndex(GetCount()); break;
        default: break;
        }
        return;
    }
    case LB_GETCOUNT: m.Result = GetCount(); return;
    // This switches to no-data mode even for a non-virtual style, so the strings in Items are
    // ignored until SetStyle sets a non-virtual style.
    case LB_SETCOUNT: noData_ = true; SetCount(static_cast<int>(m.WParam)); return;
    case LB_RESETCONTENT: Clear(); return;
    case LB_GETCURSEL: m.Result = itemIndex_; return;
    // The WParam is cast through long long, so -1 sent as an unsigned WPARAM stays -1; the result
    // is the index actually set.
    case LB_SETCURSEL: SetItemIndex(static_cast<int>(static_cast<long long>(m.WParam))); m.Result = itemIndex_; return;
    case LB_GETTOPINDEX: m.Result = topIndex_; return;
    case LB_SETTOPINDEX: SetTopIndex(static_cast<int>(m.WParam)); return;
    // Only the variable style looks at the index in WParam.
    case LB_GETITEMHEIGHT: m.Result = HeightOf(static_cast<int>(m.WParam)); return;
    case LB_SETITEMHEIGHT: SetItemHeight(static_cast<int>(m.LParam)); return;
    case LB_GETITEMRECT:
        if (m.LParam) *reinterpret_cast<TRect*>(m.LParam) = ItemRect(static_cast<int>(m.WParam));
        m.Result = 1;
        return;
    case LB_ITEMFROMPOINT: {
        int i = ItemAtPos(TPoint(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)), true);
        // A miss answers with 1 in the high word and the count in the low word.
        m.Result = i < 0 ? MAKELONG(static_cast<WORD>(GetCount()), 1) : i;
        return;
    }
    case LB_GETTEXTLEN:
        // Virtual lists answer LB_ERR here, which is what ItemText's message path receives.
        m.Result = IsVirtual() ? LB_ERR : static_cast<LRESULT>(ItemText(static_cast<int>(m.WParam)).size());
        return;
    case LB_GETTEXT: {
        if (IsVirtual()) {
            m.Result = LB_ERR;
            return;
        }
        UnicodeString t = ItemText(static_cast<int>(m.WParam));
        // The terminator is copied too, so the caller's buffer must hold size + 1 characters.
        if (m.LParam) std::copy(t.c_str(), t.c_str() + t.size() + 1, reinterpret_cast<char16_t*>(m.LParam));
        m.Result = static_cast<LRESULT>(t.size());
        return;
    }
    case LB_ADDSTRING:
        m.Result = m.LParam ? Items->Add(UnicodeString(reinterpret_cast<const char16_t*>(m.LParam))) : LB_ERR;
        return;
    default: TFramedControl::DefaultHandler(m); return;
    }
}

void TCustomListBox::MoveTo(int index, TShiftState shift) {
    int n = GetCount();
    if (n == 0) return;
    index = std::clamp(index, 0, n - 1);
    // Shift selects the range from the anchor to the new item, everything else is cleared; with no
    // anchor the range starts at the new item.
    if (multiSelect_ && ExtendedSelect && shift.Contains(ssShift)) {
        if (anchor_ < 0) anchor_ = index;
        std::fill(selected_.begin(), selected_.end(), false);
        for (int i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i) selected_[static_cast<size_t>(i)] = true;
        itemIndex_ = index;
    } else if (multiSelect_ && shift.Contains(ssCtrl)) {
        itemIndex_ = index;  // moves the focus only
    } else {
        int keep = anchor_;
        // SetItemIndex also moves the anchor here, so the next Shift range starts from this item;
        // in multi-select mode the whole selection becomes this one item.
        SetItemIndex(index);
        if (multiSelect_) {
            std::fill(selected_.begin(), selected_.end(), false);
            selected_[static_cast<size_t>(index)] = true;
        }
        (void)keep;
    }
    ScrollIntoView(index);
    Invalidate();
    // Every move counts as the user's, even when the index does not change.
    UserSelected();
}

// ---------------------------------------------------------------- mouse

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        int i = ItemAtPos(TPoint(X, Y), true);
        if (i >= 0) {
            if (multiSelect_ && Shift.Contains(ssCtrl)) {
                // Ctrl-click toggles the item and makes it both current and the anchor.
                selected_[static_cast<size_t>(i)] = !selected_[static_cast<size_t>(i)];
                itemIndex_ = anchor_ = i;
                Invalidate();
                UserSelected();
            } else {
                MoveTo(i, Shift);
            }
            // Only single-select lists follow a drag with the selection.
            dragging_ = !multiSelect_;
        }
    }
    TFramedControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::MouseMove(TShiftState Shift, int X, int Y) {
    // The selection follows the pointer while dragging with the left button held, or at any time
    // with HotTrack.
    if ((dragging_ && Shift.Contains(ssLeft)) || HotTrack) {
        int i = ItemAtPos(TPoint(X, Y), true);
        if (i >= 0 && i != itemIndex_) {
            // Hot tracking without a drag uses SetItemIndex, which fires no OnClick; a drag goes
            // through MoveTo and fires it.
            if (HotTrack && !dragging_) SetItemIndex(i);
            else MoveTo(i, TShiftState());
        }
    }
    TFramedControl::MouseMove(Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) dragging_ = false;
    TFramedControl::MouseUp(Button, Shift, X, Y);
}

bool TCustomListBox::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TFramedControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // Each 120 of delta scrolls 3 items: 240 scrolls up 6, -120 down 3; by integer division a
    // delta under 120 scrolls nothing.
    SetTopIndex(topIndex_ - WheelDelta / 120 * 3);
    return true;
}

void TCustomListBox::DoEnter() {
    // Repaint so the focus frame appears; DoExit repaints so it disappears.
    Invalidate();
    TFramedControl::DoEnter();
}

void TCustomListBox::DoExit() {
    Invalidate();
    TFramedControl::DoExit();
}
