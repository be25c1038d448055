/*
 * Turns a TGridAxis, the fixed count, the first scrolled cell and the client extent into pixel
 * positions along one axis. CalcAxis fills a TGridAxisDrawInfo that CellStart, ScreenRange and
 * CellAt read, while MaxFirstCell and FirstCellToShow choose scroll positions. Fixed cells sit at
 * their own offsets from 0; scrolled cells start at FixedBoundary, shifted back by the offset of
 * FirstGridCell. Sums are kept in 64 bits and clamped by ToInt.
 */
#include "platform/vcl/grids/grid_geometry.h"

#include <algorithm>
#include <climits>

namespace {

// Half the int range leaves room for adding a cell size to a clamped value, as ScreenRange does.
int ToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2)); }

}  // namespace

int TGridAxisDrawInfo::GetExtent(int index) const {
    if (Axis == nullptr) return 0;
    const int size = Axis->Size(index);
    // A hidden cell's extent plus the line width is zero, so it takes no pixels.
    return size < 0 ? -EffectiveLineWidth : size;
}

namespace grid_geometry {

TGridAxisDrawInfo CalcAxis(const TGridAxis& axis, int lineWidth, int fixedCount, int firstCell, int gridExtent) {
    TGridAxisDrawInfo info;
    info.Axis = &axis;
    info.EffectiveLineWidth = lineWidth;
    info.GridCellCount = axis.Count();
    info.FixedCellCount = std::clamp(fixedCount, 0, axis.Count());
    info.FirstGridCell = firstCell;
    info.GridExtent = gridExtent;
    const std::int64_t fixedEnd = axis.Offset(info.FixedCellCount, lineWidth);
    info.FixedBoundary = ToInt(fixedEnd);
    const std::int64_t avail = gridExtent - fixedEnd;
    // No scrolled cell fits: both boundaries collapse to the fixed end and firstCell - 1 means no
    // full cell.
    if (firstCell >= axis.Count() || avail <= 0) {
        info.GridBoundary = info.FixedBoundary;
        info.LastFullVisibleCell = firstCell - 1;
        info.FullVisBoundary = info.FixedBoundary;
        return info;
    }
    const std::int64_t start = axis.Offset(firstCell, lineWidth);
    const std::int64_t remain = axis.Total(lineWidth) - start;
    // The rest fits: fixed end 25 and 100 remaining pixels in a 300-pixel extent give GridBoundary
    // 125.
    if (remain <= avail) {
        info.GridBoundary = ToInt(fixedEnd + remain);
        info.LastFullVisibleCell = axis.Count() - 1;
        info.FullVisBoundary = info.GridBoundary;
        return info;
    }
    info.GridBoundary = gridExtent;
    const std::int64_t end = start + avail;
    const int last = axis.IndexAt(end - 1, lineWidth);  // the cell under the last pixel
    // Advance 25, fixed end 25, first cell 1, extent 135: last = IndexAt(134) = 5, cell 5 ends at
    // 150 > 135, so 4 is the last full cell and FullVisBoundary is 125.
    int full = axis.Offset(last + 1, lineWidth) <= end ? last : last - 1;
    full = std::max(full, firstCell - 1);
    info.LastFullVisibleCell = full;
    info.FullVisBoundary = ToInt(fixedEnd + axis.Offset(full + 1, lineWidth) - start);
    return info;
}

int CellStart(const TGridAxisDrawInfo& info, int index) {
    const int lw = info.EffectiveLineWidth;
    if (index < info.FixedCellCount) return ToInt(info.Axis->Offset(index, lw));
    // With fixed end 25, first cell 3 at offset 75, cell 5 at offset 125 starts at 75.
    return ToInt(info.FixedBoundary + info.Axis->Offset(index, lw) - info.Axis->Offset(info.FirstGridCell, lw));
}

bool ScreenRange(const TGridAxisDrawInfo& info, int from, int to, int& lo, int& hi) {
    const TGridAxis& axis = *info.Axis;
    if (from > to) std::swap(from, to);
    from = std::max(from, 0);
    to = std::min(to, axis.Count() - 1);
    if (from > to) return false;
    const int fixed = info.FixedCellCount;
    const int first = std::max(info.FirstGridCell, fixed);
    // Cells scrolled away are left out; a range across them keeps its two visible ends.
    if (from >= fixed && from < first) {
        if (to < first) return false;
        from = first;
    }
    // A range ending among scrolled-off cells keeps only its fixed part.
    if (from < fixed && to >= fixed && to < first) to = fixed - 1;
    const int a = axis.ShownFrom(from, +1);
    if (a < 0 || a > to) return false;
    const int b = axis.ShownFrom(to, -1);
    lo = CellStart(info, a);
    hi = CellStart(info, b) + axis.Size(b);
    // Fixed cells may reach the whole extent, scrolled ones only the grid boundary.
    const int limit = b < fixed ? info.GridExtent : info.GridBoundary;
    const int startLimit = a < fixed ? info.GridExtent : info.GridBoundary;
    if (lo >= startLimit) return false;
    hi = std::min(hi, limit);
    return true;
}

int CellAt(const TGridAxisDrawInfo& info, int pixel) {
    if (pixel < 0 || info.Axis == nullptr) return -1;
    const TGridAxis& axis = *info.Axis;
    const int lw = info.EffectiveLineWidth;
    if (pixel < info.FixedBoundary) {
        const int k = axis.IndexAt(pixel, lw);
        return k < info.FixedCellCount ? k : -1;
    }
    if (pixel >= info.GridBoundary) return -1;
    // Maps the pixel back to an axis offset past FirstGridCell's start.
    const int k = axis.IndexAt(axis.Offset(info.FirstGridCell, lw) + (pixel - info.FixedBoundary), lw);
    return k < axis.Count() ? k : -1;
}

int MaxFirstCell(const TGridAxis& axis, int lineWidth, int fixedCount, int gridExtent) {
    const int count = axis.Count();
    if (count <= fixedCount) return fixedCount;
    const std::int64_t fixedEnd = axis.Offset(fixedCount, lineWidth);
    const std::int64_t avail = gridExtent - fixedEnd;
    const int lastShown = axis.ShownFrom(count - 1, -1);
    // Nothing fits: the last shown cell is as far as scrolling goes.
    if (avail <= 0) return std::max(lastShown, fixedCount);
    // The last screenful starts at target: total 500, avail 110 gives 390; with advance 25
    // IndexAt(389) = 15, so cell 16 starts at 400 and 16..19 fit.
    const std::int64_t target = axis.Total(lineWidth) - avail;
    if (target <= fixedEnd) return fixedCount;
    const int k = axis.IndexAt(target - 1, lineWidth);
    int t = axis.ShownFrom(k + 1, +1);
    if (t < 0) t = lastShown;
    return std::max(t, fixedCount);
}

int FirstCellToShow(const TGridAxis& axis, int lineWidth, int fixedCount, int gridExtent, int firstCell, int index) {
    if (index < fixedCount) return firstCell;
    // A cell above the first scrolled one becomes the first.
    if (index < firstCell) return index;
    const std::int64_t avail = gridExtent - axis.Offset(fixedCount, lineWidth);
    if (avail <= 0) return index;
    const std::int64_t endOfCell = axis.Offset(index + 1, lineWidth);
    if (endOfCell - axis.Offset(firstCell, lineWidth) <= avail) return firstCell;
    // Picks the first shown cell starting after the offset where index's end minus avail lies, so
    // index ends inside the area.
    const int k = axis.IndexAt(endOfCell - avail - 1, lineWidth);
    const int t = axis.ShownFrom(k + 1, +1);
    // A cell taller than the area is shown from its start.
    if (t < 0 || t > index) return index;
    return std::max(t, fixedCount);
}

}  // namespace grid_geometry
