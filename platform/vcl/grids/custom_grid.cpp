/*
 * Implements a self-drawn grid that scrolls, selects, resizes and moves rows and columns, and
 * hosts an in-place editor. Sizes live in the cols_ and rows_ axes; fixedCols_ and fixedRows_
 * header cells stay put, topLeft_ names the first scrolled cell, and current_ with anchor_ spans
 * the selection. grid_geometry turns this state into the pixel layouts (CalcDrawInfo) that
 * painting, hit testing and the scroll bars read, and most setters end by clamping
 * (ClampAfterResize), updating the bars and repainting. Mouse work is a state machine in
 * FGridState, with a timer that scrolls while the pointer is outside the cells. UpdateEdit creates
 * the editor on demand, and UpdateText writes its text back through SetEditText.
 */
#include "platform/vcl/grids/custom_grid.h"

#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/rtl/exceptions.h"
#include "platform/vcl/grids/grid_geometry.h"
#include "platform/vcl/grids/inplace_edit.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/window_functions.h"
#include "platform/win/window_api.h"

namespace gg = grid_geometry;

namespace {

// WMTimer scrolls only on this timer id, which runs during a mouse selection or move at one step
// per 60 ms tick.
constexpr UINT_PTR ScrollTimerId = 1;
constexpr UINT ScrollTimerMs = 60;
constexpr int WheelRows = 3;

[[noreturn]] void IndexOutOfRange() { throw EInvalidOperation("Grid index out of range"); }

// Where an index ends up when the cell at from moves to to.
int MoveAdjust(int v, int from, int to) {
    // For a move from 2 to 5, index 2 becomes 5 and indices 3, 4, 5 shift to 2, 3, 4. For a move
    // from 5 to 2, indices 2, 3, 4 become 3, 4, 5. All other indices keep their value.
    if (v == from) return to;
    if (from < to && v > from && v <= to) return v - 1;
    if (from > to && v >= to && v < from) return v + 1;
    return v;
}

}  // namespace

TCustomGrid::TCustomGrid(TComponent* AOwner) : TFramedControl(AOwner) {
    cols_.SetDefaultSize(64);
    cols_.SetCount(5);
    rows_.SetDefaultSize(24);
    rows_.SetCount(5);
    options_ = TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    ControlStyle = TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks, csClickEvents};
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() {
    Destroying();
    // The editor is freed with the children, after this part of the grid: it must not call back.
    if (inplaceEdit_) inplaceEdit_->grid_ = nullptr;
}

// ---------------------------------------------------------------- geometry

void TCustomGrid::CalcDrawInfoXY(TGridDrawInfo& DrawInfo, int UseWidth, int UseHeight) const {
    DrawInfo.Horz = gg::CalcAxis(cols_, HorzLineWidth(), fixedCols_, topLeft_.X, UseWidth);
    DrawInfo.Vert = gg::CalcAxis(rows_, VertLineWidth(), fixedRows_, topLeft_.Y, UseHeight);
}

void TCustomGrid::CalcDrawInfo(TGridDrawInfo& DrawInfo) const {
    const TRect client = GetClientRect();
    CalcDrawInfoXY(DrawInfo, client.Width(), client.Height());
}

TGridDrawInfo TCustomGrid::CalcDrawInfo() const {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    return info;
}

// Returns the pixels from the left column's start to the right column's end, and likewise for
// rows. It gives an empty TRect when ScreenRange fails for either axis, and the invalidation
// helpers ignore that rectangle.
TRect TCustomGrid::BoxRect(int ALeft, int ATop, int ARight, int ABottom) const {
    const TGridDrawInfo info = CalcDrawInfo();
    int l = 0, r = 0, t = 0, b = 0;
    if (!gg::ScreenRange(info.Horz, ALeft, ARight, l, r) || !gg::ScreenRange(info.Vert, ATop, ABottom, t, b))
        return TRect();
    return TRect(l, t, r, b);
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const { return BoxRect(ACol, ARow, ACol, ARow); }

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const {
    const TGridDrawInfo info = CalcDrawInfo();
    TGridCoord c{gg::CellAt(info.Horz, X), gg::CellAt(info.Vert, Y)};
    if (c.X < 0 || c.Y < 0) c = TGridCoord{-1, -1};
    return c;
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
    const TGridCoord c = MouseCoord(X, Y);
    ACol = c.X;
    ARow = c.Y;
}

// Vertical lines take horizontal space between columns, so the horizontal axis's line width
// follows goVertLine and the vertical axis's follows goHorzLine.
int TCustomGrid::HorzLineWidth() const { return options_.Contains(goVertLine) ? gridLineWidth_ : 0; }
int TCustomGrid::VertLineWidth() const { return options_.Contains(goHorzLine) ? gridLineWidth_ : 0; }

int TCustomGrid::ClientExtent(bool vertical) const {
    const TRect c = GetClientRect();
    return vertical ? c.Height() : c.Width();
}

// Gives the largest top row the geometry allows for the client height; callers raise it to at
// least fixedRows_ before clamping.
int TCustomGrid::MaxTopRow() const { return gg::MaxFirstCell(rows_, VertLineWidth(), fixedRows_, ClientExtent(true)); }
int TCustomGrid::MaxLeftCol() const { return gg::MaxFirstCell(cols_, HorzLineWidth(), fixedCols_, ClientExtent(false)); }

int TCustomGrid::GetVisibleRowCount() const {
    const TGridDrawInfo info = CalcDrawInfo();
    // Counts from the top row to the last fully visible one: a top of 3 and a last full row of 7
    // give 5, and the result is 0 when no row fits whole.
    return std::max(0, info.Vert.LastFullVisibleCell - topLeft_.Y + 1);
}

int TCustomGrid::GetVisibleColCount() const {
    const TGridDrawInfo info = CalcDrawInfo();
    return std::max(0, info.Horz.LastFullVisibleCell - topLeft_.X + 1);
}

// ---------------------------------------------------------------- size properties

void TCustomGrid::SetColCount(int Value) {
    // Keeps at least one column; ChangeSize then cuts the fixed count so that one scrollable
    // column remains.
    Value = std::max(Value, 1);
    ChangeSize(Value, GetRowCount());
}

void TCustomGrid::SetRowCount(int Value) {
    Value = std::max(Value, 1);
    ChangeSize(GetColCount(), Value);
}

void TCustomGrid::ChangeSize(int NewColCount, int NewRowCount) {
    const int oldCols = GetColCount(), oldRows = GetRowCount();
    if (NewColCount == oldCols && NewRowCount == oldRows) return;
    // Hides the editor before the counts shrink, so its text is stored while the cell still
    // exists; afterwards UpdateText would skip a cell past the end.
    if ((current_.X >= NewColCount || current_.Y >= NewRowCount) && editorMode_) HideEditor();
    cols_.SetCount(NewColCount);
    rows_.SetCount(NewRowCount);
    // Keeps at least one non-fixed cell: 3 fixed rows and a new count of 2 leave 1 fixed row.
    fixedCols_ = std::min(fixedCols_, NewColCount - 1);
    fixedRows_ = std::min(fixedRows_, NewRowCount - 1);
    ClampAfterResize();
    SizeChanged(oldCols, oldRows);
    UpdateScrollBars();
    InvalidateGrid();
}

void TCustomGrid::ClampAfterResize() {
    // Moves both ends of the selection out of the fixed area and inside the new counts.
    auto clampCell = [this](TGridCoord& c) {
        c.X = std::clamp(c.X, fixedCols_, GetColCount() - 1);
        c.Y = std::clamp(c.Y, fixedRows_, GetRowCount() - 1);
    };
    clampCell(current_);
    clampCell(anchor_);
    // In row selection the selection always spans every scrollable column, with the current cell
    // at the first and the anchor at the last.
    if (options_.Contains(goRowSelect)) {
        current_.X = fixedCols_;
        anchor_.X = GetColCount() - 1;
    }
    // Keeps the scroll position between the fixed count and the largest allowed; MoveTopLeft does
    // nothing when the position did not change.
    const int left = std::clamp(topLeft_.X, fixedCols_, std::max(fixedCols_, MaxLeftCol()));
    const int top = std::clamp(topLeft_.Y, fixedRows_, std::max(fixedRows_, MaxTopRow()));
    MoveTopLeft(left, top);
}

void TCustomGrid::SetFixedCols(int Value) {
    // At least one scrollable column must remain, so a value equal to ColCount throws.
    if (Value < 0 || Value >= GetColCount()) throw EInvalidOperation("Fixed column count must be less than column count");
    if (Value == fixedCols_) return;
    fixedCols_ = Value;
    topLeft_.X = std::max(topLeft_.X, Value);
    ClampAfterResize();
    UpdateScrollBars();
    InvalidateGrid();
}

void TCustomGrid::SetFixedRows(int Value) {
    if (Value < 0 || Value >= GetRowCount()) throw EInvalidOperation("Fixed row count must be less than row count");
    if (Value == fixedRows_) return;
    fixedRows_ = Value;
    topLeft_.Y = std::max(topLeft_.Y, Value);
    ClampAfterResize();
    UpdateScrollBars();
    InvalidateGrid();
}

void TCustomGrid::SetDefaultColWidth(int Value) {
    cols_.SetDefaultSize(Value);
    ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
    rows_.SetDefaultSize(Value);
    RowHeightsChanged();
}

void TCustomGrid::SetColWidths(int Index, int Value) {
    if (Index < 0 || Index >= GetColCount()) IndexOutOfRange();
    Value = std::max(Value, TGridAxis::HiddenSize);
    if (cols_.Size(Index) == Value) return;
    cols_.SetSize(Index, Value);
    ColWidthsChanged();
}

void TCustomGrid::SetRowHeights(int Index, int Value) {
    if (Index < 0 || Index >= GetRowCount()) IndexOutOfRange();
    Value = std::max(Value, TGridAxis::HiddenSize);
    if (rows_.Size(Index) == Value) return;
    rows_.SetSize(Index, Value);
    RowHeightsChanged();
}

void TCustomGrid::SetGridLineWidth(int Value) {
    // A negative width becomes 0, which removes the lines. ColWidthsChanged redoes the bars and
    // the clamping for both axes, so rows are covered too.
    Value = std::max(Value, 0);
    if (Value == gridLineWidth_) return;
    gridLineWidth_ = Value;
    ColWidthsChanged();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
    if (Value == options_) return;
    // Hides the editor (storing its text) while the old options still apply, whenever editing is
    // turned off or row selection on.
    if (!Value.Contains(goEditing) || Value.Contains(goRowSelect)) HideEditor();
    // Turning either grid line on or off changes the cell spacing, so the scroll position is
    // clamped again below.
    const bool lines = Value.Contains(goVertLine) != options_.Contains(goVertLine) ||
                       Value.Contains(goHorzLine) != options_.Contains(goHorzLine);
    options_ = Value;
    if (options_.Contains(goRowSelect)) {
        current_.X = fixedCols_;
        anchor_.X = GetColCount() - 1;
    }
    // Only sets the mode; the editor appears at the next UpdateEdit, such as on focus or on a move
    // of the current cell.
    if (options_.Contains(goAlwaysShowEditor) && options_.Contains(goEditing)) editorMode_ = true;
    if (lines) ClampAfterResize();
    UpdateScrollBars();
    InvalidateGrid();
}

void TCustomGrid::SetDefaultDrawing(bool Value) {
    if (Value == defaultDrawing_) return;
    defaultDrawing_ = Value;
    InvalidateGrid();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
    if (Value == scrollBars_) return;
    scrollBars_ = Value;
    UpdateScrollBars();
}

void TCustomGrid::SetFixedColor(TColor Value) {
    if (Value == fixedColor_) return;
    fixedColor_ = Value;
    InvalidateGrid();
}

// ---------------------------------------------------------------- notifications

void TCustomGrid::SizeChanged(int, int) {}

// Updates the bars first, because showing or hiding one changes the client size that the clamping
// works with; then the editor follows its cell.
void TCustomGrid::ColWidthsChanged() {
    UpdateScrollBars();
    ClampAfterResize();
    UpdateEdit();
    InvalidateGrid();
}

void TCustomGrid::RowHeightsChanged() {
    UpdateScrollBars();
    ClampAfterResize();
    UpdateEdit();
    InvalidateGrid();
}

void TCustomGrid::TopLeftChanged() {
    if (editorMode_ && inplaceEdit_) UpdateEdit();
}

void TCustomGrid::ColumnMoved(int, int) {}
void TCustomGrid::RowMoved(int, int) {}

// ---------------------------------------------------------------- scrolling

void TCustomGrid::SetTopRow(int Value) {
    // std::clamp needs its upper bound to be no lower than the lower one, hence the std::max.
    Value = std::clamp(Value, fixedRows_, std::max(fixedRows_, MaxTopRow()));
    MoveTopLeft(topLeft_.X, Value);
}

void TCustomGrid::SetLeftCol(int Value) {
    Value = std::clamp(Value, fixedCols_, std::max(fixedCols_, MaxLeftCol()));
    MoveTopLeft(Value, topLeft_.Y);
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop) {
    if (ALeft == topLeft_.X && ATop == topLeft_.Y) return;
    topLeft_ = TGridCoord{ALeft, ATop};
    InvalidateGrid();
    UpdateScrollBars();
    TopLeftChanged();
}

// FirstCellToShow gives the first cell that brings the target into view, starting from the current
// one. Row selection leaves the horizontal scroll alone.
void TCustomGrid::ClampInView(int ACol, int ARow) {
    int left = topLeft_.X;
    if (!options_.Contains(goRowSelect))
        left = gg::FirstCellToShow(cols_, HorzLineWidth(), fixedCols_, ClientExtent(false), left, ACol);
    int top = gg::FirstCellToShow(rows_, VertLineWidth(), fixedRows_, ClientExtent(true), topLeft_.Y, ARow);
    left = std::clamp(left, fixedCols_, std::max(fixedCols_, MaxLeftCol()));
    top = std::clamp(top, fixedRows_, std::max(fixedRows_, MaxTopRow()));
    MoveTopLeft(left, top);
}

void TCustomGrid::UpdateScrollBars() {
    // updatingBars_ stops recursion from the WM_SIZE that SetScrollBarsVisible sends and from
    // MoveTopLeft inside ClampAfterResize; WMSize also returns early on it.
    if (updatingBars_) return;
    updatingBars_ = true;
    const bool wantV = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    const bool wantH = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    // The client without any bar, then the bars each needs, the one making room for the other.
    // A grid may fit its columns to the client when a bar comes or goes (a column that takes the
    // free width): the bars are worked out again after such a change, a few times at most.
    for (int pass = 0; pass < 3; ++pass) {
        const TRect c = GetClientRect();
        // Adds back any shown bar to get the client size with no bars at all.
        const int fullW = c.Width() + (ScrollBarVisible(SB_VERT) ? kScrollBarSize : 0);
        const int fullH = c.Height() + (ScrollBarVisible(SB_HORZ) ? kScrollBarSize : 0);
        auto needsV = [&](int h) { return wantV && gg::MaxFirstCell(rows_, VertLineWidth(), fixedRows_, h) > fixedRows_; };
        auto needsH = [&](int w) { return wantH && gg::MaxFirstCell(cols_, HorzLineWidth(), fixedCols_, w) > fixedCols_; };
        bool v = needsV(fullH), h = needsH(fullW);
        // A bar taken for one axis narrows the other: when the rows overflow, the columns are
        // tested again against the width left beside the vertical bar.
        if (v && !h) h = needsH(fullW - kScrollBarSize);
        if (h && !v) v = needsV(fullH - kScrollBarSize);
        // Stops once the bars match what is needed; otherwise it shows or hides them and clamps
        // with the new client before trying again.
        if (v == ScrollBarVisible(SB_VERT) && h == ScrollBarVisible(SB_HORZ)) break;
        SetScrollBarsVisible(h, v);
        ClampAfterResize();
    }
    // A page of cells, and a range that ends where the last position's page ends.
    auto setInfo = [this](int bar, int last, int page, int pos) {
        // Positions count from the first scrollable cell. With MaxTopRow 12, fixedRows_ 1 and 5
        // visible rows, last is 11, page 5 and the range 0..15, so at position 11 the page ends at
        // 15.
        last = std::max(0, last);
        page = std::max(1, page);
        SetScrollInfo(bar, 0, last + page - 1, page, std::clamp(pos, 0, last));
    };
    setInfo(SB_VERT, MaxTopRow() - fixedRows_, GetVisibleRowCount(), topLeft_.Y - fixedRows_);
    setInfo(SB_HORZ, MaxLeftCol() - fixedCols_, GetVisibleColCount(), topLeft_.X - fixedCols_);
    updatingBars_ = false;
}

void TCustomGrid::ScrollBarMessage(TMessage& Message, bool vertical) {
    Message.Result = 0;
    const WORD code = LOWORD(Message.WParam);
    TGridAxis& axis = vertical ? rows_ : cols_;
    const int fixed = vertical ? fixedRows_ : fixedCols_;
    const int first = vertical ? topLeft_.Y : topLeft_.X;
    const int maxFirst = std::max(fixed, vertical ? MaxTopRow() : MaxLeftCol());
    const int page = std::max(1, vertical ? GetVisibleRowCount() : GetVisibleColCount());
    const int thumb = ScrollTrackPos(vertical ? SB_VERT : SB_HORZ, Message.WParam);
    int target = first;
    switch (code) {
    case SB_LINEUP: {
        // Skips hidden rows; a step before the first scrollable row stays at that row.
        const int p = axis.NextShown(first, -1);
        target = p >= fixed ? p : fixed;
        break;
    }
    case SB_LINEDOWN: {
        const int n = axis.NextShown(first, +1);
        target = n >= 0 ? n : first;
        break;
    }
    case SB_PAGEUP: target = first - page; break;
    case SB_PAGEDOWN: target = first + page; break;
    // Bar positions start at the first scrollable cell: with one fixed row, a thumb of 4 makes row
    // 5 the top.
    case SB_THUMBPOSITION: target = fixed + thumb; break;
    case SB_THUMBTRACK:
        // Without goThumbTracking the grid follows only the final SB_THUMBPOSITION.
        if (!options_.Contains(goThumbTracking)) return;
        target = fixed + thumb;
        break;
    case SB_TOP: target = fixed; break;
    case SB_BOTTOM: target = maxFirst; break;
    case SB_ENDSCROLL: UpdateScrollBars(); return;  // a dragged thumb the grid did not follow goes back
    default: return;
    }
    target = std::clamp(target, fixed, maxFirst);
    if (vertical)
        MoveTopLeft(topLeft_.X, target);
    else
        MoveTopLeft(target, topLeft_.Y);
}

void TCustomGrid::WMVScroll(TMessage& Message) { ScrollBarMessage(Message, true); }
void TCustomGrid::WMHScroll(TMessage& Message) { ScrollBarMessage(Message, false); }

bool TCustomGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // When the inherited handling reports the wheel as handled, the grid does not scroll.
    if (TFramedControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // WHEEL_DELTA is 120 per notch, and a smaller delta still counts as one notch of its sign. A
    // delta of 120 moves up to three shown rows up; a delta of -240 moves six rows down.
    int notches = WheelDelta / WHEEL_DELTA;
    if (notches == 0 && WheelDelta != 0) notches = WheelDelta > 0 ? 1 : -1;
    int top = topLeft_.Y;
    const int step = notches > 0 ? -1 : +1;
    for (int i = 0; i < std::abs(notches) * WheelRows; ++i) {
        const int n = rows_.NextShown(top, step);
        // Stops at the fixed rows, or at the end, where NextShown gives -1.
        if (n < fixedRows_) break;
        top = n;
    }
    SetTopRow(top);
    return true;
}

// ---------------------------------------------------------------- the current cell

void TCustomGrid::SetRow(int Value) {
    // Setting the same row does nothing; otherwise the anchor moves too, so a range selection
    // collapses.
    if (Value != current_.Y) FocusCell(current_.X, Value, true);
}

void TCustomGrid::SetCol(int Value) {
    if (Value != current_.X) FocusCell(Value, current_.Y, true);
}

void TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor) {
    // UpdateEdit and Click run after MoveCurrent even when SelectCell turned the move down.
    MoveCurrent(ACol, ARow, MoveAnchor, true, true);
    UpdateEdit();
    Click();
}

void TCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show) {
    MoveCurrent(ACol, ARow, MoveAnchor, Show, true);
}

bool TCustomGrid::SelectCell(int, int) { return true; }

void TCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show, bool AskSelect) {
    // Fixed cells pass this check; only indices outside the counts throw.
    if (ACol < 0 || ARow < 0 || ACol >= GetColCount() || ARow >= GetRowCount()) IndexOutOfRange();
    if (AskSelect && !SelectCell(ACol, ARow)) return;
    const TGridRect oldSel = GetSelection();
    const TGridCoord target{options_.Contains(goRowSelect) ? fixedCols_ : ACol, ARow};
    // In row selection current_.X is always fixedCols_, so the target is compared in that form. A
    // real change of cell stores and hides the editor first, unless the editor stays shown.
    if (!(target == current_) && !options_.Contains(goAlwaysShowEditor)) HideEditor();
    current_ = TGridCoord{ACol, ARow};
    // The anchor stays put only for an extending move with goRangeSelect; otherwise the selection
    // collapses to the new cell, or to its full row in row selection.
    if (MoveAnchor || !options_.Contains(goRangeSelect)) {
        anchor_ = current_;
        if (options_.Contains(goRowSelect)) anchor_.X = GetColCount() - 1;
    }
    if (options_.Contains(goRowSelect)) current_.X = fixedCols_;
    if (Show) ClampInView(ACol, ARow);
    SelectionMoved(oldSel);
    // An always-shown editor reopens at the new cell, but only while the grid has the focus.
    if (options_.Contains(goAlwaysShowEditor) && options_.Contains(goEditing) && Focused()) ShowEditor();
}

TGridRect TCustomGrid::GetSelection() const {
    // Normalises the rectangle from the anchor and the current cell, in whichever order they lie;
    // row selection widens it to all scrollable columns.
    TGridRect s{std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y), std::max(anchor_.X, current_.X),
                std::max(anchor_.Y, current_.Y)};
    if (options_.Contains(goRowSelect)) {
        s.Left = fixedCols_;
        s.Right = GetColCount() - 1;
    }
    return s;
}

void TCustomGrid::SetSelection(TGridRect Value) {
    // Left and Top become the anchor and Right and Bottom the current cell, each clamped into the
    // scrollable area. There is no SelectCell call, no scrolling and no editor update.
    const TGridRect oldSel = GetSelection();
    auto clampCol = [this](int c) { return std::clamp(c, fixedCols_, GetColCount() - 1); };
    auto clampRow = [this](int r) { return std::clamp(r, fixedRows_, GetRowCount() - 1); };
    anchor_ = TGridCoord{clampCol(Value.Left), clampRow(Value.Top)};
    current_ = TGridCoord{clampCol(Value.Right), clampRow(Value.Bottom)};
    SelectionMoved(oldSel);
}

void TCustomGrid::SelectionMoved(const TGridRect& OldSel) {
    const TGridRect sel = GetSelection();
    // An unchanged rectangle still repaints the current cell, whose focus frame may have moved
    // inside it.
    if (sel == OldSel) {
        InvalidateCell(current_.X, current_.Y);
        return;
    }
    // Repaints both the old and the new box; a box with no screen range gives an empty rectangle,
    // which InvalidateBox skips.
    InvalidateBox(BoxRect(OldSel.Left, OldSel.Top, OldSel.Right, OldSel.Bottom));
    InvalidateBox(BoxRect(sel.Left, sel.Top, sel.Right, sel.Bottom));
}

// ---------------------------------------------------------------- repainting

void TCustomGrid::InvalidateBox(const TRect& r) {
    if (r == TRect() || !HandleAllocated()) return;
    // The rectangle's Right and Bottom are the cells' line pixels: include them.
    const TRect box(r.Left, r.Top, r.Right + std::max(1, HorzLineWidth()), r.Bottom + std::max(1, VertLineWidth()));
    ::InvalidateRect(GetHandle(), &box, FALSE);
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) { InvalidateBox(BoxRect(ACol, ARow, ACol, ARow)); }
void TCustomGrid::InvalidateRow(int ARow) { InvalidateBox(BoxRect(0, ARow, GetColCount() - 1, ARow)); }
void TCustomGrid::InvalidateCol(int ACol) { InvalidateBox(BoxRect(ACol, 0, ACol, GetRowCount() - 1)); }
// The cells only: the frame and the scroll bars repaint themselves when they change.
void TCustomGrid::InvalidateGrid() {
    if (!HandleAllocated()) return;
    const TRect client = GetClientRect();
    ::InvalidateRect(GetHandle(), &client, FALSE);
}

void TCustomGrid::InvalidateEditor() {
    if (inplaceEdit_) inplaceEdit_->Invalidate();
}

// ---------------------------------------------------------------- painting

void TCustomGrid::DrawCell(int, int, const TRect&, TGridDrawState) {}

void TCustomGrid::Paint() {
    TCanvas* canvas = Canvas;
    const TRect clip = canvas->ClipRect();
    const TGridDrawInfo info = CalcDrawInfo();
    const TGridAxisDrawInfo& h = info.Horz;
    const TGridAxisDrawInfo& v = info.Vert;
    const TGridRect corner{0, 0, fixedCols_, fixedRows_};  // Right and Bottom: the first cell after
    const TGridRect fixedRows{topLeft_.X, 0, GetColCount(), fixedRows_};
    const TGridRect fixedCols{0, topLeft_.Y, fixedCols_, GetRowCount()};
    const TGridRect data{topLeft_.X, topLeft_.Y, GetColCount(), GetRowCount()};
    // The corner never scrolls, the fixed rows scroll only sideways and the fixed columns only up
    // and down. Each region gets its cell range and the pixel area between the fixed and grid
    // boundaries.
    PaintRegion(info, corner, TRect(0, 0, h.FixedBoundary, v.FixedBoundary), true, clip);
    PaintRegion(info, fixedRows, TRect(h.FixedBoundary, 0, h.GridBoundary, v.FixedBoundary), true, clip);
    PaintRegion(info, fixedCols, TRect(0, v.FixedBoundary, h.FixedBoundary, v.GridBoundary), true, clip);
    PaintRegion(info, data, TRect(h.FixedBoundary, v.FixedBoundary, h.GridBoundary, v.GridBoundary), false, clip);
    // The area beyond the last column and the last row.
    canvas->Brush->Color = GetColor();
    if (h.GridBoundary < h.GridExtent) canvas->FillRect(TRect(h.GridBoundary, 0, h.GridExtent, v.GridBoundary));
    if (v.GridBoundary < v.GridExtent) canvas->FillRect(TRect(0, v.GridBoundary, h.GridExtent, v.GridExtent));
    if (FGridState == gsRowMoving || FGridState == gsColMoving) DrawMove();
}

void TCustomGrid::PaintRegion(const TGridDrawInfo& info, const TGridRect& cells, const TRect& area, bool fixedRegion,
                              const TRect& clip) {
    TCanvas* canvas = Canvas;
    // Both loops add each cell's size plus the line width, so a cell outside the clip is skipped
    // but still advances the position.
    const int hlw = info.Horz.EffectiveLineWidth, vlw = info.Vert.EffectiveLineWidth;
    const int firstCol = cells.Left, colEnd = cells.Right, firstRow = cells.Top, rowEnd = cells.Bottom;
    const int x0 = area.Left, y0 = area.Top, x1 = area.Right, y1 = area.Bottom;
    const TGridRect sel = GetSelection();
    const bool focused = Focused();
    const bool editing = inplaceEdit_ && inplaceEdit_->GetVisible();
    const TColor fixedLine = clBlack, dataLine = clSilver;
    int y = y0;
    // ShownFrom and NextShown skip hidden cells; a row that starts before the area's edge is drawn
    // even if it runs past it.
    for (int row = rows_.ShownFrom(firstRow, +1); row >= 0 && row < rowEnd && y < y1; row = rows_.NextShown(row, +1)) {
        const int rh = rows_.Size(row);
        if (y + rh + vlw > clip.Top && y < clip.Bottom) {
            int x = x0;
            for (int col = cols_.ShownFrom(firstCol, +1); col >= 0 && col < colEnd && x < x1;
                 col = cols_.NextShown(col, +1)) {
                const int cw = cols_.Size(col);
                if (x + cw + hlw > clip.Left && x < clip.Right) {
                    const bool fixed = fixedRegion || col < fixedCols_ || row < fixedRows_;
                    TGridDrawState state;
                    if (fixed) state << gdFixed;
                    if (!fixed && sel.Contains(col, row)) state << gdSelected;
                    if (!fixed && focused && col == current_.X && row == current_.Y) state << gdFocused;
                    const TRect r(x, y, x + cw, y + rh);
                    // Resets the font for each cell, so the highlight colour or a change made in
                    // DrawCell does not carry into the next cell.
                    canvas->Font->Assign(Font);
                    if (fixed) {
                        canvas->Brush->Color = fixedColor_;
                    } else if (state.Contains(gdSelected) &&
                               (!state.Contains(gdFocused) || options_.Contains(goDrawFocusSelected) ||
                                options_.Contains(goRowSelect))) {
                        canvas->Brush->Color = clHighlight;
                        canvas->Font->Color = clHighlightText;
                    } else {
                        canvas->Brush->Color = GetColor();
                    }
                    // With default drawing off, the cell is neither filled nor framed, and
                    // DrawCell draws it alone.
                    if (defaultDrawing_) canvas->FillRect(r);
                    DrawCell(col, row, r, state);
                    // Leaves out the focus frame in row selection and while the editor is shown.
                    if (defaultDrawing_ && state.Contains(gdFocused) && !options_.Contains(goRowSelect) && !editing) {
                        canvas->Brush->Color = clWindowText;
                        canvas->FrameRect(r);
                    }
                    // The cell's own grid lines: right of it and below it.
                    const bool drawV = fixed ? options_.Contains(goFixedVertLine) : true;
                    const bool drawH = fixed ? options_.Contains(goFixedHorzLine) : true;
                    if (hlw > 0) {
                        canvas->Brush->Color = drawV ? (fixed ? fixedLine : dataLine) : (fixed ? fixedColor_ : GetColor());
                        canvas->FillRect(TRect(r.Right, r.Top, r.Right + hlw, r.Bottom + vlw));
                    }
                    if (vlw > 0) {
                        canvas->Brush->Color = drawH ? (fixed ? fixedLine : dataLine) : (fixed ? fixedColor_ : GetColor());
                        canvas->FillRect(TRect(r.Left, r.Bottom, r.Right + hlw, r.Bottom + vlw));
                    }
                }
                x += cw + hlw;
            }
        }
        y += rh + vlw;
    }
}

void TCustomGrid::DrawMove() {
    if (FMovePos < 0) return;
    const TGridDrawInfo info = CalcDrawInfo();
    TCanvas* canvas = Canvas;
    canvas->Brush->Color = canvas->Pen->Color;
    if (FGridState == gsRowMoving) {
        int lo = 0, hi = 0;
        if (!gg::ScreenRange(info.Vert, FMovePos, FMovePos, lo, hi)) return;
        // Marks the edge after the target cell when moving forward and before it when moving back,
        // two pixels thick, in the pen colour.
        const int y = FMovePos > FMoveIndex ? hi : lo - 1;
        canvas->FillRect(TRect(0, y - 1, info.Horz.GridBoundary, y + 1));
    } else if (FGridState == gsColMoving) {
        int lo = 0, hi = 0;
        if (!gg::ScreenRange(info.Horz, FMovePos, FMovePos, lo, hi)) return;
        const int x = FMovePos > FMoveIndex ? hi : lo - 1;
        canvas->FillRect(TRect(x - 1, 0, x + 1, info.Vert.GridBoundary));
    }
}

// ---------------------------------------------------------------- messages

void TCustomGrid::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_VSCROLL: WMVScroll(Message); break;
    case WM_HSCROLL: WMHScroll(Message); break;
    case WM_TIMER: WMTimer(Message); break;
    default: TFramedControl::Dispatch(Message); break;
    }
}

void TCustomGrid::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TCustomGrid::WMSize(TMessage& Message) {
    TFramedControl::WMSize(Message);
    // A WM_SIZE caused by UpdateScrollBars showing or hiding a bar is already handled by that
    // loop.
    if (updatingBars_) return;
    UpdateScrollBars();
    ClampAfterResize();
    UpdateEdit();
}

void TCustomGrid::WMSetCursor(TMessage& Message) {
    // Over a sizing zone, and while sizing, the split cursor (unless the screen has its own).
    TGridState state = FGridState;
    if (state == gsNormal && (!Screen || Screen->GetCursor() == crDefault)) {
        POINT screen;
        GetCursorPos(&screen);
        const TPoint p = ScreenToClient(screen);
        if (GetClientRect().Contains(p)) {
            TGridDrawInfo info = CalcDrawInfo();
            int index = -1, pos = 0, ofs = 0;
            CalcSizingState(p.X, p.Y, state, index, pos, ofs, info);
        }
    }
    if (state == gsColSizing || state == gsRowSizing) {
        Backend().SetCursor(state == gsColSizing ? crHSplit : crVSplit);
        Message.Result = 1;
        return;
    }
    TFramedControl::WMSetCursor(Message);
}

void TCustomGrid::WMGetDlgCode(TMessage& Message) {
    Message.Result = DLGC_WANTARROWS;
    // In row selection only the arrows are wanted, so Tab and characters are left to the dialog.
    if (options_.Contains(goRowSelect)) return;
    if (options_.Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
    if (options_.Contains(goEditing)) Message.Result |= DLGC_WANTCHARS;
}

void TCustomGrid::WMSetFocus(TMessage& Message) {
    TFramedControl::WMSetFocus(Message);
    InvalidateCell(current_.X, current_.Y);
    if (options_.Contains(goRowSelect)) InvalidateRow(current_.Y);
    // WParam is the window that lost the focus; when it is the editor, the editor is not reopened
    // right after it gave up the focus.
    const bool fromEditor = inplaceEdit_ && inplaceEdit_->HandleAllocated() &&
                            reinterpret_cast<HWND>(Message.WParam) == inplaceEdit_->GetHandle();
    if (!fromEditor && options_.Contains(goAlwaysShowEditor) && options_.Contains(goEditing)) ShowEditor();
}

void TCustomGrid::WMKillFocus(TMessage& Message) {
    TFramedControl::WMKillFocus(Message);
    InvalidateCell(current_.X, current_.Y);
    if (options_.Contains(goRowSelect)) InvalidateRow(current_.Y);
    // WParam is the window that gets the focus; moving into the editor keeps it open, as does
    // goAlwaysShowEditor.
    const HWND to = reinterpret_cast<HWND>(Message.WParam);
    if (inplaceEdit_ && inplaceEdit_->HandleAllocated() && to != inplaceEdit_->GetHandle() &&
        !options_.Contains(goAlwaysShowEditor) && inplaceEdit_->GetVisible())
        HideEditor();
}

void TCustomGrid::DoExit() { TFramedControl::DoExit(); }

void TCustomGrid::WMTimer(TMessage& Message) {
    // Runs only for the scroll timer during selecting or moving; sizing has no timer.
    if (Message.WParam != ScrollTimerId || FGridState == gsNormal || FGridState == gsColSizing ||
        FGridState == gsRowSizing)
        return;
    POINT screen;
    GetCursorPos(&screen);
    const TPoint p = ScreenToClient(screen);
    const TGridDrawInfo info = CalcDrawInfo();
    if (FGridState != gsColMoving) {
        // A pointer over the fixed rows, or past the grid's extent, scrolls one shown row per
        // tick, about 16 rows a second. Column moves never scroll vertically and row moves never
        // scroll horizontally.
        if (p.Y < info.Vert.FixedBoundary) SetTopRow(rows_.NextShown(topLeft_.Y, -1));
        else if (p.Y >= info.Vert.GridExtent && rows_.NextShown(topLeft_.Y, +1) >= 0)
            SetTopRow(rows_.NextShown(topLeft_.Y, +1));
    }
    if (FGridState != gsRowMoving) {
        if (p.X < info.Horz.FixedBoundary) SetLeftCol(cols_.NextShown(topLeft_.X, -1));
        else if (p.X >= info.Horz.GridExtent && cols_.NextShown(topLeft_.X, +1) >= 0)
            SetLeftCol(cols_.NextShown(topLeft_.X, +1));
    }
    // A synthetic move at the pointer extends the selection or the move into the cells that just
    // scrolled in.
    MouseMove(KeyboardStateToShiftState(), p.X, p.Y);
}

// ---------------------------------------------------------------- mouse

void TCustomGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                                  TGridDrawInfo& FixedInfo) {
    State = gsNormal;
    Index = -1;
    if (!options_.Contains(goColSizing) && !options_.Contains(goRowSizing)) return;
    FixedInfo.Vert.GridExtent = GetClientHeight();
    FixedInfo.Horz.GridExtent = GetClientWidth();
    const int zone = SizingZone();
    auto axisTest = [&](const TGridAxisDrawInfo& info, int pos, TGridState newState) {
        const int lw = info.EffectiveLineWidth;
        // With a 7-pixel zone and 1-pixel lines, back is 3 and range is 7, so a line at 100
        // answers from 97 to 104.
        const int back = lw < zone ? (zone - lw) / 2 : 0;
        const int range = std::max(lw, zone);
        int line = info.FixedBoundary;
        for (int i = info.FirstGridCell; i >= 0 && i < info.GridCellCount; i = info.Axis->NextShown(i, +1)) {
            if (info.Axis->Hidden(i)) continue;
            line += info.GetExtent(i);
            if (line > info.GridBoundary) break;
            if (pos >= line - back && pos <= line + range - back) {
                State = newState;
                SizingPos = line;
                // SizingOfs keeps the grab offset; MouseMove adds it back, so the line does not
                // jump to the pointer.
                SizingOfs = line - pos;
                Index = i;
                return;
            }
            line += lw;
        }
        // When the grid reaches the client's edge, that edge also sizes, with Index one past the
        // last fully visible cell; MouseMove ignores an index at or past the count.
        if (info.GridBoundary == info.GridExtent && pos >= info.GridExtent - back && pos <= info.GridExtent) {
            State = newState;
            SizingPos = info.GridExtent;
            SizingOfs = info.GridExtent - pos;
            Index = info.LastFullVisibleCell + 1;
        }
    };
    // Column sizing works only within the fixed rows and row sizing only within the fixed columns;
    // to the right of the fixed columns the column test wins.
    if (X > FixedInfo.Horz.FixedBoundary && options_.Contains(goColSizing)) {
        if (Y < FixedInfo.Vert.FixedBoundary) axisTest(FixedInfo.Horz, X, gsColSizing);
    } else if (Y > FixedInfo.Vert.FixedBoundary && options_.Contains(goRowSizing)) {
        if (X < FixedInfo.Horz.FixedBoundary) axisTest(FixedInfo.Vert, Y, gsRowSizing);
    }
}

int TCustomGrid::SizingZone() const { return 7; }

bool TCustomGrid::Sizing(int X, int Y) {
    TGridDrawInfo info = CalcDrawInfo();
    TGridState state = gsNormal;
    int index = -1, pos = 0, ofs = 0;
    CalcSizingState(X, Y, state, index, pos, ofs, info);
    return state != gsNormal;
}

// The drag hooks here allow every move and leave the indices unchanged; an override can change the
// indices through the references or refuse by returning false.
bool TCustomGrid::BeginColumnDrag(int&, int&, const TPoint&) { return true; }
bool TCustomGrid::BeginRowDrag(int&, int&, const TPoint&) { return true; }
bool TCustomGrid::CheckColumnDrag(int&, int&, const TPoint&) { return true; }
bool TCustomGrid::CheckRowDrag(int&, int&, const TPoint&) { return true; }
bool TCustomGrid::EndColumnDrag(int&, int&, const TPoint&) { return true; }
bool TCustomGrid::EndRowDrag(int&, int&, const TPoint&) { return true; }

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FHitTest = TPoint(X, Y);
    // Takes the focus first, except at design time, because MoveCurrent's always-shown editor
    // opens only when the grid is focused.
    if (!ComponentState.Contains(csDesigning) && CanFocus() && !Focused()) SetFocus();
    if (Button == mbLeft && Shift.Contains(ssDouble)) {
        const TGridCoord cell = MouseCoord(X, Y);
        if (options_.Contains(goEditing) && cell == current_ && cell.X >= fixedCols_ && cell.Y >= fixedRows_)
            ShowEditor();
    } else if (Button == mbLeft) {
        TGridDrawInfo info = CalcDrawInfo();
        TGridState state = gsNormal;
        int index = -1, pos = 0, ofs = 0;
        CalcSizingState(X, Y, state, index, pos, ofs, info);
        if (state != gsNormal) {
            FGridState = state;
            FSizingIndex = index;
            FSizingPos = pos;
            FSizingOfs = ofs;
        } else {
            const TGridCoord cell = MouseCoord(X, Y);
            if (cell.X >= 0) {
                const TPoint pt(X, Y);
                // A press on a header in the fixed rows starts a column move and one in the fixed
                // columns starts a row move. Each needs its option, and a Begin hook can refuse; a
                // press in the corner does neither.
                if (options_.Contains(goColMoving) && cell.Y < fixedRows_ && cell.X >= fixedCols_) {
                    FMoveIndex = FMovePos = cell.X;
                    if (BeginColumnDrag(FMoveIndex, FMovePos, pt)) {
                        FGridState = gsColMoving;
                        if (HandleAllocated()) SetTimer(GetHandle(), ScrollTimerId, ScrollTimerMs, nullptr);
                        InvalidateGrid();
                    }
                } else if (options_.Contains(goRowMoving) && cell.X < fixedCols_ && cell.Y >= fixedRows_) {
                    FMoveIndex = FMovePos = cell.Y;
                    if (BeginRowDrag(FMoveIndex, FMovePos, pt)) {
                        FGridState = gsRowMoving;
                        if (HandleAllocated()) SetTimer(GetHandle(), ScrollTimerId, ScrollTimerMs, nullptr);
                        InvalidateGrid();
                    }
                } else if (cell.X >= fixedCols_ && cell.Y >= fixedRows_) {
                    FGridState = gsSelecting;
                    if (HandleAllocated()) SetTimer(GetHandle(), ScrollTimerId, ScrollTimerMs, nullptr);
                    // Shift extends the selection from the anchor when goRangeSelect is on;
                    // otherwise the anchor follows the press.
                    const bool extend = Shift.Contains(ssShift) && options_.Contains(goRangeSelect);
                    MoveCurrent(cell.X, cell.Y, !extend, true, true);
                }
            }
        }
    }
    TFramedControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
    FHitTest = TPoint(X, Y);
    const TGridDrawInfo info = CalcDrawInfo();
    switch (FGridState) {
    case gsSelecting: {
        const TGridCoord cell = MouseCoord(X, Y);
        if (cell.X >= fixedCols_ && cell.Y >= fixedRows_ && !(cell == current_))
            MoveCurrent(cell.X, cell.Y, !options_.Contains(goRangeSelect), true, true);
        break;
    }
    case gsColSizing:
    case gsRowSizing: {
        const bool cols = FGridState == gsColSizing;
        const TGridAxisDrawInfo& axisInfo = cols ? info.Horz : info.Vert;
        const int pos = (cols ? X : Y) + FSizingOfs;
        // The new size is the pointer plus the grab offset minus the cell's start, at least 1: a
        // cell starting at 100, with the pointer at 148 and an offset of 2, becomes 50 wide.
        const int size = std::max(1, pos - gg::CellStart(axisInfo, FSizingIndex));
        FSizingPos = pos;
        // The edge past the last visible cell gives an index that may equal the count, and such a
        // drag changes nothing.
        if (cols && FSizingIndex < GetColCount())
            SetColWidths(FSizingIndex, size);
        else if (!cols && FSizingIndex < GetRowCount())
            SetRowHeights(FSizingIndex, size);
        break;
    }
    case gsColMoving:
    case gsRowMoving: {
        const bool cols = FGridState == gsColMoving;
        const TGridAxisDrawInfo& axisInfo = cols ? info.Horz : info.Vert;
        const int pos = cols ? X : Y;
        int cell = gg::CellAt(axisInfo, pos);
        if (cell < 0 && pos >= axisInfo.GridBoundary) cell = (cols ? cols_ : rows_).ShownFrom(axisInfo.GridCellCount - 1, -1);
        const int fixed = cols ? fixedCols_ : fixedRows_;
        if (cell >= fixed && cell != FMovePos) {
            int origin = FMoveIndex, dest = cell;
            // The Check hook may change the destination through origin and dest before the marker
            // moves.
            const bool ok = cols ? CheckColumnDrag(origin, dest, TPoint(X, Y)) : CheckRowDrag(origin, dest, TPoint(X, Y));
            if (ok) {
                FMovePos = dest;
                InvalidateGrid();
            }
        }
        break;
    }
    default: break;
    }
    TFramedControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TGridState state = FGridState;
    if (state == gsSelecting || state == gsColMoving || state == gsRowMoving)
        if (HandleAllocated()) KillTimer(GetHandle(), ScrollTimerId);
    if (state == gsSelecting) {
        MouseMove(Shift, X, Y);
    } else if (state == gsColMoving || state == gsRowMoving) {
        const TPoint pt(X, Y);
        int from = FMoveIndex, to = FMovePos;
        // The End hook may change both indices or refuse; indices outside the counts make
        // MoveColumn or MoveRow throw.
        const bool ok = state == gsColMoving ? EndColumnDrag(from, to, pt) : EndRowDrag(from, to, pt);
        FGridState = gsNormal;
        if (ok && from != to && from >= 0 && to >= 0) {
            if (state == gsColMoving)
                MoveColumn(from, to);
            else
                MoveRow(from, to);
        }
        InvalidateGrid();
    }
    FGridState = gsNormal;
    FMoveIndex = FMovePos = -1;
    TFramedControl::MouseUp(Button, Shift, X, Y);
}

// ---------------------------------------------------------------- keyboard

void TCustomGrid::KeyDown(WORD& Key, TShiftState Shift) {
    // The inherited handling runs first, and a Key cleared there stops the grid.
    TFramedControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    const bool ctrl = Shift.Contains(ssCtrl);
    const bool rowSelect = options_.Contains(goRowSelect);
    TGridCoord cur = current_;
    // The switch only works out a target cell and a scroll position; both are applied after it,
    // the scroll first.
    int top = topLeft_.Y, left = topLeft_.X;
    auto firstShown = [](const TGridAxis& a, int fixed) { return a.ShownFrom(fixed, +1); };
    auto lastShown = [](const TGridAxis& a, int fixed) {
        const int l = a.ShownFrom(a.Count() - 1, -1);
        return l >= fixed ? l : -1;
    };
    auto pageTarget = [&](int from, int delta) {
        // Clamps the page jump to the rows, then takes the nearest shown row back toward the
        // start. If that row is fixed or lies behind the start, it takes the nearest shown row
        // ahead, and otherwise the start. From row 3 with a page of 5 this gives row 8, or row 7
        // when 8 is hidden.
        const int t = std::clamp(from + delta, fixedRows_, GetRowCount() - 1);
        int r = rows_.ShownFrom(t, delta > 0 ? -1 : +1);
        if (r < fixedRows_ || (delta > 0 ? r < from : r > from)) r = rows_.ShownFrom(t, delta > 0 ? +1 : -1);
        return r >= fixedRows_ ? r : from;
    };
    bool handled = true;
    switch (Key) {
    case VK_UP: {
        const int r = rows_.NextShown(cur.Y, -1);
        if (r >= fixedRows_) cur.Y = r;
        break;
    }
    case VK_DOWN: {
        const int r = rows_.NextShown(cur.Y, +1);
        if (r >= 0) cur.Y = r;
        break;
    }
    case VK_LEFT: {
        if (rowSelect) {
            const int c = cols_.NextShown(left, -1);
            if (c >= fixedCols_) left = c;
        } else {
            const int c = cols_.NextShown(cur.X, -1);
            if (c >= fixedCols_) cur.X = c;
        }
        break;
    }
    case VK_RIGHT: {
        if (rowSelect) {
            const int c = cols_.NextShown(left, +1);
            if (c >= 0 && c <= MaxLeftCol()) left = c;
        } else {
            const int c = cols_.NextShown(cur.X, +1);
            if (c >= 0) cur.X = c;
        }
        break;
    }
    case VK_NEXT:
    case VK_PRIOR: {
        const int page = std::max(1, GetVisibleRowCount());
        const int delta = Key == VK_NEXT ? page : -page;
        cur.Y = pageTarget(cur.Y, delta);
        top = std::clamp(top + delta, fixedRows_, std::max(fixedRows_, MaxTopRow()));
        break;
    }
    case VK_HOME:
    case VK_END: {
        const bool home = Key == VK_HOME;
        // Ctrl, or row selection, also jumps to the first or last row; without row selection the
        // column goes to the first or last.
        if (ctrl || rowSelect) {
            const int r = home ? firstShown(rows_, fixedRows_) : lastShown(rows_, fixedRows_);
            if (r >= 0) cur.Y = r;
        }
        if (!rowSelect) {
            const int c = home ? firstShown(cols_, fixedCols_) : lastShown(cols_, fixedCols_);
            if (c >= 0) cur.X = c;
        }
        break;
    }
    case VK_TAB: {
        // Without goTabs, or with Alt held, Tab is left to others.
        if (!options_.Contains(goTabs) || Shift.Contains(ssAlt)) return;
        const int step = Shift.Contains(ssShift) ? -1 : +1;
        int c = cols_.NextShown(cur.X, step);
        int r = cur.Y;
        // Past the end of a row, Tab wraps to the first column of the next row and Shift+Tab to
        // the last column of the previous one; at the grid's ends the cell stays.
        if (c < fixedCols_) {
            const int nr = rows_.NextShown(cur.Y, step);
            if (nr >= fixedRows_) {
                r = nr;
                c = step > 0 ? firstShown(cols_, fixedCols_) : lastShown(cols_, fixedCols_);
            } else {
                c = cur.X;
            }
        }
        if (c >= fixedCols_) cur = TGridCoord{c, r};
        break;
    }
    case VK_F2:
        if (options_.Contains(goEditing)) ShowEditor();
        return;
    default: handled = false; break;
    }
    if (!handled) return;
    if (top != topLeft_.Y || left != topLeft_.X) MoveTopLeft(left, top);
    if (!(cur == current_) || (rowSelect && cur.Y != current_.Y)) {
        const bool extend = Shift.Contains(ssShift) && options_.Contains(goRangeSelect) && Key != VK_TAB;
        FocusCell(cur.X, cur.Y, !extend);
    }
}

void TCustomGrid::KeyPress(char16_t& Key) {
    TFramedControl::KeyPress(Key);
    // Does nothing unless editing is on and row selection off, or when an earlier handler cleared
    // the key.
    if (Key == 0 || !options_.Contains(goEditing) || options_.Contains(goRowSelect)) return;
    const bool shown = inplaceEdit_ && inplaceEdit_->GetVisible();
    // Enter toggles the editor; closing it stores its text and gives the focus back to the grid.
    if (Key == u'\r') {
        if (shown) {
            HideEditor();
            if (CanFocus()) SetFocus();
        } else {
            ShowEditor();
        }
        Key = 0;
    } else if (Key >= 32 && !shown) {
        // A printable character opens the editor, clears it and types itself, so typing replaces
        // the cell's text.
        ShowEditor();
        if (inplaceEdit_ && inplaceEdit_->GetVisible()) {
            inplaceEdit_->SetText(UnicodeString());
            inplaceEdit_->SetSelStart(0);
            inplaceEdit_->Perform(WM_CHAR, Key, 0);
        }
        Key = 0;
    }
}

// ---------------------------------------------------------------- editing

bool TCustomGrid::CanEditShow() {
    // Also needs editorMode_, so the editor shows only after ShowEditor, a key, or
    // goAlwaysShowEditor has set the mode.
    return options_.Contains(goEditing) && !options_.Contains(goRowSelect) && editorMode_ &&
           !ComponentState.Contains(csDesigning) && current_.X >= fixedCols_ && current_.Y >= fixedRows_;
}

bool TCustomGrid::CanEditModify() { return true; }
UnicodeString TCustomGrid::GetEditText(int, int) { return UnicodeString(); }
void TCustomGrid::SetEditText(int, int, const UnicodeString&) {}
UnicodeString TCustomGrid::GetEditMask(int, int) { return UnicodeString(); }
// The default hooks give no text, no mask, and 0 as the limit, which UpdateEdit passes to
// MaxLength.
int TCustomGrid::GetEditLimit() { return 0; }

TInplaceEdit* TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

void TCustomGrid::SetEditorMode(bool Value) {
    if (Value)
        ShowEditor();
    else
        HideEditor();
}

void TCustomGrid::ShowEditor() {
    editorMode_ = true;
    UpdateEdit();
}

void TCustomGrid::HideEditor() {
    // Read before hiding: a focused editor that disappears hands the focus back to the grid.
    const bool wasFocused = inplaceEdit_ && inplaceEdit_->Focused();
    if (inplaceEdit_ && inplaceEdit_->GetVisible()) {
        UpdateText();
        inplaceEdit_->SetVisible(false);
        InvalidateCell(editCell_.X, editCell_.Y);
    }
    editorMode_ = false;
    if (wasFocused && CanFocus()) SetFocus();
}

void TCustomGrid::CancelEdit() {
    if (inplaceEdit_ && inplaceEdit_->GetVisible()) {
        // Reloading the cell's text and clearing Modified keeps HideEditor's UpdateText from
        // storing the edit.
        inplaceEdit_->SetText(GetEditText(editCell_.X, editCell_.Y));
        inplaceEdit_->SetModified(false);
    }
    HideEditor();
}

void TCustomGrid::UpdateText() {
    if (!inplaceEdit_ || !inplaceEdit_->GetModified()) return;
    // The text is dropped for a cell beyond the counts after a resize, or when CanEditModify
    // refuses; Modified is cleared either way.
    if (editCell_.X < GetColCount() && editCell_.Y < GetRowCount() && CanEditModify())
        SetEditText(editCell_.X, editCell_.Y, inplaceEdit_->GetText());
    inplaceEdit_->SetModified(false);
}

void TCustomGrid::UpdateEdit() {
    if (!CanEditShow()) {
        // When editing cannot show, a visible editor still stores its text before hiding, and
        // editorMode_ is kept.
        if (inplaceEdit_ && inplaceEdit_->GetVisible()) {
            UpdateText();
            inplaceEdit_->SetVisible(false);
        }
        return;
    }
    if (!inplaceEdit_) {
        inplaceEdit_ = CreateEditor();
        inplaceEdit_->SetParent(this);
    }
    // A hidden editor or a new cell means new contents: the old cell's text is stored first, then
    // the limit and the new text are loaded.
    const bool fresh = !inplaceEdit_->GetVisible() || !(editCell_ == current_);
    if (fresh) {
        if (inplaceEdit_->GetVisible()) UpdateText();
        editCell_ = current_;
        inplaceEdit_->MaxLength = GetEditLimit();
        inplaceEdit_->UpdateContents();
    }
    const TRect r = CellRect(current_.X, current_.Y);
    // A current cell with no place on screen hides the editor without leaving editing mode.
    if (r == TRect()) {
        inplaceEdit_->SetVisible(false);
        return;
    }
    inplaceEdit_->Move(r);
    // Moves the focus into the editor only for new contents, and only when the grid or the editor
    // holds the focus or the grid has no window yet.
    if (fresh && (Focused() || inplaceEdit_->Focused() || !HandleAllocated()) && inplaceEdit_->CanFocus())
        inplaceEdit_->SetFocus();
}

// ---------------------------------------------------------------- structure

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= GetColCount() || ToIndex >= GetColCount()) IndexOutOfRange();
    if (FromIndex == ToIndex) return;
    // The editor stores its text under the old index before the indices shift.
    HideEditor();
    cols_.Move(FromIndex, ToIndex);
    current_.X = MoveAdjust(current_.X, FromIndex, ToIndex);
    anchor_.X = MoveAdjust(anchor_.X, FromIndex, ToIndex);
    ColumnMoved(FromIndex, ToIndex);
    ColWidthsChanged();
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex) {
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= GetRowCount() || ToIndex >= GetRowCount()) IndexOutOfRange();
    if (FromIndex == ToIndex) return;
    HideEditor();
    rows_.Move(FromIndex, ToIndex);
    current_.Y = MoveAdjust(current_.Y, FromIndex, ToIndex);
    anchor_.Y = MoveAdjust(anchor_.Y, FromIndex, ToIndex);
    RowMoved(FromIndex, ToIndex);
    RowHeightsChanged();
}

void TCustomGrid::DeleteColumn(int ACol) {
    // Moves the column to the end and drops the last one; with a single column the move does
    // nothing and the count stays at 1, and an out-of-range ACol throws.
    MoveColumn(ACol, GetColCount() - 1);
    SetColCount(GetColCount() - 1);
}

void TCustomGrid::DeleteRow(int ARow) {
    MoveRow(ARow, GetRowCount() - 1);
    SetRowCount(GetRowCount() - 1);
}
