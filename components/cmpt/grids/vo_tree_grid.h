#pragma once
// VO_tree_grid: the common grid that shows one or more trees of Smp_Node as rows, one row per
// displayed node in display order, with expand/collapse signs and connector lines in a tree
// column. The grid never owns the nodes: the application builds the trees, hands the grid their
// roots, fills the cells in OnCellData (the record's node tells which node a row shows) and asks
// for the rows again with ForceRedraw after it changed a tree. Row checks are mirrored into the
// nodes; nodes expand and collapse by the sign, by Shift+Space/Left/Right and by two menu items.
//
// The implementation: vo_tree_grid.cpp (roots, rows, expand and collapse, selection, checks,
// sorting) and tree_grid_input.cpp (the sign click, the Shift keys and the tree column's drawing).
#include <functional>
#include <unordered_map>
#include <vector>

#include "components/cmpt/controls/smp_tree.h"
#include "components/cmpt/grids/vo_common_grid.h"

class TMenuItem;

enum TreeLinesType { tlSilver, tlGray };

using TTreeNodeCountEvent = std::function<void(TObject* Sender, Smp_Node* node, bool& show_node)>;
using TNodeExpandCollapseEvent = std::function<bool(TObject* Sender, Smp_Node* node, bool expanded)>;

class VO_tree_grid : public VO_common_grid {
public:
    explicit VO_tree_grid(TComponent* AOwner);
    ~VO_tree_grid() override;

    // ---- state ----
    std::vector<Smp_Node*> roots;  // not owned
    int treeColId = 1;
    int realTreeColId = 1;
    TMenuItem* expandAllItem = nullptr;
    TMenuItem* collapseAllItem = nullptr;
    TMenuItem* separatorItem = nullptr;

    // ---- properties and events ----
    int getRootCount() const { return rootCount_; }
    void setRootCount(int n);
    TreeLinesType getTreeLines() const { return treeLines_; }
    void setTreeLines(TreeLinesType v);
    bool getAdditionalRowsOnTop() const { return additionalRowsOnTop_; }
    void setAdditionalRowsOnTop(bool v);
    TTreeNodeCountEvent OnNodeCount;
    TNodeExpandCollapseEvent OnTreeSignClick;
    TNodeExpandCollapseEvent OnExpandCollapse;

    // ---- roots ----
    Smp_Node* getRoot() const { return roots.empty() ? nullptr : roots.front(); }
    void setRoot(Smp_Node* node);
    int AddRoot(Smp_Node* node);
    void ClearRoots();
    // Takes the node out of the roots (the caller may delete it afterwards), then redraws.
    void RemoveRoot(Smp_Node* node);

    // ---- set-up ----
    void init_grid(const INIT_GRID* rec, const GRID_COLUMN* cols, Smp_Node* root, bool extendedCheck);
    void init_grid(const INIT_GRID* rec, Smp_Node* root);
    using VO_column_grid::init_grid;
    void setTreeColumnId(int id);
    void updateRealTreeColId();

    // ---- nodes and rows ----
    Smp_Node* getNode(int row) { return static_cast<Smp_Node*>(getItem(this, AdjustRowNumber(row))); }
    Smp_Node* get_current_node() { return static_cast<Smp_Node*>(getItem(this, GetRow())); }
    int getRowFromNodesMap(Smp_Node* node) const;
    int GetNodeOffset(Smp_Node* node, bool withSign) const;
    static Smp_Node* getFirstVisibleNode(Smp_Node* node);
    static int countVisibleNodes(Smp_Node* node);
    int countGridRows() override;
    int countGridRowsForRoot(Smp_Node* root, int& rootLevelCount);

    // ---- expand and collapse ----
    void expandWithEvent(Smp_Node* node, bool expand);
    void ChangeNodeState(Smp_Node* node, bool expand);
    void change_all_state(bool expand);
    void expandCollapseOnClick(TObject* Sender);
    bool expandParentNodes(Smp_Node* node, bool includeSelf);
    bool select_node(Smp_Node* node, bool expandNode, bool addCheck);
    void select_and_redraw(Smp_Node* node, bool expandNode);

    // ---- checks ----
    bool checkRow(int row, bool value) override;
    virtual bool get_checks(int row);
    void SetChecksFromNodes();
    void check_branch(int row, bool value);
    void check_current_branch(bool value) { check_branch(GetRow(), value); }

    // ---- sorting and drawing ----
    using VO_common_grid::sort;
    void sort(int colId) override;
    void sort() override;
    bool initCellDrawing(int col, int row, const TRect& rect, TGridDrawState state) override;
    void invokeCellDataEvent() override;
    void drawCellBackground() override;
    void setEditorRect(TRect r) override;

protected:
    void WndProc(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void ColWidthsChanged() override;

private:
    void set_up_tree(const INIT_GRID* rec, Smp_Node* root);
    // Shift+Space, Shift+Left and Shift+Right on the current node; true when the key was taken.
    bool shift_key(WORD key);
    // The row of every node that has one. A row count only marks it stale (a group of a hundred
    // thousand rows expands without a map entry per row); the first lookup after that builds it
    // from rowItems, where a node's index is its row.
    mutable std::unordered_map<Smp_Node*, int> nodeRows;
    mutable bool nodeRowsStale_ = false;
    int rootCount_ = 0;
    TreeLinesType treeLines_ = tlSilver;
    bool additionalRowsOnTop_ = false;
};
