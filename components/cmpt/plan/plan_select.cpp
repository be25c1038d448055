// Selection of cells and works, moving the current row, the popup menus, the keyboard and the
// wheel.
#include <algorithm>
#include <cstdint>

#include "components/cmpt/controls/cmpt_keyboard.h"
#include "components/cmpt/plan/vo_plan.h"
#include "platform/vcl/menus/popup_menu.h"

namespace VO {

// A handler that rebuilt the rows has freed the row or work it was asked about: nothing changes
// then (false), the rebuild has chosen the current cell and the selection.
bool TPlan::selectCell(TRow* row, TColumn* column) {
    const unsigned built = rebuildCount;
    // A handler that returns false vetoes the move. Without a handler the new cell is always
    // taken. The counter is read before the handler runs, so any rebuild it causes is caught.
    if (OnSelectCell && (!OnSelectCell(this, row, column) || rebuildCount != built)) return false;
    // The old row is repainted before currentRow changes, so its highlight goes away.
    if (currentRow) invalidateRowBand(currentRow);
    currentRow = row;
    currentColumn = column;
    // A null row clears the current cell, and there is nothing to scroll to.
    if (!row) return true;
    // A row above the first visible one becomes the first. A row at or past rows.last scrolls so
    // it ends up just before last. Example: first 10, last 20, row 25 scrolls to 25 + 10 - 20 + 1
    // = 16, which puts last at 26 if the gap last - first stays 10.
    if (row->index < rows.first) rows.scroll(row->index, SB_THUMBTRACK);
    else if (row->index >= rows.last) rows.scroll(row->index + rows.first - rows.last + 1, SB_THUMBTRACK);
    else invalidateRowBand(row);
    return true;
}

bool TPlan::selectWork(TWork* work) {
    const unsigned built = rebuildCount;
    if (OnSelectWork && (!OnSelectWork(this, work) || rebuildCount != built)) return false;
    invalidateWork(selectedWork);
    selectedWork = work;
    if (work) {
        // lastDay is exclusive, so lastDay - 1 is the work's final day, and it becomes the first
        // visible day. A work starting after days.last is scrolled so that firstDay lands at the
        // right edge, by the same arithmetic as rows.
        if (work->lastDay < days.first) days.scroll(work->lastDay - 1, SB_THUMBTRACK);
        else if (work->firstDay > days.last) days.scroll(work->firstDay + days.first - days.last + 1, SB_THUMBTRACK);
        else invalidateWork(work);
    }
    // The links follow the selection, and this call runs even when work is null.
    links.select(selectedWork);
    return true;
}

void TPlan::moveDown(int n) {
    // Nothing happens without a current row or when it is already the last row.
    if (!currentRow || currentRow->index >= rows.count() - 1) return;
    selectWork(nullptr);
    // The sum is taken in 64 bits so a large n cannot overflow, then clamped to the last row.
    // Example: index 7, count 10, n 5 gives 9.
    const int target = static_cast<int>(std::min<int64_t>(rows.count() - 1, int64_t{currentRow->index} + n));
    selectCell(rows[static_cast<size_t>(target)], currentColumn);
}

void TPlan::moveUp(int n) {
    if (!currentRow || currentRow->index <= 0) return;
    if (selectedWork) selectWork(nullptr);
    // Clamped at row 0. Example: index 3, n 5 gives 0.
    const int target = static_cast<int>(std::max<int64_t>(0, int64_t{currentRow->index} - n));
    selectCell(rows[static_cast<size_t>(target)], currentColumn);
}

void TPlan::showPopup(int menu, int px, int py, bool mark) {
    // A read-only chart shows no popup.
    if (readOnly) return;
    // With mark set, the area within two day widths of the point is repainted.
    if (mark) invalidateAround(TPoint(px, py), 2 * days.usedDayWidth());
    // Popup takes screen coordinates, so the client point is converted first.
    const TPoint screen = ClientToScreen(TPoint(px, py));
    popups_[menu]->Popup(screen.X, screen.Y);
}

void TPlan::backToIdle() {
    stopAutoScroll();
    // Non-idle states reuse the last picture, so a full repaint is needed once the state is idle
    // again.
    mouseState = msIdle;
    Invalidate();
}

void TPlan::KeyPress(char16_t& Key) {
    // Escape (27) cancels a mouse operation in progress, and the base class still receives the
    // key.
    if (Key == 27 && mouseState != msIdle) backToIdle();
    TFramedControl::KeyPress(Key);
}

void TPlan::KeyDown(WORD& Key, TShiftState Shift) {
    // The base class sees the key first. All navigation below needs a current row.
    TFramedControl::KeyDown(Key, Shift);
    if (!currentRow) return;
    const int r = currentRow->index;
    const int count = rows.count();
    const auto deselect = [this] {
        if (selectedWork) selectWork(nullptr);
    };
    const auto rowAtIndex = [this](int64_t i) { return rows[static_cast<size_t>(i)]; };
    switch (Key) {
    case VK_PRIOR:
        if (r > 0) {
            deselect();
            // Page Up moves up by one page less one row: r - (last - first - 1). Example: first
            // 10, last 20, r 15 gives 6, clamped at 0.
            selectCell(rowAtIndex(std::max<int64_t>(0, int64_t{r} + rows.first - rows.last + 1)), currentColumn);
        }
        break;
    case VK_NEXT:
        if (r < count - 1) {
            deselect();
            // Page Down moves down by last - first - 1 rows. Example: first 10, last 20, r 15
            // gives 24, clamped to count - 1.
            selectCell(rowAtIndex(std::clamp<int64_t>(int64_t{rows.last} + r - rows.first - 1, 0, count - 1)),
                       currentColumn);
        }
        break;
    case VK_END:
        if (r < count - 1) {
            deselect();
            selectCell(rowAtIndex(count - 1), currentColumn);
        }
        break;
    case VK_HOME:
        if (r > 0) {
            deselect();
            selectCell(rowAtIndex(0), currentColumn);
        }
        break;
    case VK_LEFT: {
        deselect();
        // With no current column, Left goes to the last visible column. When there is no previous
        // column, the first visible one is taken, so Left stops at the first column.
        TColumn* c = currentColumn ? currentColumn->prevVisible(false) : columns_->lastVisible(false);
        if (!c) c = columns_->firstVisible(false);
        selectCell(currentRow, c);
        break;
    }
    case VK_UP: moveUp(1); break;
    case VK_DOWN: moveDown(1); break;
    case VK_RIGHT: {
        // Past the last visible column c is null. The cell is then selected without a column and
        // the row's first work is selected, which moves focus from the grid into the chart.
        TColumn* c = currentColumn ? currentColumn->nextVisible() : nullptr;
        TRow* row = currentRow;
        const unsigned built = rebuildCount;
        selectCell(row, c);
        // row was saved before selectCell. It is used only if no rebuild happened, because a
        // rebuild may have freed it.
        if (!c && rebuildCount == built && !row->works.empty()) selectWork(&row->works.front());
        break;
    }
    default: break;
    }
    // Typing starts an edit only on a current cell whose column has an editor.
    if (!currentRow || !currentColumn || currentColumn->Editor == etNone) return;
    const int ch = keyToChar(Key);
    // Return always starts an edit. Other keys start one only when they map to a character from 32
    // to 255.
    if (Key != VK_RETURN && (ch < 32 || ch > 255)) return;
    beginEdit(currentRow, currentColumn, Key);
    // Once an editor has opened, the key is posted to it again so the typed character lands in the
    // editor.
    if (activeEditor && Key != VK_RETURN) postKeyStroke(activeEditor, static_cast<BYTE>(Key), Shift);
}

// Wheel turns are added up and act per whole notch of 120, so fine-grained wheels and touchpads
// move the rows once they have turned as far as a notch.
void TPlan::mouseWheel(int delta) {
    // A wheel turn ends the day hover, and the header strip to the right of the columns is
    // repainted.
    if (mouseState == msDayHover) {
        mouseState = msIdle;
        invalidateSpan(TPoint(columns_->totalWidth, 0), TPoint(clientWidth, columns_->headerHeight));
    }
    wheelRest += delta;
    // Division truncates toward zero, so the remainder keeps its sign. Example: 200 gives n 1 with
    // 80 left, and -200 gives n -1 with -80 left.
    const int n = wheelRest / 120;
    wheelRest -= n * 120;
    if (n == 0) return;
    if (is_ctrl_down()) {
        // With Ctrl down the days scroll instead: n notches times the day step, and a positive n
        // moves to earlier days. The result is clamped into the int range.
        days.scroll(static_cast<int>(std::clamp<int64_t>(int64_t{days.first} - int64_t{n} * days.usedStep(), INT32_MIN,
                                                         INT32_MAX)),
                    SB_THUMBTRACK);
        return;
    }
    // Rows move only after the active edit has ended. If it cannot end, the wheel does nothing.
    if (!endEdit(true)) return;
    // A negative delta moves down by -n rows, a positive one moves up by n rows.
    if (n < 0) moveDown(-n);
    else moveUp(n);
}

}  // namespace VO
