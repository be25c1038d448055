/*
 * Implements a report-style list view. TListColumns and TListItems own their entries and call back
 * into the owning TCustomListView after each change, through ItemsChanged, ItemChanged and
 * ItemDeleting. The view keeps the selected item pointer, the index of the first shown row (top_)
 * and a header child window. Row geometry comes from RowHeight, HeaderHeight and the column
 * widths. Paint, the hit tests, the keyboard and mouse handling and the LVM_ messages all derive
 * positions from those values and top_. BeginUpdate and EndUpdate on the items defer the view's
 * refresh until the outermost EndUpdate.
 */
#include "platform/vcl/stdctrls/list_view.h"

#include <algorithm>

#include "platform/graphics/draw_text.h"
#include "platform/vcl/stdctrls/std_draw.h"

namespace {
// The header row: a child window drawn as raised column buttons.
class TListHeader : public TCustomControl {
public:
    // The header is a child of the list and reads the list's columns and font each time it paints,
    // so it holds no column state of its own.
    explicit TListHeader(TCustomListView* list) : TCustomControl(list), list_(list) {
        SetName(u"");
        Parent = list;
        SetColor(clBtnFace);
    }

protected:
    void Paint() override {
        TRect r = ClientRect();
        Canvas->Brush->Style = bsSolid;
        Canvas->Brush->Color = clBtnFace;
        Canvas->FillRect(r);
        Canvas->Font->Assign(list_->Font);
        for (int c = 0; c < list_->Columns->Count(); ++c) {
            // Each cell uses the list's column geometry, so header cells line up with the sub-item
            // texts drawn in TCustomListView::Paint.
            TRect cell(list_->ColumnLeft(c), 0, list_->ColumnLeft(c) + list_->ColumnWidth(c), r.Bottom);
            TRect face = cell;
            DrawEdge3D(Canvas, face, TEdgeKind::RaisedInner);
            // The caption is inset 4 pixels on each side inside the raised edge.
            face.Inflate(-4, 0);
            TListColumn* col = list_->Columns->Items(c);
            unsigned align = col->Alignment == taCenter ? DT_CENTER : col->Alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
            DrawControlText(Canvas, col->Caption, face, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | align, list_->IsEnabledInChain());
        }
        // This is the right end of the last column. Space beyond it is drawn as one more empty
        // raised cell; with no columns, the whole header is.
        int end = list_->Columns->Count() ? list_->ColumnLeft(list_->Columns->Count() - 1) + list_->ColumnWidth(list_->Columns->Count() - 1) : 0;
        if (end < r.Right) {
            TRect rest(end, 0, r.Right, r.Bottom);
            DrawEdge3D(Canvas, rest, TEdgeKind::RaisedInner);
        }
    }

private:
    TCustomListView* list_;
};
}  // namespace

// ---------------------------------------------------------------- columns and items

TListColumn* TListColumns::Add() {
    cols_.push_back(std::make_unique<TListColumn>());
    // Index is the column's position at the time it is appended.
    cols_.back()->Index = Count() - 1;
    owner_->ItemsChanged();
    return cols_.back().get();
}

void TListColumns::Clear() {
    cols_.clear();
    owner_->ItemsChanged();
}

// SubItems is created raw and handed to subItems_, which frees it. Any change to the sub-item
// strings repaints the list.
TListItem::TListItem(TCustomListView* owner) : SubItems(new TStringList), owner_(owner), subItems_(SubItems) {
    SubItems->OnChange = [this](TObject*) { owner_->ItemChanged(this); };
}

// Unlike SetChecked, this notifies the view even when the value is unchanged.
void TListItem::SetStateIndex(int v) {
    stateIndex_ = v;
    owner_->ItemChanged(this);
}

void TListItem::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    owner_->ItemChanged(this);
}

bool TListItem::GetSelected() const { return owner_->GetSelected() == this; }

// Clearing only deselects when this item is the selected one, so clearing another item's flag
// leaves the selection alone.
void TListItem::SetSelected(bool v) {
    if (v) owner_->SetSelected(this);
    else if (GetSelected()) owner_->SetSelected(nullptr);
}

// This is a linear search, so -1 means the item is no longer in the list.
int TListItem::Index() const { return owner_->Items->IndexOf(this); }

TRect TListItem::DisplayRect(int code) const {
    int i = Index();
    if (i < 0) return TRect();
    int h = owner_->RowHeight();
    // Rows are placed relative to the first shown row, so items above it get a negative top.
    // Example: header 20, row height 17, top item 2 and item 5 give a top of 20 + 3 * 17 = 71.
    int top = owner_->HeaderHeight() + (i - (owner_->GetTopItem() ? owner_->GetTopItem()->Index() : 0)) * h;
    TRect r(0, top, owner_->GetClientWidth(), top + h);
    // LVIR_ICON narrows the row to its first 16 pixels; every other code gives the whole row.
    if (code == LVIR_ICON) r.Right = r.Left + 16;
    return r;
}

void TListItem::Delete() {
    int i = Index();
    if (i >= 0) owner_->Items->Delete(i);
}

void TListItem::MakeVisible() {
    int i = Index();
    if (i < 0) return;
    int top = owner_->GetTopItem() ? owner_->GetTopItem()->Index() : 0;
    // This counts the whole rows that fit below the header, at least 1.
    int visible = std::max(1, (owner_->GetClientHeight() - owner_->HeaderHeight()) / owner_->RowHeight());
    // Scrolls up so the item becomes the first row, or down so it becomes the last. Example: top
    // 10, 5 visible rows and item 17 give Scroll(3), which shows rows 13 to 17.
    if (i < top) owner_->Scroll(i - top);
    else if (i >= top + visible) owner_->Scroll(i - top - visible + 1);
}

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int Index) {
    // Out-of-range positions are clamped, so a negative index prepends and a large one appends.
    Index = std::clamp(Index, 0, Count());
    items_.insert(items_.begin() + Index, std::make_unique<TListItem>(owner_));
    if (updates_ == 0) owner_->ItemsChanged();
    return items_[static_cast<size_t>(Index)].get();
}

void TListItems::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return;
    // The view is told before the erase, so selected_ is cleared while the item still exists
    // rather than left pointing at the freed item.
    owner_->ItemDeleting(items_[static_cast<size_t>(Index)].get());
    items_.erase(items_.begin() + Index);
    if (updates_ == 0) owner_->ItemsChanged();
}

void TListItems::Clear() {
    // A null item tells the view that every item is going, which drops the selection.
    owner_->ItemDeleting(nullptr);
    items_.clear();
    owner_->ItemsChanged();
}

int TListItems::IndexOf(const TListItem* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<int>(i);
    return -1;
}

void TListItems::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate does nothing; only the outermost one refreshes
    // the view.
    if (updates_ > 0 && --updates_ == 0) owner_->ItemsChanged();
}

void TListItems::CustomSort(const std::function<int(TListItem*, TListItem*)>& compare) {
    // stable_sort keeps items that compare equal in their current order. Item objects move only as
    // pointers, so selected_ still refers to the same item after sorting.
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const std::unique_ptr<TListItem>& a, const std::unique_ptr<TListItem>& b) { return compare(a.get(), b.get()) < 0; });
    owner_->ItemsChanged();
}

// ---------------------------------------------------------------- the list view

TCustomListView::TCustomListView(TComponent* AOwner)
    : TFramedControl(AOwner), Columns(new TListColumns(this)), Items(new TListItems(this)), header_(nullptr),
      columns_(Columns), items_(Items) {
    // The default size is 250 by 150.
    SetBounds(GetLeft(), GetTop(), 250, 150);
    ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
    // header_ stays null until here, and UpdateScroll and ItemsChanged skip the header while it is
    // null.
    header_ = new TListHeader(this);
    header_->SetBounds(0, 0, GetClientWidth(), HeaderHeight());
}

TCustomListView::~TCustomListView() { Destroying(); }

TListView::TListView(TComponent* AOwner) : TCustomListView(AOwner) {}

int TCustomListView::RowHeight() const {
    // Measures with the list's own font. The row is 4 pixels taller than the text, 2 taller than
    // any state or small image, and never below 17. Example: text 13 high and 20-pixel small
    // images give 22.
    Canvas->Font->Assign(Font);
    int h = Canvas->TextHeight(u"Mg") + 4;
    if (StateImages) h = std::max(h, StateImages->Height + 2);
    if (SmallImages) h = std::max(h, SmallImages->Height + 2);
    return std::max(h, 17);
}

int TCustomListView::HeaderHeight() const {
    // There is no header outside report style or when column headers are hidden; UpdateScroll then
    // sizes the header window to zero height.
    if (!ShowColumnHeaders || ViewStyle != vsReport) return 0;
    Canvas->Font->Assign(Font);
    return Canvas->TextHeight(u"Mg") + 8;
}

int TCustomListView::ColumnWidth(int col) const {
    TListColumn* c = Columns->Items(col);
    // Fixed columns use Width as it is; MinWidth and MaxWidth only bound AutoSize columns.
    if (!c->AutoSize) return c->Width;
    int fixed = 0, autos = 0;
    for (int i = 0; i < Columns->Count(); ++i) {
        if (Columns->Items(i)->AutoSize) ++autos;
        else fixed += Columns->Items(i)->Width;
    }
    // AutoSize columns split evenly whatever the fixed ones leave. Example: client width 300,
    // fixed widths 100 and 60, and two AutoSize columns give (300 - 160) / 2 = 70 each. A MaxWidth
    // of 0 means no cap.
    int w = std::max(c->MinWidth, (GetClientWidth() - fixed) / std::max(1, autos));
    return c->MaxWidth > 0 ? std::min(w, c->MaxWidth) : w;
}

int TCustomListView::ColumnLeft(int col) const {
    int x = 0;
    // Sums the widths of the columns before col.
    for (int i = 0; i < col; ++i) x += ColumnWidth(i);
    return x;
}

int TCustomListView::StateWidth() const {
    // State images take precedence over check boxes; without either, the state area has no width.
    if (StateImages) return StateImages->Width + 2;
    return checkboxes_ ? 16 : 0;
}

TRect TCustomListView::ItemRect(int index) const {
    int h = RowHeight();
    // Uses the same formula as TListItem::DisplayRect, but takes the first shown row from top_.
    int top = HeaderHeight() + (index - top_) * h;
    return TRect(0, top, GetClientWidth(), top + h);
}

TListItem* TCustomListView::GetItemAt(int X, int Y) const {
    if (Y < HeaderHeight() || X < 0 || X >= GetClientWidth()) return nullptr;
    // Finds the row under the point, counted from top_. Example: header 20, row height 17, top_ 3
    // and Y 60 give 3 + 40 / 17 = 5. Rows past the last item give null.
    int i = top_ + (Y - HeaderHeight()) / RowHeight();
    return i >= 0 && i < Items->Count() ? Items->Item(i) : nullptr;
}

THitTests TCustomListView::GetHitTestInfoAt(int X, int Y) const {
    THitTests t;
    // Any point above the rows, including the header, is htAbove.
    if (Y < HeaderHeight()) return THitTests{htAbove};
    TListItem* item = GetItemAt(X, Y);
    if (!item) return THitTests{htNowhere};
    int sw = StateWidth();
    // Zones from the left are the state area, then the small image (only when the item has one),
    // then the rest of the first column as label, then everything to its right.
    if (sw && X < 2 + sw && (StateImages || checkboxes_)) t << htOnStateIcon;
    else if (SmallImages && item->ImageIndex >= 0 && X < 2 + sw + SmallImages->Width) t << htOnIcon;
    else if (X < ColumnLeft(0) + ColumnWidth(0)) t << htOnLabel;
    else t << htOnRight;
    // A point to the right of the first column only counts as on the item when RowSelect is set.
    if (!t.Contains(htOnRight) || RowSelect) t << htOnItem;
    return t;
}

void TCustomListView::ItemsChanged() {
    // Deferred while a BeginUpdate is open; EndUpdate calls this again when the last one closes.
    if (Items->updates_ > 0) return;
    // top_ is kept within the item range (0 when empty). A selected item that is no longer in the
    // list is dropped without firing OnSelectItem.
    top_ = std::clamp(top_, 0, std::max(0, Items->Count() - 1));
    if (selected_ && Items->IndexOf(selected_) < 0) selected_ = nullptr;
    UpdateScroll();
    Invalidate();
    if (header_) header_->Invalidate();
}

// Repaints the whole control; item changes don't touch layout or scroll state.
void TCustomListView::ItemChanged(TListItem*) { Invalidate(); }

void TCustomListView::ItemDeleting(TListItem* item) {
    // Only the selection needs forgetting; null stands for clearing the whole list.
    if (!item || item == selected_) selected_ = nullptr;
}

void TCustomListView::SetSelected(TListItem* item) {
    if (item == selected_) return;
    TListItem* old = selected_;
    // selected_ is updated before either event, so both handlers already see the new selection
    // through GetSelected.
    selected_ = item;
    if (old && OnSelectItem) OnSelectItem(this, old, false);
    // MakeVisible runs between the deselect and select events, so the new item is scrolled into
    // view before OnSelectItem reports it.
    if (item) item->MakeVisible();
    if (item && OnSelectItem) OnSelectItem(this, item, true);
    Invalidate();
}

void TCustomListView::ToggleChecked(TListItem* item) {
    // Only reached from user input (Space, or a left click on the state area). Setting Checked
    // directly never fires OnItemChecked.
    if (!item || !checkboxes_) return;
    item->SetChecked(!item->GetChecked());
    if (OnItemChecked) OnItemChecked(this, item);
}

void TCustomListView::Scroll(int dy) {
    int visible = std::max(1, (GetClientHeight() - HeaderHeight()) / RowHeight());
    // The top stops where the last page is full. Example: 30 items and 8 visible rows allow tops 0
    // to 22.
    int top = std::clamp(top_ + dy, 0, std::max(0, Items->Count() - visible));
    if (top == top_) return;
    top_ = top;
    UpdateScroll();
    Invalidate();
}

void TCustomListView::UpdateScroll() {
    int visible = std::max(1, (GetClientHeight() - HeaderHeight()) / RowHeight());
    // The bar is only shown when the items don't all fit. Its page is the visible row count and
    // its position is top_.
    bool need = Items->Count() > visible;
    if (need != ScrollBarVisible(SB_VERT)) ShowScrollBar(SB_VERT, need);
    if (need) SetScrollInfo(SB_VERT, 0, Items->Count() - 1, visible, top_);
    // Keeps the header child matching the client width and the current header height, which also
    // hides it in non-report styles.
    if (header_) header_->SetBounds(0, 0, GetClientWidth(), HeaderHeight());
}

void TCustomListView::WMSize(TMessage& m) {
    // The base handling runs first so the client size is current before the row count is
    // recomputed.
    TFramedControl::WMSize(m);
    UpdateScroll();
}

void TCustomListView::Paint() {
    TRect cr = ClientRect();
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = GetColor();
    Canvas->FillRect(cr);
    bool enabled = IsEnabledInChain();
    // Starts at top_ and stops at the first row whose top is past the client area.
    for (int i = top_; i < Items->Count(); ++i) {
        TRect r = ItemRect(i);
        if (r.Top >= cr.Bottom) break;
        TListItem* item = Items->Item(i);
        bool sel = item == selected_;
        TCustomDrawState state;
        if (sel) state << cdsSelected;
        if (sel && Focused()) state << cdsFocused;
        if (item->GetChecked()) state << cdsChecked;
        if (!enabled) state << cdsDisabled;
        Canvas->Font->Assign(Font);
        Canvas->Brush->Style = bsSolid;
        // Brush and font are set before OnCustomDrawItem, so the handler sees the default colours
        // and can change them. Setting DefaultDraw to false skips the rest of the row.
        Canvas->Brush->Color = sel ? (Focused() ? clHighlight : clBtnFace) : GetColor();
        Canvas->Font->Color = !enabled ? clGrayText : (sel && Focused()) ? clHighlightText : Font->Color.Get();
        bool defaultDraw = true;
        if (OnCustomDrawItem) OnCustomDrawItem(this, item, state, defaultDraw);
        if (!defaultDraw) continue;
        // The brush colour is read after the handler runs, so a colour the handler chose is used
        // for the selection fill.
        TColor back = Canvas->Brush->Color;
        // The state image and icon stay on the list's colour; the selection covers the texts.
        int x = 2;
        if (StateImages && item->GetStateIndex() >= 0) {
            StateImages->Draw(Canvas, x, r.Top + (r.Height() - StateImages->Height) / 2, item->GetStateIndex(), enabled);
        } else if (checkboxes_) {
            DrawCheckBoxGlyph(Canvas, x, r.Top + (r.Height() - 13) / 2, item->GetChecked() ? cbChecked : cbUnchecked, enabled);
        }
        x += StateWidth();
        if (SmallImages && item->ImageIndex >= 0) {
            SmallImages->Draw(Canvas, x, r.Top + (r.Height() - SmallImages->Height) / 2, item->ImageIndex, enabled);
            x += SmallImages->Width + 2;
        }
        // Without columns, the caption may use the whole client width.
        int col0End = Columns->Count() ? ColumnWidth(0) : cr.Width();
        // The fill spans the first column, or the whole row with RowSelect. The max keeps the
        // rectangle from inverting when the images reach past the first column.
        TRect selRect(x, r.Top, RowSelect ? cr.Right : std::max(x, col0End), r.Bottom);
        Canvas->Brush->Style = bsSolid;
        Canvas->Brush->Color = back;
        if (sel) Canvas->FillRect(selRect);
        Canvas->Brush->Style = bsClear;
        TRect tr(x + 2, r.Top, col0End - 2, r.Bottom);
        Canvas->DrawText(item->Caption, tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        for (int c = 1; c < Columns->Count(); ++c) {
            // Column c shows SubItems[c - 1]; missing strings draw as empty text.
            UnicodeString text = c - 1 < item->SubItems->Count() ? item->SubItems->Strings(c - 1) : UnicodeString();
            TRect sr(ColumnLeft(c) + 6, r.Top, ColumnLeft(c) + ColumnWidth(c) - 4, r.Bottom);
            TListColumn* col = Columns->Items(c);
            unsigned align = col->Alignment == taCenter ? DT_CENTER : col->Alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
            // Only a row-selected row keeps the highlight text colour in the sub-item columns,
            // because only then does the fill cover them.
            if (!sel || !RowSelect) Canvas->Font->Color = enabled ? Font->Color.Get() : clGrayText;
            Canvas->DrawText(text, sr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | align);
        }
        if (sel && Focused()) DrawFocusFrame(Canvas, selRect);
    }
}

void TCustomListView::DefaultHandler(TMessage& m) {
    switch (m.Msg) {
    // Asks the dialog to pass arrow keys and characters to the list instead of using them for
    // navigation.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    case WM_KEYDOWN: {
        int i = GetItemIndex();
        // A page moves one row less than fits, at least 1. With no selection, i is -1, so Down
        // selects the first item and Up is clamped to it as well.
        int page = std::max(1, (GetClientHeight() - HeaderHeight()) / RowHeight() - 1);
        switch (m.WParam) {
        case VK_UP: MoveSelection(i - 1); break;
        case VK_DOWN: MoveSelection(i + 1); break;
        case VK_HOME: MoveSelection(0); break;
        case VK_END: MoveSelection(Items->Count() - 1); break;
        case VK_PRIOR: MoveSelection(i - page); break;
        case VK_NEXT: MoveSelection(i + page); break;
        case VK_SPACE: ToggleChecked(selected_); break;
        default: break;
        }
        // Every key-down ends here, so keys the list doesn't handle never reach the base handler.
        return;
    }
    case WM_VSCROLL: {
        WORD code = LOWORD(static_cast<std::uintptr_t>(m.WParam));
        int pos = ScrollTrackPos(SB_VERT, m.WParam);
        int visible = std::max(1, (GetClientHeight() - HeaderHeight()) / RowHeight());
        switch (code) {
        case SB_LINEUP: Scroll(-1); break;
        case SB_LINEDOWN: Scroll(1); break;
        case SB_PAGEUP: Scroll(-visible); break;
        case SB_PAGEDOWN: Scroll(visible); break;
        // Thumb messages scroll by the difference between the tracked position and top_.
        case SB_THUMBTRACK: case SB_THUMBPOSITION: Scroll(pos - top_); break;
        default: break;
        }
        return;
    }
    case LVM_GETHEADER: m.Result = reinterpret_cast<LRESULT>(header_->Handle()); return;
    case LVM_GETITEMRECT: {
        auto* r = reinterpret_cast<TRect*>(m.LParam);
        int i = static_cast<int>(m.WParam);
        if (!r || i < 0 || i >= Items->Count()) {
            m.Result = 0;
            return;
        }
        // As with the Windows message, the caller puts the LVIR_ code in Left of the rectangle
        // before sending. ICON returns the state area, LABEL returns the row from after it, and
        // any other code returns the whole row.
        int code = r->Left;
        TRect ir = ItemRect(i);
        if (code == LVIR_ICON) ir.Right = ir.Left + 2 + StateWidth();
        else if (code == LVIR_LABEL) ir.Left = 2 + StateWidth();
        *r = ir;
        m.Result = 1;
        return;
    }
    default: TFramedControl::DefaultHandler(m); return;
    }
}

void TCustomListView::MoveSelection(int index) {
    // Does nothing on an empty list; any other index is clamped to the first or last item.
    if (Items->Count() == 0) return;
    SetSelected(Items->Item(std::clamp(index, 0, Items->Count() - 1)));
}

void TCustomListView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Focus is taken on any button, before hit testing.
    if (CanFocus() && !Focused()) SetFocus();
    if (Button == mbLeft || Button == mbRight) {
        THitTests hit = GetHitTestInfoAt(X, Y);
        TListItem* item = GetItemAt(X, Y);
        // Both the left and right buttons select. The check box only toggles on a left click in
        // the state area with Checkboxes on.
        if (item && (hit.Contains(htOnItem) || hit.Contains(htOnStateIcon) || RowSelect)) SetSelected(item);
        if (item && Button == mbLeft && checkboxes_ && hit.Contains(htOnStateIcon)) ToggleChecked(item);
    }
    TFramedControl::MouseDown(Button, Shift, X, Y);
}

bool TCustomListView::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // The base handler gets the wheel first; if it handles it, no scrolling happens.
    if (TFramedControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // Scrolls three rows per 120 units, with integer division dropping partial notches; a negative
    // delta scrolls down. Example: -240 gives Scroll(6).
    Scroll(-WheelDelta / 120 * 3);
    return true;
}

void TCustomListView::DoEnter() {
    // The selection colour and focus frame depend on focus, so the rows are repainted on entering
    // and leaving.
    Invalidate();
    TFramedControl::DoEnter();
}

void TCustomListView::DoExit() {
    Invalidate();
    TFramedControl::DoExit();
}
