/*
 * Holds the tree grid's root nodes and turns them into rows. countGridRows rebuilds rowItems with
 * one entry per shown node, placed after null entries for the fixed rows and beside null entries
 * for the additional rows, and marks the node-to-row map stale so the next lookup rebuilds it.
 * Root changes and expanding that changes rows call ForceRedraw(true) to get the rows again. Every
 * expand or collapse goes through expandWithEvent, so OnExpandCollapse can override each request.
 * Row checks are written through to the nodes, and sorting passes sort_col_proc to the root's
 * owner or to the root.
 */
#include "components/cmpt/grids/vo_tree_grid.h"

#include <algorithm>

#include "components/cmpt/controls/cmpt_tree_draw.h"
#include "components/cmpt/controls/vo_localization.h"
#include "platform/vcl/menus/menu_item.h"

VO_tree_grid::VO_tree_grid(TComponent* AOwner) : VO_common_grid(AOwner) {
    // Three more items of the header menu.
    separatorItem = new TMenuItem(this);
    // A caption of "-" makes the item a menu separator.
    separatorItem->SetCaption(u"-");
    expandAllItem = new TMenuItem(this);
    expandAllItem->SetCaption(localizedText(LT_GRID_EXPAND_ALL));
    expandAllItem->ImageIndex = 4;
    collapseAllItem = new TMenuItem(this);
    collapseAllItem->SetCaption(localizedText(LT_GRID_COLLAPSE_ALL));
    collapseAllItem->ImageIndex = 5;
    // Both items share one handler, which tells them apart by the sender: expandAllItem expands,
    // and the other item collapses.
    expandAllItem->OnClick = [this](TObject* s) { expandCollapseOnClick(s); };
    collapseAllItem->OnClick = [this](TObject* s) { expandCollapseOnClick(s); };
    for (TMenuItem* item : {separatorItem, expandAllItem, collapseAllItem}) headerMenu->Items->Add(item);
}

VO_tree_grid::~VO_tree_grid() = default;

// ---------------------------------------------------------------- roots and properties

void VO_tree_grid::setRoot(Smp_Node* node) {
    // Replaces all roots with this one node. A null node leaves one null entry, for which getRoot
    // returns null and no rows are counted.
    roots.assign(1, node);
    ForceRedraw(true);
}

int VO_tree_grid::AddRoot(Smp_Node* node) {
    roots.push_back(node);
    ForceRedraw(true);
    // Returns the new root's index: the third root added gets 2.
    return static_cast<int>(roots.size()) - 1;
}

void VO_tree_grid::ClearRoots() {
    roots.clear();
    ForceRedraw(true);
}

void VO_tree_grid::RemoveRoot(Smp_Node* node) {
    // Removes every occurrence of the node; an absent node changes nothing but still causes a
    // redraw.
    roots.erase(std::remove(roots.begin(), roots.end(), node), roots.end());
    ForceRedraw(true);
}

void VO_tree_grid::setRootCount(int n) {
    // rootCount_ caps the number of root-level rows; 0 means no cap (see countGridRowsForRoot).
    if (n == rootCount_) return;
    rootCount_ = n;
    ForceRedraw(true);
}

void VO_tree_grid::setTreeLines(TreeLinesType v) {
    if (v == treeLines_) return;
    treeLines_ = v;
    Invalidate();
}

void VO_tree_grid::setAdditionalRowsOnTop(bool v) {
    if (v == additionalRowsOnTop_) return;
    additionalRowsOnTop_ = v;
    Invalidate();
}

// ---------------------------------------------------------------- set-up

void VO_tree_grid::init_grid(const INIT_GRID* rec, const GRID_COLUMN* cols, Smp_Node* root, bool extendedCheck) {
    VO_column_grid::init_grid(rec, cols);
    set_up_tree(rec, root);
    extendedCheckMode = extendedCheck;
}

void VO_tree_grid::init_grid(const INIT_GRID* rec, Smp_Node* root) {
    VO_column_grid::init_grid(rec, false);
    set_up_tree(rec, root);
}

void VO_tree_grid::set_up_tree(const INIT_GRID* rec, Smp_Node* root) {
    treeColId = rec->TreeColId;
    updateRealTreeColId();
    setRoot(root);
    // The separator and the expand and collapse items are shown only while there is a root.
    for (TMenuItem* item : {separatorItem, expandAllItem, collapseAllItem}) item->SetVisible(root != nullptr);
}

void VO_tree_grid::setTreeColumnId(int id) {
    if (id == treeColId) return;
    treeColId = id;
    updateRealTreeColId();
    Invalidate();
}

void VO_tree_grid::updateRealTreeColId() {
    // A hidden tree column hands the tree over to the column that GetFirstVisibleColId gives for
    // it.
    realTreeColId = getColHidden(treeColId) ? GetFirstVisibleColId(treeColId) : treeColId;
}

void VO_tree_grid::ColWidthsChanged() {
    VO_common_grid::ColWidthsChanged();
    // Resolved again on every width change, so realTreeColId follows getColHidden.
    updateRealTreeColId();
}

// ---------------------------------------------------------------- nodes and rows

int VO_tree_grid::getRowFromNodesMap(Smp_Node* node) const {
    // The map is rebuilt lazily: a node's row is its index in rowItems, and the null entries of
    // fixed and additional rows are skipped.
    if (nodeRowsStale_) {
        nodeRowsStale_ = false;
        if (!nodeRows.empty()) nodeRows.clear();
        nodeRows.reserve(rowItems.size());
        for (size_t row = 0; row < rowItems.size(); ++row)
            if (rowItems[row]) nodeRows[static_cast<Smp_Node*>(rowItems[row])] = static_cast<int>(row);
    }
    const auto it = nodeRows.find(node);
    // Gives -1 for a node that has no row, such as one under a collapsed parent or one refused by
    // OnNodeCount.
    return it == nodeRows.end() ? -1 : it->second;
}

int VO_tree_grid::GetNodeOffset(Smp_Node* node, bool withSign) const {
    const Smp_Node* root = getRoot();
    // The indent is measured from the first root's level; it is 0 when the node or the root is
    // missing.
    return node && root ? getTreeIndent(node, root->level, withSign) : 0;
}

Smp_Node* VO_tree_grid::getFirstVisibleNode(Smp_Node* node) {
    while (node && node->is_hidden()) node = node->next;
    return node;
}

int VO_tree_grid::countVisibleNodes(Smp_Node* node) {
    if (!node) return 0;
    int n = 1;
    // Counts the node and all of its descendants through first_child and next.
    for (Smp_Node* c = node->first_child; c; c = c->next) n += countVisibleNodes(c);
    return n;
}

int VO_tree_grid::countGridRows() {
    // A negative AdditionalsRows counts as 0.
    const auto extra = static_cast<size_t>(std::max(AdditionalsRows, 0));
    // With 1 fixed row and 2 additional rows on top, the first node lands on row 3.
    rowItems.assign(static_cast<size_t>(GetFixedRows()) + (additionalRowsOnTop_ ? extra : 0), nullptr);
    nodeRowsStale_ = true;
    int rootLevelCount = 0;
    // rootLevelCount is shared by all roots, so rootCount_ caps the root-level rows of all roots
    // together.
    for (Smp_Node* root : roots) countGridRowsForRoot(root, rootLevelCount);
    if (!additionalRowsOnTop_) rowItems.insert(rowItems.end(), extra, nullptr);
    return static_cast<int>(rowItems.size());
}

int VO_tree_grid::countGridRowsForRoot(Smp_Node* root, int& rootLevelCount) {
    Smp_Node* node = getFirstVisibleNode(root);
    if (!node) return 0;
    const int baseLevel = root->level;
    int count = 0;
    // The walk follows get_next_visible through the root, its following siblings and their shown
    // descendants, and stops at the first node above the root's level.
    while (node && node->level >= baseLevel) {
        // With rootCount_ 2, the third root-level node ends the walk, and its children go with it.
        if (rootCount_ > 0 && node->level == baseLevel && rootLevelCount >= rootCount_) break;
        bool show = true;
        // A node that OnNodeCount hides gets no row and does not count toward rootCount_, but its
        // descendants are still visited.
        if (OnNodeCount) OnNodeCount(this, node, show);
        if (show) {
            if (node->level == baseLevel) ++rootLevelCount;
            ++count;
            rowItems.push_back(node);
        }
        node = node->get_next_visible();
    }
    return count;
}

// ---------------------------------------------------------------- expand and collapse

void VO_tree_grid::expandWithEvent(Smp_Node* node, bool expand) {
    // The handler's return value replaces the requested state.
    if (OnExpandCollapse) expand = OnExpandCollapse(this, node, expand);
    node->set_expanded(expand);
}

void VO_tree_grid::ChangeNodeState(Smp_Node* node, bool expand) {
    if (!node) return;
    const int level = node->level;
    // Walks the node and the nodes after it while they are deeper, which is its subtree. Only
    // nodes with children and without SMP_NO_SIGN change.
    for (Smp_Node* n = node; n && (n == node || n->level > level); n = n->get_next())
        if (n->first_child && !(n->flags & SMP_NO_SIGN)) expandWithEvent(n, expand);
}

void VO_tree_grid::change_all_state(bool expand) {
    // Visits the first root and its siblings through next, not the later entries of roots.
    for (Smp_Node* n = getRoot(); n; n = n->next) ChangeNodeState(n, expand);
    ForceRedraw(true);
}

void VO_tree_grid::expandCollapseOnClick(TObject* Sender) { change_all_state(Sender == expandAllItem); }

bool VO_tree_grid::expandParentNodes(Smp_Node* node, bool includeSelf) {
    bool changed = false;
    // Walks up to the top, expanding each collapsed node; the result tells whether anything
    // changed.
    for (Smp_Node* n = includeSelf ? node : node->parent; n; n = n->parent)
        if (!n->is_expanded()) {
            expandWithEvent(n, true);
            changed = true;
        }
    return changed;
}

bool VO_tree_grid::select_node(Smp_Node* node, bool expandNode, bool addCheck) {
    if (!node) return false;
    int row = getRowFromNodesMap(node);
    bool changed = false;
    if (row == -1) {
        // A node without a row gets its ancestors expanded, and itself as well when expandNode is
        // set.
        changed = expandParentNodes(node, expandNode);
    } else if (expandNode && !node->is_expanded()) {
        expandWithEvent(node, true);
        changed = true;
    }
    rebuilding = true;
    if (changed) {
        ForceRedraw(true);
        // The row is looked up again because the redraw rebuilt the rows.
        if (row == -1) row = getRowFromNodesMap(node);
    }
    if (row != -1) {
        // addCheck adds the row to the checks instead of moving the selection.
        if (addCheck)
            SetCheckAdd(row);
        else
            SelectRow(row);
    }
    rebuilding = false;
    // True only when the row was found and something expanded, which means ForceRedraw has already
    // run; select_and_redraw relies on this.
    return row != -1 && changed;
}

void VO_tree_grid::select_and_redraw(Smp_Node* node, bool expandNode) {
    // Redraws here when select_node did not: a null node, no row, or nothing expanded.
    if (!node || !select_node(node, expandNode, false)) ForceRedraw(true);
}

// ---------------------------------------------------------------- checks

bool VO_tree_grid::checkRow(int row, bool value) {
    const bool r = VO_common_grid::checkRow(row, value);
    // The node mirrors the row's check; rows without a node, such as fixed or additional rows,
    // change only the bits.
    if (Smp_Node* node = getNode(row)) node->set_checked(value);
    return r;
}

bool VO_tree_grid::get_checks(int row) {
    if (!getUseChecks()) return false;
    // For rows that show a node, the node's own flag wins over the bits.
    if (Smp_Node* node = getNode(row)) return node->is_checked();
    return VO_common_grid::getChecks(row);
}

void VO_tree_grid::SetChecksFromNodes() {
    for (int row = 0; row < GetRowCount(); ++row)
        if (Smp_Node* node = getNode(row)) checkRow(row, node->is_checked());
}

void VO_tree_grid::check_branch(int row, bool value) {
    setChecks(row, value);
    Smp_Node* node = getNode(row);
    if (!node) return;
    // Checks the following rows while they are deeper than the node, which are its shown
    // descendants; children under a collapsed node have no rows and are left alone.
    for (int r = row + 1; r < GetRowCount(); ++r) {
        Smp_Node* n = getNode(r);
        if (!n || n->level <= node->level) break;
        setChecks(r, value);
    }
}

// ---------------------------------------------------------------- sorting

void VO_tree_grid::sort(int colId) { VO_common_grid::sort(colId); }

void VO_tree_grid::sort() {
    // The base sort runs first, and then the tree order is applied.
    VO_common_grid::sort();
    Smp_Node* root = getRoot();
    // Without a handler there is no order to apply: the nodes keep theirs.
    if (!root || !OnSortCol) return;
    // An owner sorts the whole tree; otherwise the root sorts itself with the flag set.
    if (root->owner)
        root->owner->sort(sort_col_proc);
    else
        root->sort(sort_col_proc, true);
}
