#pragma once
// TCustomTreeView / TTreeView: a tree of nodes (tree_nodes.h) shown one row a node, indented by
// level, with expand buttons and dotted lines. Only the shown rows cost painting time: the rows of
// the expanded nodes are laid out when the tree changes, not per paint. One node or, with
// MultiSelect, several are selected (Ctrl adds or removes one, Shift a range of rows); Selected is
// the current node. Keys: Up/Down/Home/End/PageUp/PageDown move, Left collapses or goes to the
// parent, Right expands or goes to the first child, '+' and '-' expand and collapse, '*' expands
// everything below. A double click expands or collapses; custom drawing can restyle or replace a
// row, and draw after it (OnAdvancedCustomDrawItem at cdPostPaint).
#include <functional>
#include <vector>

#include "platform/vcl/framed_control.h"
#include "platform/vcl/stdctrls/custom_draw.h"
#include "platform/vcl/stdctrls/tree_nodes.h"

enum TMultiSelectStyles { msControlSelect, msShiftSelect, msVisibleOnly, msSiblingOnly };
using TMultiSelectStyle = TSet<TMultiSelectStyles>;

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVExpandingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVCustomDrawItemEvent =
    std::function<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw)>;
using TTVAdvancedCustomDrawItemEvent =
    std::function<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, TCustomDrawStage Stage,
                       bool& PaintImages, bool& DefaultDraw)>;

class TCustomTreeView : public TFramedControl {
public:
    explicit TCustomTreeView(TComponent* AOwner);
    ~TCustomTreeView() override;

    TTreeNodes* const Items;

    bool ShowButtons = true;
    bool ShowLines = true;
    bool ShowRoot = true;
    bool RowSelect = false;
    // An unfocused tree does not show its selection.
    bool HideSelection = true;
    bool ReadOnly = true;
    int GetIndent() const { return indent_; }
    void SetIndent(int v);
    TProperty<TCustomTreeView, int, &TCustomTreeView::GetIndent, &TCustomTreeView::SetIndent> Indent{this};
    // The row height; 0 follows the font.
    int GetItemHeight() const;
    void SetItemHeight(int v);
    TProperty<TCustomTreeView, int, &TCustomTreeView::GetItemHeight, &TCustomTreeView::SetItemHeight> ItemHeight{this};
    bool GetMultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool v);
    TProperty<TCustomTreeView, bool, &TCustomTreeView::GetMultiSelect, &TCustomTreeView::SetMultiSelect> MultiSelect{this};
    TMultiSelectStyle MultiSelectStyle{msControlSelect, msShiftSelect};

    // The current node; setting it selects that node alone (and scrolls to it).
    TTreeNode* GetSelected() const { return current_; }
    void SetSelected(TTreeNode* v);
    TProperty<TCustomTreeView, TTreeNode*, &TCustomTreeView::GetSelected, &TCustomTreeView::SetSelected> Selected{this};
    TTreeNode* GetTopItem() const;
    void SetTopItem(TTreeNode* v);
    TProperty<TCustomTreeView, TTreeNode*, &TCustomTreeView::GetTopItem, &TCustomTreeView::SetTopItem> TopItem{this};

    int SelectionCount() const { return static_cast<int>(selections_.size()); }
    TTreeNode* Selections(int i) const { return selections_.at(static_cast<size_t>(i)); }
    // Selects as a click with these keys would: alone, Ctrl adding or removing, Shift a range.
    void Select(TTreeNode* Node, TShiftState ShiftState = {});
    // Exactly these nodes are selected (the current node stays when it is one of them, else the first).
    void Select(const std::vector<TTreeNode*>& Nodes);
    // Adds a node to the selection (or takes it out) without moving the current node.
    void Subselect(TTreeNode* Node, bool Validate = false);
    void ClearSelection(bool KeepPrimary = false);
    void FullExpand();
    void FullCollapse();

    TTreeNode* GetNodeAt(int X, int Y) const;
    THitTests GetHitTestInfoAt(int X, int Y) const;
    // The shown rows: how many there are (expanded nodes' children included), the node of each.
    int RowCount() const;
    TTreeNode* RowNode(int Row) const;
    // How many whole rows the client area holds.
    int VisibleCount() const;

    TTVChangedEvent OnChange;
    TTVExpandingEvent OnExpanding;
    TTVExpandedEvent OnExpanded;
    TTVCollapsingEvent OnCollapsing;
    TTVExpandedEvent OnCollapsed;
    TTVExpandedEvent OnDeletion;
    TTVCustomDrawItemEvent OnCustomDrawItem;
    TTVAdvancedCustomDrawItemEvent OnAdvancedCustomDrawItem;

protected:
    void Paint() override;
    void DefaultHandler(TMessage& Message) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void WMSize(TMessage& Message) override;
    void DoEnter() override;
    void DoExit() override;
    // The selection changed by the user or by Selected: OnChange.
    virtual void Change(TTreeNode* Node);
    // Draws one row (the custom-draw events come around it).
    virtual void DrawNode(TTreeNode* Node, const TRect& Row, TCustomDrawState State);

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    // From the nodes: the shown rows or a node's look changed; a node (and all below) goes.
    void NodesChanged(bool rows);
    void NodeDeleting(TTreeNode* node);
    // With recurse every node below follows, top to bottom, one after another (no recursion).
    void DoExpand(TTreeNode* node, bool recurse);
    void DoCollapse(TTreeNode* node, bool recurse);
    void ExpandOne(TTreeNode* node);
    void MakeNodeVisible(TTreeNode* node);
    TRect NodeRect(const TTreeNode* node, bool textOnly) const;
    void SetNodeSelected(TTreeNode* node, bool v);

    void EnsureRows() const;
    // The node has a row in the current rows.
    bool HasRow(const TTreeNode* node) const;
    int TopRow() const;
    void ScrollTo(int row);
    void UpdateScroll();
    int TextLeft(const TTreeNode* node) const;
    void MoveTo(TTreeNode* node, TShiftState shift);
    void SelectRange(TTreeNode* from, TTreeNode* to, bool keep);
    void DrawLinesAndButton(TTreeNode* node, const TRect& row);

    std::unique_ptr<TTreeNodes> items_;
    mutable std::vector<TTreeNode*> rows_;
    mutable bool rowsValid_ = false;
    TTreeNode* top_ = nullptr;      // the first shown row's node (null: the first row)
    // A hidden top_ and its nearest shown parent, found once per layout of the rows.
    mutable const TTreeNode* hiddenTop_ = nullptr;
    mutable const TTreeNode* shownTop_ = nullptr;
    TTreeNode* current_ = nullptr;  // Selected
    TTreeNode* anchor_ = nullptr;   // where a Shift range starts
    std::vector<TTreeNode*> selections_;
    int indent_ = 19;
    int itemHeight_ = 0;
    bool multiSelect_ = false;
    bool changePending_ = false;  // a change inside BeginUpdate/EndUpdate
};

class TTreeView : public TCustomTreeView {
public:
    explicit TTreeView(TComponent* AOwner);
};
