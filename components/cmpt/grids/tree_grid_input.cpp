// The tree grid's sign click, its Shift keys and the drawing of the tree column.
#include "components/cmpt/controls/cmpt_tree_draw.h"
#include "components/cmpt/grids/vo_tree_grid.h"
#include "platform/graphics/canvas.h"
#include "platform/win/window_api.h"

// Handles the tree grid's own input on its tree column and indents that column's drawing. A left
// click on the node's sign toggles the node, and Shift with Space, Left or Right expands or
// collapses the current node. Cells whose column id is realTreeColId get the gcsTreeColumn flag
// when their drawing starts. Later drawing steps check that flag: the text is indented after the
// cell-data event, and tree lines are drawn over the background. The editor's left edge moves by
// the same node offset when editorCellState has the flag.
void VO_tree_grid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        const TGridCoord cell = MouseCoord(X, Y);
        const int col = cell.X;
        const int row = cell.Y;
        Smp_Node* node = col >= 0 && row >= 0 ? getNode(row) : nullptr;
        // Only nodes with children have a sign to click, and only in cells flagged as the tree
        // column.
        if (node && node->first_child && (GetCellState(col, row) & gcsTreeColumn)) {
            const int c = CellRect(col, row).Left + GetNodeOffset(node, true);
            // The sign is the 18 pixels just left of the node's offset. For example, a cell
            // starting at 100 with offset 40 takes clicks with X from 123 to 139.
            if (c - 18 < X && X < c) {
                if (!(node->flags & SMP_NO_SIGN)) expandWithEvent(node, !node->is_expanded());
                // The handler's return value decides the final expanded state, after any toggle
                // above.
                if (OnTreeSignClick) node->set_expanded(OnTreeSignClick(this, node, node->is_expanded()));
                // The base handler runs only to move to a cell that is not current. The return
                // below keeps it from also running for a sign click on the current cell.
                if (col != GetCol() || row != GetRow()) VO_common_grid::MouseDown(Button, Shift, X, Y);
                setRow(row);
                ForceRedraw(true);
                return;
            }
        }
    }
    VO_common_grid::MouseDown(Button, Shift, X, Y);
}

bool VO_tree_grid::shift_key(WORD key) {
    Smp_Node* node = get_current_node();
    // GetKeyState is negative while the key is held, so these keys act only with Shift down.
    if (!node || GetKeyState(VK_SHIFT) >= 0) return false;
    if (key == VK_SPACE)
        expandWithEvent(node, !node->is_expanded());
    else if (key == VK_LEFT || key == VK_RIGHT)
        expandWithEvent(node, key == VK_RIGHT);
    else
        return false;
    // Only handled keys redraw and return true. Any other key returns false above and goes on to
    // the base window procedure.
    ForceRedraw(true);
    return true;
}

void VO_tree_grid::WndProc(TMessage& Message) {
    if (Message.Msg == WM_KEYDOWN && shift_key(static_cast<WORD>(Message.WParam))) {
        Message.Result = 0;
        return;
    }
    // A Shift+Space key-down has already toggled the node, so its character message is dropped
    // here rather than passed to the grid.
    if (Message.Msg == WM_CHAR && Message.WParam == u' ' && GetKeyState(VK_SHIFT) < 0) return;
    VO_common_grid::WndProc(Message);
}

bool VO_tree_grid::initCellDrawing(int col, int row, const TRect& rect, TGridDrawState state) {
    if (!VO_common_grid::initCellDrawing(col, row, rect, state)) return false;
    if (cellData.colId == realTreeColId) cellData.setStateFlags(gcsTreeColumn);
    return true;
}

void VO_tree_grid::invokeCellDataEvent() {
    VO_common_grid::invokeCellDataEvent();
    // The indent is added after the event, so a text rectangle set by the event is still shifted
    // past the tree lines.
    if (cellData.hasStateFlags(gcsTreeColumn) && cellData.node) textRect.Left += GetNodeOffset(cellData.node, true);
}

void VO_tree_grid::drawCellBackground() {
    VO_common_grid::drawCellBackground();
    if (!cellData.hasStateFlags(gcsTreeColumn) || !cellData.node) return;
    // The next row's node is passed so the tree lines can tell whether the branch continues below.
    auto* next = static_cast<Smp_Node*>(getItem(this, cellData.row + 1));
    drawTreeLines(bitmapCanvas->Handle, cellData.node, next, cellRect, getRoot(), getRootCount() == 1, 0,
                  getTreeLines() == tlGray);
}

void VO_tree_grid::setEditorRect(TRect r) {
    // The editor starts at the node's offset minus 2 so that it sits over the indented text, not
    // over the tree lines.
    if (editorCellState & gcsTreeColumn) r.Left += GetNodeOffset(get_current_node(), true) - 2;
    VO_common_grid::setEditorRect(r);
}
