// The common grid's hint with the full text of a clipped cell.
#include "components/cmpt/grids/vo_common_grid.h"
#include "components/cmpt/grids/vo_hint_window.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi.h"
#include "platform/vcl/screen.h"

void VO_common_grid::MouseMove(TShiftState Shift, int X, int Y) {
    update_hint(X, Y);
    VO_column_grid::MouseMove(Shift, X, Y);
}

// A hint is wanted only over a non-fixed row past column 0. That holds either while no editor is
// open in a one-line list, or for a column whose Hint is set; otherwise any hint shown is
// released.
void VO_common_grid::update_hint(int X, int Y) {
    if (!m_hint) return;
    const TGridCoord cell = MouseCoord(X, Y);
    const int col = cell.X;
    const int row = cell.Y;
    bool wanted = col > 0 && row >= GetFixedRows();
    if (wanted) {
        const int id = get_col_id(col);
        const bool columnHint = initialized && id >= 0 && id < Columns->Count() && Columns->Items(id)->Hint;
        wanted = (!GetEditorMode() && getOneLineList()) || columnHint;
    }
    if (!wanted) {
        m_hint->ReleaseHandle();
        return;
    }
    if (!getCellData(col, row, CellRect(col, row), nullptr, false)) return;
    TCanvas* canvas = m_hint->Canvas;
    canvas->Font->Assign(getVoFont(cellData.textElem.fontIndex)->font);
    const UnicodeString text = cellData.text;
    TRect r(0, 0, 0, 0);
    const int len = static_cast<int>(text.size());
    // DT_CALCRECT only measures the single-line text into r; nothing is drawn.
    DrawTextW(canvas->Handle, text.c_str(), len, &r, DT_EDITCONTROL | DT_CALCRECT | DT_SINGLELINE);
    // The text must be at least as wide as the text rect less a fifth of its height. For example,
    // a rect 100 wide and 20 high gives 96, so text 96 pixels wide gets a hint and text 95 wide
    // does not.
    const int available = textRect.Width() - textRect.Height() / 5;
    if (text.empty() || r.Width() < available) {
        m_hint->ReleaseHandle();
        return;
    }
    // The measured rect moves to the cell's text position and goes to screen coordinates. The hint
    // reaches 5 pixels past the text and down to the cell's bottom, is widened by 1 on each side,
    // and its bottom is pulled up by 3.
    r.Offset(cellData.rect.Left + textRect.Left, cellData.rect.Top + textRect.Top);
    const TPoint topLeft = ClientToScreen(TPoint(r.Left, r.Top));
    const TPoint bottomRight = ClientToScreen(TPoint(r.Right + 5, CellRect(col, row).Bottom));
    TRect hint(topLeft.X - 1, topLeft.Y - 1, bottomRight.X + 1, bottomRight.Y - 3);
    // A text wider than the cell's monitor wraps across the whole width of that monitor.
    const TRect monitor = Screen->MonitorFromPoint(topLeft).BoundsRect;
    m_hint->wordWrap = hint.Width() > monitor.Width();
    if (m_hint->wordWrap) {
        TRect wrapped(0, 0, monitor.Width() - 2, 0);
        DrawTextW(canvas->Handle, text.c_str(), len, &wrapped, DT_EDITCONTROL | DT_CALCRECT | DT_WORDBREAK);
        // The wrapped hint spans the monitor less 1 pixel on each side, with the height measured
        // by word breaking.
        hint = TRect(monitor.Left + 1, hint.Top, monitor.Right - 1, hint.Top + wrapped.Height());
    }
    m_hint->ActivateHint(hint, text);
}
