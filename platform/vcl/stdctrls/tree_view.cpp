/*
 * The tree view control: a cached list of the shown nodes (rows_), rebuilt by EnsureRows only
 * after NodesChanged or NodeDeleting marks it stale, maps rows to pixels for scrolling, painting,
 * hit tests and keys. The scroll position is kept as a node (top_), not a row number, and TopRow
 * turns it back into a row against the current layout. Expanding and collapsing go through
 * ExpandOne and DoCollapse, which ask and notify the handlers and wrap their work in
 * BeginUpdate/EndUpdate. The selection is a node's selected_ flag kept in step with selections_,
 * plus current_ (Selected) and anchor_ (start of a Shift range).
 */
#include "platform/vcl/stdctrls/tree_view.h"

#include <algorithm>

#include "platform/graphics/draw_text.h"
#include "platform/vcl/stdctrls/std_draw.h"

// Items is declared before items_, so it is initialised first and items_ then owns that same
// TTreeNodes.
TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TFramedControl(AOwner), Items(new TTreeNodes(this)), items_(Items) {
    // Keeps the position and gives a default size of 200 by 150.
    SetBounds(GetLeft(), GetTop(), 200, 150);
    ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
    SetColor(clWindow);
}

TCustomTreeView::~TCustomTreeView() {
    OnDeletion = nullptr;  // the nodes go with the view, unannounced
    Destroying();
}

TTreeView::TTreeView(TComponent* AOwner) : TCustomTreeView(AOwner) {}

// ---------------------------------------------------------------- settings

void TCustomTreeView::SetIndent(int v) {
    // Any smaller value becomes 4; for example SetIndent(2) stores 4.
    indent_ = std::max(v, 4);
    Invalidate();
}

int TCustomTreeView::GetItemHeight() const {
    // A set height wins; with 0 the height follows the font: the height of "Mg" plus 3, at least
    // 16 (13 gives 16, 15 gives 18).
    if (itemHeight_ > 0) return itemHeight_;
    Canvas->Font->Assign(Font);
    return std::max(16, Canvas->TextHeight(u"Mg") + 3);
}

void TCustomTreeView::SetItemHeight(int v) {
    // A negative value becomes 0, that is, follow the font; the rows per page change, so the
    // scroll bar is redone.
    itemHeight_ = std::max(v, 0);
    UpdateScroll();
    Invalidate();
}

void TCustomTreeView::SetMultiSelect(bool v) {
    multiSelect_ = v;
    // Leaving multi-select keeps at most the current node selected.
    if (!v) ClearSelection(true);
}

// ---------------------------------------------------------------- rows

void TCustomTreeView::EnsureRows() const {
    // Walking GetNextVisible from the first node lists each shown node top to bottom; each node
    // records its own row in row_. The cache of a hidden top node is reset, since the rows it was
    // found in are gone.
    if (rowsValid_) return;
    rows_.clear();
    for (TTreeNode* n = Items->GetFirstNode(); n; n = n->GetNextVisible()) {
        n->row_ = static_cast<int>(rows_.size());
        rows_.push_back(n);
    }
    rowsValid_ = true;
    hiddenTop_ = shownTop_ = nullptr;
}

bool TCustomTreeView::HasRow(const TTreeNode* node) const {
    // A node's row_ may be left over from an earlier layout, so the entry is checked too: a node
    // hidden by a collapse may keep row_ 5 while rows_[5] now holds another node.
    return node->row_ >= 0 && node->row_ < static_cast<int>(rows_.size()) && rows_[static_cast<size_t>(node->row_)] == node;
}

int TCustomTreeView::RowCount() const {
    EnsureRows();
    return static_cast<int>(rows_.size());
}

TTreeNode* TCustomTreeView::RowNode(int Row) const {
    EnsureRows();
    return Row >= 0 && Row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(Row)] : nullptr;
}

// At least 1, so a very short client area still pages by one row; height 100 with rows of 16 gives
// 6.
int TCustomTreeView::VisibleCount() const { return std::max(1, GetClientHeight() / GetItemHeight()); }

int TCustomTreeView::TopRow() const {
    EnsureRows();
    int row = 0;
    // Without a top node the view is at row 0.
    if (const TTreeNode* t = top_) {
        // A top node hidden by a collapse gives way to its shown parent.
        if (!HasRow(t)) {
            // The walk up to a shown parent is done once per layout; later calls reuse shownTop_
            // until EnsureRows clears it.
            if (hiddenTop_ != t) {
                hiddenTop_ = t;
                while (t && !HasRow(t)) t = t->Parent(), ++tree_walk_steps;
                shownTop_ = t;
            }
            t = shownTop_;
        }
        row = t ? t->row_ : 0;
    }
    // The last row that can be on top leaves a full page below it: 10 rows with 6 visible gives at
    // most row 4.
    const int last = std::max(0, static_cast<int>(rows_.size()) - VisibleCount());
    return std::clamp(row, 0, last);
}

void TCustomTreeView::ScrollTo(int row) {
    EnsureRows();
    const int last = std::max(0, static_cast<int>(rows_.size()) - VisibleCount());
    row = std::clamp(row, 0, last);
    // Storing the node keeps the same node on top when rows are added or removed above it.
    top_ = rows_.empty() ? nullptr : rows_[static_cast<size_t>(row)];
    UpdateScroll();
    Invalidate();
}

// The bar appears only when the rows do not fit; its range is 0 to rows-1, its page the visible
// rows and its position TopRow.
void TCustomTreeView::UpdateScroll() {
    const int rows = RowCount();
    const int visible = VisibleCount();
    const bool need = rows > visible;
    if (need != ScrollBarVisible(SB_VERT)) ShowScrollBar(SB_VERT, need);
    if (need) SetScrollInfo(SB_VERT, 0, rows - 1, visible, TopRow());
}

TTreeNode* TCustomTreeView::GetTopItem() const { return RowNode(TopRow()); }

void TCustomTreeView::SetTopItem(TTreeNode* v) {
    // A hidden node is ignored; a shown one has a current row_ once EnsureRows has run.
    if (v && v->IsVisible()) {
        EnsureRows();
        ScrollTo(v->row_);
    }
}

void TCustomTreeView::NodesChanged(bool rows) {
    // With rows false only the look changed, so only a repaint follows.
    if (rows) rowsValid_ = false;
    // Inside BeginUpdate/EndUpdate the change is only recorded in changePending_.
    if (Items->updates_ > 0) {
        changePending_ = true;
        return;
    }
    if (rows) UpdateScroll();
    Invalidate();
}

void TCustomTreeView::NodeDeleting(TTreeNode* node) {
    // The nodes that go are marked (TTreeNodes::Delete), or they are all.
    const bool all = node == Items->root_.get();
    auto gone = [&](const TTreeNode* n) { return n && (all || n->deleting_); };
    if (OnDeletion)
        for (TTreeNode* n = all ? Items->GetFirstNode() : node; n; n = n->NextWithin(node)) OnDeletion(this, n);
    // Any pointer to a node that goes is dropped so no field is left pointing at a freed node.
    if (gone(current_)) current_ = nullptr;
    if (gone(anchor_)) anchor_ = nullptr;
    if (gone(top_)) top_ = nullptr;
    if (all) selections_.clear();
    else std::erase_if(selections_, gone);
    rowsValid_ = false;
}

// ---------------------------------------------------------------- expanding

void TCustomTreeView::ExpandOne(TTreeNode* node) {
    // Already expanded, or no button to expand: nothing to do.
    if (node->expanded_ || !node->GetHasChildren()) return;
    bool allow = true;
    if (OnExpanding) OnExpanding(this, node, allow);
    // OnExpanding may add the children or refuse; an allowed expand that still has no children
    // only loses its button.
    if (allow && !node->children_.empty()) {
        node->expanded_ = true;
        NodesChanged(true);
        if (OnExpanded) OnExpanded(this, node);
    } else if (allow) {
        node->hasChildren_ = false;  // it had nothing to show after all
        NodesChanged(false);
    }
}

// One update around the whole expand, so the view lays out and repaints once.
void TCustomTreeView::DoExpand(TTreeNode* node, bool recurse) {
    Items->BeginUpdate();
    ExpandOne(node);
    // The children a node gets as it expands are visited next.
    if (recurse)
        for (TTreeNode* n = node->NextWithin(node); n; n = n->NextWithin(node)) ExpandOne(n);
    Items->EndUpdate();
}

// When a collapse hides the current node, the current node moves to the collapsed node; the walk
// is top-down, so the outermost collapsed parent takes it.
void TCustomTreeView::DoCollapse(TTreeNode* node, bool recurse) {
    Items->BeginUpdate();
    // The current node's parents from this node down, by level: whether a node collapsed below
    // hides the current one is then one look (taken again if a handler moves the current node).
    std::vector<const TTreeNode*> way;
    const TTreeNode* wayOf = nullptr;
    auto hides = [&](const TTreeNode* n) {
        // A node at the current node's level or deeper cannot be its parent.
        if (!current_ || current_->level_ <= n->level_) return false;
        if (!recurse) return current_->HasAsParent(n);
        if (wayOf != current_) {
            wayOf = current_;
            way.clear();
            if (current_->HasAsParent(node)) {
                // way[k] is the current node's parent at level node->level_ + k: node at level 2
                // and current at level 5 give three entries, for levels 2, 3 and 4.
                way.resize(static_cast<size_t>(current_->level_ - node->level_));
                for (const TTreeNode* p = current_->parent_; p != node; p = p->parent_, ++tree_walk_steps)
                    way[static_cast<size_t>(p->level_ - node->level_)] = p;
                // The loop stops at node, so its entry is set here.
                way[0] = node;
            }
        }
        // Nodes deeper than the current node's parent fall past the end of way and do not hide it.
        const size_t at = static_cast<size_t>(n->level_ - node->level_);
        return at < way.size() && way[at] == n;
    };
    auto collapse = [&](TTreeNode* n) {
        if (!n->expanded_) return;
        bool allow = true;
        if (OnCollapsing) OnCollapsing(this, n, allow);
        if (!allow) return;
        // Tells the nodes of the collapse (see TTreeNodes::Collapsed), so shown states found
        // before are rechecked.
        Items->Collapsed(n);
        if (hides(n)) current_ = n;
        NodesChanged(true);
        if (OnCollapsed) OnCollapsed(this, n);
    };
    collapse(node);
    if (recurse)
        for (TTreeNode* n = node->NextWithin(node); n; n = n->NextWithin(node)) collapse(n);
    Items->EndUpdate();
}

void TCustomTreeView::FullExpand() {
    Items->BeginUpdate();
    // Each top-level node expands everything below it, all within one outer update.
    for (TTreeNode* n = Items->GetFirstNode(); n; n = n->getNextSibling()) DoExpand(n, true);
    Items->EndUpdate();
}

void TCustomTreeView::FullCollapse() {
    Items->BeginUpdate();
    // Each top-level node collapses everything below it, all within one outer update.
    for (TTreeNode* n = Items->GetFirstNode(); n; n = n->getNextSibling()) DoCollapse(n, true);
    Items->EndUpdate();
}

void TCustomTreeView::MakeNodeVisible(TTreeNode* node) {
    if (!node->IsVisible()) {
        // The parents are gathered bottom-up and then expanded outermost first, since an inner
        // parent only shows once the outer ones are expanded.
        std::vector<TTreeNode*> parents;
        for (TTreeNode* p = node->Parent(); p; p = p->Parent(), ++tree_walk_steps) parents.push_back(p);
        Items->BeginUpdate();
        for (auto p = parents.rbegin(); p != parents.rend(); ++p) ExpandOne(*p);
        Items->EndUpdate();
        if (!node->IsVisible()) return;  // a parent refused
    }
    EnsureRows();
    // Scrolls only as far as needed: with top 10 and 6 visible, row 20 puts row 15 on top, row 4
    // puts row 4 on top.
    const int row = node->row_, top = TopRow(), visible = VisibleCount();
    if (row < top) ScrollTo(row);
    else if (row >= top + visible) ScrollTo(row - visible + 1);
}

// ---------------------------------------------------------------- selection

void TCustomTreeView::SetNodeSelected(TTreeNode* node, bool v) {
    // A repeated set is a no-op, so selections_ gets no duplicates.
    if (!node || node->selected_ == v) return;
    node->selected_ = v;
    if (v) selections_.push_back(node);
    else std::erase(selections_, node);
    Invalidate();
}

void TCustomTreeView::ClearSelection(bool KeepPrimary) {
    for (TTreeNode* n : selections_)
        if (!KeepPrimary || n != current_) n->selected_ = false;
    // The current node stays only if it was selected.
    const bool keep = KeepPrimary && current_ && current_->selected_;
    selections_.clear();
    if (keep) selections_.push_back(current_);
    Invalidate();
}

void TCustomTreeView::SetSelected(TTreeNode* v) {
    // OnChange fires only when the current node moves; the anchor moves with it.
    const bool moved = v != current_;
    ClearSelection();
    current_ = anchor_ = v;
    if (v) {
        SetNodeSelected(v, true);
        MakeNodeVisible(v);
    }
    if (moved) Change(v);
}

void TCustomTreeView::Select(TTreeNode* Node, TShiftState ShiftState) {
    if (!Node) return;
    // Ctrl and Shift count only with MultiSelect and the matching MultiSelectStyle flag.
    const bool ctrl = multiSelect_ && ShiftState.Contains(ssCtrl) && MultiSelectStyle.Contains(msControlSelect);
    const bool shift = multiSelect_ && ShiftState.Contains(ssShift) && MultiSelectStyle.Contains(msShiftSelect);
    if (shift) {
        // The range runs from the anchor, else the current node, else the node alone; Ctrl with
        // Shift keeps what was selected. The anchor does not move, so repeated Shift clicks grow
        // or shrink from the same row.
        SelectRange(anchor_ ? anchor_ : current_ ? current_ : Node, Node, ctrl);
    } else if (ctrl) {
        // Ctrl toggles the node and makes it the new anchor.
        SetNodeSelected(Node, !Node->selected_);
        anchor_ = Node;
    } else {
        ClearSelection();
        SetNodeSelected(Node, true);
        anchor_ = Node;
    }
    current_ = Node;
    Invalidate();
}

void TCustomTreeView::Select(const std::vector<TTreeNode*>& Nodes) {
    ClearSelection();
    // Null and repeated entries are skipped; without MultiSelect only the first node counts.
    for (TTreeNode* n : Nodes)
        if (n && !n->selected_) {
            n->selected_ = true;
            selections_.push_back(n);
            if (!multiSelect_) break;
        }
    // The current node stays when it is among the selected; otherwise the first selected becomes
    // current and anchor.
    if (!selections_.empty() && !(current_ && current_->selected_)) current_ = anchor_ = selections_.front();
    Invalidate();
}

void TCustomTreeView::Subselect(TTreeNode* Node, bool Validate) {
    if (!multiSelect_) return;
    // Validate true takes the node out; false adds it.
    SetNodeSelected(Node, !Validate);
}

void TCustomTreeView::SelectRange(TTreeNode* from, TTreeNode* to, bool keep) {
    // If either end is hidden, the range is the target node alone.
    if (!from->IsVisible() || !to->IsVisible()) from = to;
    EnsureRows();
    int a = from->row_, b = to->row_;
    if (a > b) std::swap(a, b);
    if (!keep) ClearSelection();
    // Both ends are included: rows 7 and 3 select rows 3 to 7, five nodes.
    for (int r = a; r <= b; ++r) SetNodeSelected(rows_[static_cast<size_t>(r)], true);
}

void TCustomTreeView::Change(TTreeNode* Node) {
    if (OnChange) OnChange(this, Node);
}

// ---------------------------------------------------------------- geometry

int TCustomTreeView::TextLeft(const TTreeNode* node) const {
    // With ShowRoot a level 0 node is indented one step: level 1 with indent 19 starts at 40.
    return (node->Level() + (ShowRoot ? 1 : 0)) * indent_ + 2;
}

TRect TCustomTreeView::NodeRect(const TTreeNode* node, bool textOnly) const {
    if (!node->IsVisible()) return TRect();
    EnsureRows();
    const int h = GetItemHeight();
    // Rows above the top get a negative y.
    const int y = (node->row_ - TopRow()) * h;
    TRect r(0, y, GetClientWidth(), y + h);
    if (textOnly) {
        Canvas->Font->Assign(Font);
        r.Left = TextLeft(node);
        r.Right = r.Left + Canvas->TextWidth(node->text_) + 4;
    }
    return r;
}

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) const {
    if (Y < 0 || X < 0 || X >= GetClientWidth()) return nullptr;
    // RowNode returns null below the last row.
    return RowNode(TopRow() + Y / GetItemHeight());
}

THitTests TCustomTreeView::GetHitTestInfoAt(int X, int Y) const {
    if (Y < 0) return THitTests{htAbove};
    if (Y >= GetClientHeight()) return THitTests{htBelow};
    if (X < 0) return THitTests{htToLeft};
    if (X >= GetClientWidth()) return THitTests{htToRight};
    TTreeNode* node = GetNodeAt(X, Y);
    if (!node) return THitTests{htNowhere};
    const int text = TextLeft(node);
    // The button column is the indent step just left of the text: with text at 40 and indent 19 it
    // spans 19 to 37.
    const int button = text - 2 - indent_;
    if (X < button) return THitTests{htOnIndent};
    // Without buttons, or without children, the button column counts as indent.
    if (X < text - 2) return ShowButtons && node->GetHasChildren() ? THitTests{htOnButton} : THitTests{htOnIndent};
    if (X < NodeRect(node, true).Right) return THitTests{htOnItem, htOnLabel};
    return RowSelect ? THitTests{htOnItem, htOnRight} : THitTests{htOnRight};
}

// ---------------------------------------------------------------- painting

void TCustomTreeView::Paint() {
    const TRect cr = ClientRect();
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = GetColor();
    // The background is filled first; then rows from TopRow are drawn one per item height until
    // the client bottom.
    Canvas->FillRect(cr);
    EnsureRows();
    const int h = GetItemHeight();
    const bool enabled = IsEnabledInChain();
    const bool showSelection = Focused() || !HideSelection;
    for (int row = TopRow(), y = 0; row < static_cast<int>(rows_.size()) && y < cr.Bottom; ++row, y += h) {
        TTreeNode* node = rows_[static_cast<size_t>(row)];
        const TRect r(0, y, cr.Right, y + h);
        const bool sel = node->selected_ && showSelection;
        TCustomDrawState state;
        if (sel) state << cdsSelected;
        if (node == current_ && Focused()) state << cdsFocused;
        if (!enabled) state << cdsDisabled;
        Canvas->Font->Assign(Font);
        Canvas->Pen->Style = psSolid;
        Canvas->Brush->Style = bsSolid;
        // Brush and font are set before the handlers so that they can restyle the row through the
        // Canvas.
        Canvas->Brush->Color = sel ? (Focused() ? clHighlight : clBtnFace) : GetColor();
        Canvas->Font->Color = !enabled ? clGrayText : sel && Focused() ? clHighlightText : Font->Color.Get();
        bool defaultDraw = true, paintImages = true;
        if (OnCustomDrawItem) OnCustomDrawItem(this, node, state, defaultDraw);
        if (defaultDraw && OnAdvancedCustomDrawItem)
            OnAdvancedCustomDrawItem(this, node, state, cdPrePaint, paintImages, defaultDraw);
        // A handler that clears defaultDraw replaces the row: no default drawing and no post-paint
        // call.
        if (!defaultDraw) continue;
        DrawNode(node, r, state);
        if (OnAdvancedCustomDrawItem) OnAdvancedCustomDrawItem(this, node, state, cdPostPaint, paintImages, defaultDraw);
    }
}

void TCustomTreeView::DrawNode(TTreeNode* node, const TRect& row, TCustomDrawState state) {
    // The brush color as the handlers left it is the row's background.
    const TColor back = Canvas->Brush->Color;
    DrawLinesAndButton(node, row);
    const int left = TextLeft(node);
    TRect text(left, row.Top, RowSelect ? row.Right : std::min(row.Right, left + Canvas->TextWidth(node->text_) + 4),
               row.Bottom);
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = back;
    // The text area is filled only when its color differs from the control's or RowSelect is on.
    if (back != GetColor() || RowSelect) Canvas->FillRect(text);
    Canvas->Brush->Style = bsClear;
    TRect inner(left + 2, row.Top, row.Right, row.Bottom);
    Canvas->DrawText(node->text_, inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    Canvas->Brush->Style = bsSolid;
    if (state.Contains(cdsFocused)) DrawFocusFrame(Canvas, text);
}

void TCustomTreeView::DrawLinesAndButton(TTreeNode* node, const TRect& row) {
    // The level counts the root column when ShowRoot is on; at 0 there is neither line nor button.
    const int level = node->Level() + (ShowRoot ? 1 : 0);
    if (level == 0) return;
    const int mid = row.Top + row.Height() / 2;
    // The centre of the l-th indent column: with indent 19, column 1 is at 9 and column 2 at 28.
    auto column = [&](int l) { return (l - 1) * indent_ + indent_ / 2; };
    if (ShowLines) {
        Canvas->Pen->Color = clGrayText;
        Canvas->Pen->Style = psDot;
        // A line goes on down past each parent that has a later sibling: the parents whose column
        // lies inside the row, the first of them reached by the jump links.
        const int inside = (row.Right - indent_ / 2) / indent_ + 1;
        int l = std::min(level - 1, inside);
        const int root = ShowRoot ? 1 : 0;
        // AncestorAt reaches the deepest parent still drawn in one jump; the loop then steps up
        // one level per column.
        for (const TTreeNode* p = l > 0 ? node->AncestorAt(l - root) : nullptr; p && l > 0; p = p->Parent(), --l)
            if (p->getNextSibling()) {
                Canvas->MoveTo(column(l), row.Top);
                Canvas->LineTo(column(l), row.Bottom);
            }
        const int x = column(level);
        // The very first top-level node starts its line at the middle, and a last sibling ends it
        // there.
        const bool first = !node->getPrevSibling() && !node->Parent() && ShowRoot;
        Canvas->MoveTo(x, first ? mid : row.Top);
        Canvas->LineTo(x, node->getNextSibling() ? row.Bottom : mid + 1);
        Canvas->MoveTo(x, mid);
        Canvas->LineTo(x + indent_ / 2 + 2, mid);
        Canvas->Pen->Style = psSolid;
    }
    if (!ShowButtons || !node->GetHasChildren()) return;
    const int x = column(level);
    // A 9 by 9 box centred on the column; the minus is always drawn and the vertical stroke only
    // while collapsed.
    const TRect box(x - 4, mid - 4, x + 5, mid + 5);
    Canvas->Pen->Color = clGrayText;
    Canvas->Brush->Style = bsSolid;
    Canvas->Brush->Color = GetColor();
    Canvas->Rectangle(box);
    Canvas->Pen->Color = Font->Color.Get();
    Canvas->MoveTo(x - 2, mid);
    Canvas->LineTo(x + 3, mid);
    if (!node->expanded_) {
        Canvas->MoveTo(x, mid - 2);
        Canvas->LineTo(x, mid + 3);
    }
}

// ---------------------------------------------------------------- input

void TCustomTreeView::MoveTo(TTreeNode* node, TShiftState shift) {
    if (!node) return;
    // Ctrl alone in multi-select moves the focus only; otherwise the move selects, with Shift a
    // range (Ctrl dropped).
    if (multiSelect_ && shift.Contains(ssCtrl) && !shift.Contains(ssShift)) current_ = node;  // focus alone moves
    else Select(node, shift.Contains(ssShift) ? TShiftState{ssShift} : TShiftState{});
    MakeNodeVisible(node);
    Change(node);
}

void TCustomTreeView::KeyDown(WORD& Key, TShiftState Shift) {
    TFramedControl::KeyDown(Key, Shift);
    TTreeNode* node = current_;
    const int page = std::max(1, VisibleCount() - 1);
    // Row -1 means no shown current node: PageUp then goes to row 0, and PageDown to the row a
    // page less one down.
    const int row = node && node->IsVisible() ? (EnsureRows(), node->row_) : -1;
    switch (Key) {
    case VK_UP: MoveTo(node ? node->GetPrevVisible() : RowNode(0), Shift); break;
    case VK_DOWN: MoveTo(node ? node->GetNextVisible() : RowNode(0), Shift); break;
    case VK_HOME: MoveTo(RowNode(0), Shift); break;
    case VK_END: MoveTo(RowNode(RowCount() - 1), Shift); break;
    case VK_PRIOR: MoveTo(RowNode(std::max(0, row - page)), Shift); break;
    case VK_NEXT: MoveTo(RowNode(std::min(RowCount() - 1, row + page)), Shift); break;
    case VK_LEFT:
        if (node && node->expanded_) DoCollapse(node, false);
        else if (node) MoveTo(node->Parent(), {});
        break;
    case VK_RIGHT:
        if (node && !node->expanded_ && node->GetHasChildren()) DoExpand(node, false);
        else if (node && node->expanded_) MoveTo(node->getFirstChild(), {});
        break;
    default: return;
    }
    // Only handled keys are consumed.
    Key = 0;
}

void TCustomTreeView::KeyPress(char16_t& Key) {
    TFramedControl::KeyPress(Key);
    if (!current_) return;
    // '*' expands everything below the current node, '+' and '-' just the node.
    if (Key == u'*') DoExpand(current_, true);
    else if (Key == u'+') DoExpand(current_, false);
    else if (Key == u'-') DoCollapse(current_, false);
    else return;
    Key = 0;
}

void TCustomTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (CanFocus() && !Focused()) SetFocus();
    TTreeNode* node = GetNodeAt(X, Y);
    // A click on the button toggles the node without touching the selection.
    if (node && Button == mbLeft && GetHitTestInfoAt(X, Y).Contains(htOnButton)) {
        node->expanded_ ? DoCollapse(node, false) : DoExpand(node, false);
    } else if (node && Button == mbLeft) {
        Select(node, Shift);
        Change(node);
    } else if (node && Button == mbRight && !node->selected_) {
        Select(node);
        Change(node);
    }
    TFramedControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTreeView::DblClick() {
    if (current_ && current_->GetHasChildren()) current_->expanded_ ? DoCollapse(current_, false) : DoExpand(current_, false);
    TFramedControl::DblClick();
}

bool TCustomTreeView::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TFramedControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // Each 120 of wheel delta scrolls three rows, up for positive; integer division makes a delta
    // of 60 scroll nothing.
    ScrollTo(TopRow() - WheelDelta / 120 * 3);
    return true;
}

void TCustomTreeView::DefaultHandler(TMessage& m) {
    switch (m.Msg) {
    // Asks the dialog to pass arrow keys and characters on to the tree.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    case WM_VSCROLL: {
        const WORD code = LOWORD(static_cast<std::uintptr_t>(m.WParam));
        const int top = TopRow(), visible = VisibleCount();
        switch (code) {
        case SB_LINEUP: ScrollTo(top - 1); break;
        case SB_LINEDOWN: ScrollTo(top + 1); break;
        case SB_PAGEUP: ScrollTo(top - visible); break;
        case SB_PAGEDOWN: ScrollTo(top + visible); break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: ScrollTo(ScrollTrackPos(SB_VERT, m.WParam)); break;
        default: break;
        }
        return;
    }
    default: TFramedControl::DefaultHandler(m); return;
    }
}

void TCustomTreeView::WMSize(TMessage& m) {
    TFramedControl::WMSize(m);
    // A new height changes how many rows fit, so the scroll bar is redone.
    UpdateScroll();
}

void TCustomTreeView::DoEnter() {
    // Repaint, since the selection colors and HideSelection depend on focus.
    Invalidate();
    TFramedControl::DoEnter();
}

void TCustomTreeView::DoExit() {
    Invalidate();
    TFramedControl::DoExit();
}
