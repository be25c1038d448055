// The paint pipeline: every paint renders into the off-screen bitmap (or reuses it during a drag)
// and copies the part being painted; the column headers and the grid cells.
#include "components/cmpt/controls/cmpt_drawing.h"
#include "components/cmpt/plan/plan_clip_rect.h"
#include "components/cmpt/plan/vo_plan.h"
#include "platform/graphics/bitmap.h"

namespace VO {

// The bitmap is rebuilt when no drag runs, while hovering days, while panning, or when it is
// marked dirty; other drags reuse the last render and draw their feedback over it.
bool TPlan::needsRender(TMouseState state, bool isDirty) {
    return state == msIdle || state == msDayHover || state == msPan || isDirty;
}

void TPlan::Paint() {
    if (needsRender(mouseState, dirty)) {
        render();
        dirty = false;
    }
    const TRect clip = Canvas->ClipRect();
    Canvas->BitBlt(clip.Left, clip.Top, clip.Width(), clip.Height(), offscreen->Canvas, clip.Left, clip.Top, SRCCOPY);
    // The drag feedback goes straight onto the screen canvas after the copy, so it never enters
    // the bitmap that a later drag paint reuses.
    if (mouseState != msIdle) paintDragFeedback(Canvas);
}

void TPlan::render() {
    // While suspended, as during a rebuild, nothing is rendered and Paint copies the old bitmap.
    if (suspended) return;
    TCanvas* c = offscreen->Canvas;
    c->Font->Assign(Font);
    paintColumnHeaders(c);
    forEachVisibleRow([this, c](TRow* row) { paintRowCells(c, row); });
    const int totalWidth = columns_->totalWidth;
    const int headerHeight = columns_->headerHeight;
    // The strip below the last row is filled with the control's colour so that no stale pixels
    // show.
    if (lastRowShown()) {
        const TRect below(0, headerHeight + (rows.last - rows.first) * rows.usedRowHeight(), clientWidth, clientHeight);
        fillSolidRect(c, &below, GetColor());
    }
    // The buttons are those of this paint's links: none when the links are not drawn.
    linkButtons.clear();
    // When the grid columns take the whole width there is no day area, and none of the day-area
    // drawing runs.
    if (totalWidth >= clientWidth) return;
    // The day area is clipped to the right of the grid; works, pin, links and handles are clipped
    // to below the header as well.
    TClipRect clip(c, totalWidth, 0, clientWidth, clientHeight);
    paintDayArea(c);
    clip.reset(totalWidth, headerHeight, clientWidth, clientHeight);
    if (options_.Contains(opDrawWorks))
        forEachVisibleRow([this, c](TRow* row) {
            for (const TWork& w : row->works) paintWork(c, w);
        });
    paintPin(c);
    if (options_.Contains(opDrawLinks)) paintLinks(c);
    if (selectedWork) paintHandles(c);
}

void TPlan::paintColumnHeaders(TCanvas* c) {
    const int headerHeight = columns_->headerHeight;
    bool isFirst = true;
    for (TColumn* col = columns_->firstVisible(true); col; col = col->nextVisible()) {
        TRect r(col->left, 0, col->left + col->GetWidth(), headerHeight);
        if (isFirst) {
            // The first visible column gives the left 16 pixels of its caption to the column
            // chooser button, whose rect MouseDown and MouseUp test.
            chooserRect = TRect(col->left, 0, col->left + 16, headerHeight);
            drawGridButton(c, &chooserRect, chooserPressed, colors_.get());
            r.Left += 16;
            isFirst = false;
        }
        drawBorder3D(c, &r, colors_.get(), true);
        // The first inset puts the gradient inside the border, and the second gives the caption
        // text a further pixel of room.
        r.Inflate(-1, -1);
        fillGradient(c, &r, headerGradientHi, headerGradientLo);
        r.Inflate(-1, -1);
        drawUtfText(c, 0, clBlack, &r, col->GetCaption(), DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    }
}

void TPlan::paintRowCells(TCanvas* c, TRow* row) {
    TCell cell(row, nullptr);
    for (int i = 0; i < columns_->Count(); ++i) {
        TColumn* col = columns_->Items(i);
        if (!col->GetVisible()) continue;
        // Cells in columns with an editor start white, and all the others start in the background
        // colour.
        cell.reset(col, col->Editor != etNone ? clWhite : colors_->Background);
        if (row == currentRow) {
            cell.options |= coHighlighted;
            if (col == currentColumn) cell.options |= coFocused;
        }
        paintCell(c, cell);
    }
}

void TPlan::paintCell(TCanvas* c, TCell& cell) {
    // The handler fills the cell first, so every option, colour and text read below is whatever it
    // set.
    if (OnCellSetData) OnCellSetData(this, cell);
    TRect r = cell.rect;
    const bool raised = cell.options & coRaised;
    const bool focused = cell.options & coFocused;
    // A read-only cell is never shown in the editable white.
    if ((cell.options & coReadOnly) && cell.backColor == clWhite) cell.backColor = colors_->Background;
    if (cell.options & coBorder) {
        drawBorder3D(c, &r, colors_.get(), raised);
        // The border takes the right and bottom pixel, and for a raised border the left and top
        // pixel too.
        r.Right -= 1;
        r.Bottom -= 1;
        if (raised) {
            r.Left += 1;
            r.Top += 1;
        }
    }
    if (cell.options & coFill) {
        const auto blend = [&cell](TColor sel) { return blendColors(cell.backColor, sel, 0); };
        if (raised) fillGradient(c, &r, headerGradientHi, headerGradientLo);
        else if (focused) fillGradient2(c, &r, colors_->FocusGradientHi, colors_->FocusGradientMid, colors_->FocusGradientLo);
        else if (cell.options & coHighlighted)
            fillGradient2(c, &r, blend(colors_->SelGradientHi), blend(colors_->SelGradientMid), blend(colors_->SelGradientLo));
        else fillSolidRect(c, &r, cell.backColor);
    }
    if ((cell.options & coDrawBackground) && OnDrawBackground) OnDrawBackground(this, c, r, cell);
    if (!(cell.options & coText)) return;
    TRow* row = cell.row;
    if (cell.column && cell.column->GetDrawTree() && row && row->node) {
        const int next = row->index + 1;
        // The tree lines need the next row's node; the last row passes null.
        Smp_Node* nextNode = next < rows.count() ? rows[static_cast<size_t>(next)]->node : nullptr;
        drawTreeLines(c, row->node, nextNode, r, root, false, rows.textTop, false);
        r.Left += getTreeIndent(row->node, root ? root->level : 0, true);
    }
    r.Top += rows.textTop;
    c->Font->Style = cell.fontStyle;
    drawUtfText(c, 6, focused ? clBlack : cell.fontColor, &r, cell.text, cell.format);
    c->Font->Style = TFontStyles();
    if (images_ && cell.column && cell.column->Editor == etBool) {
        // Image indexes 2 and 3 show the true and the false value, centred in the cell.
        const int index = cell.boolValue ? imageIndexes_[2] : imageIndexes_[3];
        images_->Draw(c, (r.Left + r.Right - images_->Width) / 2, (r.Top + r.Bottom - images_->Height) / 2, index,
                      !(cell.options & coReadOnly));
    }
}

}  // namespace VO
