// The mouse: presses select cells and works, open editors and popups, expand tree rows and start
// the drags (link, work move, column resize and reorder, pan); moves carry the drags on or set the
// cursor and the cell hint; releases report links and moves and apply column changes.
//
// Handlers of the events raised on the way may rebuild the rows (setRoot frees rows and works):
// a press that holds a row or a work compares rebuildCount after each event and stops when it
// changed.
#include <algorithm>
#include <cstdlib>

#include "components/cmpt/controls/cmpt_tree_draw.h"
#include "components/cmpt/plan/vo_plan.h"

namespace VO {

namespace {

// Distances are compared with a strict <, so a press counts as on an edge within 7 pixels of it.
constexpr int kEdge = 8;  // how near a column edge a press resizes

// The column a press at px in col's caption resizes: the previous visible column at col's left
// edge (hidden columns between them do not count, and the first visible column has none), col
// itself at its right edge; null elsewhere.
TColumn* resize_target(TColumn* col, int px) {
    // The left edge is tested first, so it wins when both edges are in reach, as on a narrow
    // column; a column whose Index() is 0 has no left-edge target.
    if (std::abs(px - col->left) < kEdge && col->Index() != 0)
        if (TColumn* prev = col->prevVisible(true)) return prev;
    if (std::abs(px - (col->left + col->GetWidth())) < kEdge) return col;
    return nullptr;
}

}  // namespace

void TPlan::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TFramedControl::MouseDown(Button, Shift, X, Y);
    pinShown = false;
    hideCellHint();
    mouseDownPoint = TPoint(X, Y);
    if (pinDay != -1) {
        pinDay = -1;
        Invalidate();
    }
    if (CanFocus()) SetFocus();
    if (!endEdit(true)) return;  // the application kept the editor open: the press goes no further
    TColumn* col = columnAt(X);
    TRow* row = rowAt(Y);
    // With a link popup set, a press on a link button of the last paint picks that link and opens
    // the popup at the pointer, and nothing else of the press runs.
    if (popups_[1]) {
        selectedLink = linkButtons.hitTest(X, Y);
        if (selectedLink) {
            showPopup(1, X, Y, false);
            return;
        }
    }
    if (Button == mbLeft && col && Y < columns_->headerHeight) {
        if (TColumn* target = resize_target(col, X)) {
            resizeColumn = target;
            // resizeX is the target's last pixel and resizeOffset keeps the line where the press
            // grabbed it: left 100 and width 80 give resizeX 179, a press at 176 gives offset 3, a
            // move to 200 puts the line at 203 and the release makes the width 104.
            resizeX = target->left + target->GetWidth() - 1;
            resizeOffset = resizeX - X;
            mouseState = msColumnResize;
            Invalidate();
            return;
        }
        headerPressed = true;
    }
    TWork* work = nullptr;
    if (row) {
        if (pressOnRow(Button, row, col, X, Y, work)) return;
    } else {
        const int hh = columns_->headerHeight;
        // On the day scale the lower half of the day caption pins the day under the pointer for
        // the day popup; a press there while hovering days ends here.
        if (!col && days.scale == 1 && hh / 2 < Y && Y < hh) {
            if (popups_[3]) {
                pinDay = dayAt(X);
                showPopup(3, X, Y, false);
            }
            if (mouseState == msDayHover) return;
        }
        if (chooserRect.Contains(mouseDownPoint)) {
            chooserPressed = true;
            Invalidate();
        }
    }
    // Panning needs the left button in the day area and off any work; any other press that finds a
    // drag state left over returns to idle.
    if (Button == mbLeft && !work && !col) {
        mouseState = msPan;
        panFirstDay = days.first;
        panX = X;
    } else if (mouseState != msIdle) {
        backToIdle();
    }
}

// A press on a row; true when the press is done with. work: the work pressed on, unless the press
// missed every part of it that counts.
bool TPlan::pressOnRow(TMouseButton button, TRow* row, TColumn* col, int px, int py, TWork*& work) {
    // rebuildCount is read once on entry, so rebuilt() tells whether a handler called below went
    // through setRoot, which frees the row, node and work this press holds.
    const unsigned built = rebuildCount;
    const auto rebuilt = [this, built] { return rebuildCount != built; };
    Smp_Node_Ex* node = row->node;
    const int baseLevel = root ? root->level : 0;
    // A tree sign counts only for a left press in a tree column, on a node with children and
    // without the 0x08 flag set.
    const bool treeSign = button == mbLeft && col && col->GetDrawTree() && node && node->first_child &&
                          !(node->flags & 0x08) && hitTreeSign(node, baseLevel, px - col->left);
    work = workAt(row, px);
    if (row != currentRow || col != currentColumn) selectCell(row, col);
    else if (currentRow && currentColumn && !treeSign) beginEdit(row, col, 0);
    if (rebuilt()) return true;
    bool newlySelected = false;
    if (work != selectedWork) newlySelected = selectWork(work);
    if (rebuilt()) return true;
    if (treeSign) {
        node->set_expanded(!node->is_expanded());
        if (OnTreeSign) OnTreeSign(this, node);
        // setRoot rebuilds every row from the root, so the row and node in hand are stale and the
        // press ends here.
        setRoot(root);
        return true;
    }
    if (button == mbRight && mouseState == msIdle) {
        if (work && work->kind == 0 && popups_[0]) {
            showPopup(0, px, py, false);
        } else if (col && popups_[4]) {
            showPopup(4, px, py, false);
        } else if (!col && !work && popups_[2]) {
            pinDay = dayAt(px);
            // The pin popup needs a day not left of the view and a current row with an ordinary
            // work; otherwise no day stays pinned.
            if (pinDay < days.first) pinDay = -1;
            else if (rowHasOrdinaryWork(currentRow)) {
                pinShown = true;
                showPopup(2, px, py, true);
            } else pinDay = -1;
        }
        if (rebuilt()) return true;
    }
    if (button == mbLeft && !col) {
        const TWorkHit hit = hitWork(row, px, 1);
        if (hit.result != 3 && !readOnly) {
            // A press on a work this press just selected always moves it; on a work already
            // selected, result 2 moves it and results 0 and 1 start a link drag, from the last day
            // for 1 and the first day for 0.
            if (newlySelected || hit.result == 2) {
                mouseState = msWorkMove;
                moveGrab = px - xOfDay(hit.work->firstDay, false);
                moveGrabDx = px - x(hit.work->firstDay);
                moveOffset = 0;
                if (currentRow) invalidateRowDays(currentRow);
            } else {
                mouseState = msLinkDrag;
                linkStartType = static_cast<uint8_t>(hit.result);
                linkStartRow = linkRow = row->index;
                linkStartDay = linkDay = hit.result == 1 ? hit.work->lastDay : hit.work->firstDay;
                linkSnapped = false;
                invalidateAround(TPoint(px, py), 10);
            }
            return true;
        }
        // Result 3 is a miss: the press then counts as one on empty row space, which lets
        // MouseDown start a pan.
        if (hit.result == 3) work = nullptr;
    }
    return false;
}

void TPlan::MouseMove(TShiftState Shift, int X, int Y) {
    TFramedControl::MouseMove(Shift, X, Y);
    lastMouse = TPoint(X, Y);
    TColumn* col = columnAt(X);
    TRow* row = rowAt(Y);
    switch (mouseState) {
    case msIdle:
        // A header press turns into a column reorder only after the pointer travels more than
        // kEdge pixels from the press; the dragged column is the one under the press point.
        if (headerPressed && col && std::abs(mouseDownPoint.X - X) > kEdge) {
            headerPressed = false;
            dragColumn = columnAt(mouseDownPoint.X);
            if (!dragColumn) return;
            mouseState = msColumnReorder;
            dropColumn = nullptr;
            dropX = dragColumn->left;
            Invalidate();
            return;
        }
        idleMove(col, row, X, Y);
        break;
    case msLinkDrag: linkDragMove(col, row, X, Y); break;
    case msWorkMove:
        if (!selectedWork) break;
        // Half a day's width is added before the grab offset is taken off, 19 / (2 * 1) = 9 pixels
        // at the defaults; moveOffset is the difference in days from the work's own first day.
        moveOffset = dayAt(X + days.usedDayWidth() / (2 * days.usedStep()) - moveGrab) - selectedWork->firstDay;
        if (currentRow) invalidateRowDays(currentRow);
        break;
    case msColumnResize:
        invalidateRect(resizeX - 1, 0, resizeX + 1, clientHeight);
        resizeX = X + resizeOffset;
        invalidateRect(resizeX - 1, 0, resizeX + 1, clientHeight);
        break;
    case msColumnReorder: {
        if (!col) break;
        dropColumn = col;
        // The drop mark sits at the target's right edge when the dragged column lies to its left,
        // else at its left edge; only a changed mark is repainted.
        const int nx = dragColumn->left < col->left ? col->left + col->GetWidth() : col->left;
        if (nx != dropX) {
            invalidateRect(dropX - 2, 0, dropX + 2, clientHeight);
            invalidateRect(nx - 2, 0, nx + 2, clientHeight);
            dropX = nx;
        }
        break;
    }
    case msDayHover: dayHoverMove(X, Y); break;
    case msPan: {
        const int d0 = dayAt(mouseDownPoint.X), d = dayAt(X);
        // The view moves two days per day dragged, against the drag, counted from the first day at
        // the press: first day 100, a press on day 50 and a drag to day 47 scroll to 106.
        if (d0 != d) days.scroll(panFirstDay + 2 * (d0 - d), SB_THUMBTRACK);
        break;
    }
    }
}

void TPlan::setCursorIfOther(TCursor cursor) {
    if (GetCursor() != cursor) SetCursor(cursor);
}

void TPlan::idleMove(TColumn* col, TRow* row, int px, int py) {
    const int hh = columns_->headerHeight;
    if (linkButtons.hitTest(px, py)) {
        setCursorIfOther(crHandPoint);
        return;
    }
    if (!col && row) {
        const int r = hitWork(row, px, 1).result;
        // Results 0 and 1 are the link ends and 2 the body that moves the work; anything else
        // keeps the default cursor.
        setCursorIfOther(r <= 1 ? crHandPoint : r == 2 ? crSizeWE : crDefault);
        return;
    }
    if (col && py < hh) {
        setCursorIfOther(resize_target(col, px) ? crHSplit : crDefault);
        return;
    }
    if (!col && hh / 2 < py && py < hh) {
        mouseState = msDayHover;
        setCursorIfOther(crHandPoint);
        dayHoverMove(px, py);
        return;
    }
    setCursorIfOther(crDefault);
    if (col && row) hoverCell(col, row);
    else hideCellHint();
}

void TPlan::linkDragMove(TColumn* col, TRow* row, int px, int py) {
    if (!selectedWork) return;
    const int half = rows.usedRowHeight() / 2;
    const TPoint anchor = linkAnchor(selectedWork, linkStartType == 1);
    // The rubber band's span is invalidated with the old end before linkDay and linkRow change,
    // and again with the new end when no auto scroll starts.
    invalidateSpan(anchor, TPoint(x(linkDay), y(linkRow) + half));
    linkDay = dayAt(px + days.usedDayWidth() / 2);
    linkRow = rowIndexAt(py);
    linkSnapped = false;
    if (!col && row) {
        const TWorkHit hit = hitWork(row, px, 2);
        if (hit.result <= 1) {
            linkSnapped = true;
            linkDay = hit.result == 1 ? hit.work->lastDay : hit.work->firstDay;
        }
    }
    const int totalWidth = columns_->totalWidth, hh = columns_->headerHeight;
    // Within 70 pixels of the right or bottom edge, or over the grid columns or the header, the
    // view scrolls on its own; elsewhere any auto scroll stops.
    if (px > clientWidth - 70) startAutoScroll(clientWidth - px, SB_LINEDOWN, false);
    else if (px < totalWidth) startAutoScroll(px - totalWidth + 70, SB_LINEUP, false);
    else if (py > clientHeight - 70) startAutoScroll(clientHeight - py, SB_LINEDOWN, true);
    else if (py < hh) startAutoScroll(py - hh + 70, SB_LINEUP, true);
    else {
        stopAutoScroll();
        invalidateSpan(anchor, TPoint(x(linkDay), y(linkRow) + half));
    }
}

void TPlan::dayHoverMove(int px, int py) {
    const int hh = columns_->headerHeight;
    // Hovering needs the pointer past the grid and its margin and inside the caption's lower half;
    // leaving that area returns to idle, and the caption strip is repainted in both cases so the
    // hover text is drawn or cleared.
    if (px > columns_->totalWidth + days.margin && hh / 2 < py && py < hh) {
        hoverDay = dayAt(px);
        hoverText = axis().hoverText(hoverDay, days.usedDayWidth());
    } else {
        mouseState = msIdle;
    }
    invalidateSpan(TPoint(columns_->totalWidth, 0), TPoint(clientWidth, hh));
}

void TPlan::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TFramedControl::MouseUp(Button, Shift, X, Y);
    stopAutoScroll();
    const TMouseState state = mouseState;
    switch (state) {
    case msLinkDrag: releaseLink(Y); break;
    case msWorkMove:
        if (OnMoveWork && selectedWork && moveOffset != 0) OnMoveWork(this, selectedWork, moveOffset);
        break;
    case msColumnResize:
        // A resized column keeps at least the columns' minWidth, and the day range is updated
        // because the room left for days has changed.
        if (resizeColumn) resizeColumn->Width = std::max(resizeX - resizeColumn->left + 1, columns_->minWidth);
        days.update();
        break;
    case msColumnReorder:
        if (dropColumn && dragColumn) dragColumn->SetIndex(dropColumn->Index());
        break;
    default: break;
    }
    // Idle and day hover stay as they are after a release; every other state goes back to idle
    // once its result has been applied.
    if (state != msIdle && state != msDayHover) backToIdle();
    // Both flags end with the button, whatever the state was: a flag left behind would turn a later
    // plain move into a column reorder.
    headerPressed = false;
    if (chooserPressed) {
        chooserPressed = false;
        Invalidate();
        if (chooserRect.Contains(TPoint(X, Y))) showColumnDialog();
    }
}

void TPlan::releaseLink(int py) {
    TRow* row = rowAt(py);
    if (!row) return;
    // The drop is tested at the x of linkDay, which holds the snapped day, rather than at the
    // pointer; only an end (result 0 or 1) of a work other than the selected one is reported.
    const TWorkHit hit = hitWork(row, x(linkDay), 0);
    if (hit.result <= 1 && OnSetLink && selectedWork && hit.work != selectedWork)
        OnSetLink(this, selectedWork, static_cast<TLinkType>(linkStartType), hit.work,
                  static_cast<TLinkType>(hit.result));
}

}  // namespace VO
