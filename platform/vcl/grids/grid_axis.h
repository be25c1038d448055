#pragma once
// TGridAxis: the columns or the rows of a grid along one axis: their count, the default size and
// the sizes set one by one (-1 hides a cell), and the pixel arithmetic over them.
//
// Along the axis every cell advances by its size plus the grid-line width; a hidden cell advances
// by nothing. While no size was ever set one by one, positions are plain arithmetic; afterwards a
// Fenwick tree of the sizes and of the number of shown cells answers positions, hit tests and
// "next shown cell" in logarithmic time. The tree is rebuilt lazily after a change of the count, a
// move or a reset, and kept up to date in place when a single size changes.
#include <cstdint>
#include <vector>

class TGridAxis {
public:
    static constexpr int HiddenSize = -1;

    int Count() const { return count_; }
    // Cells added at the end get the default size; sizes of the remaining cells are kept.
    void SetCount(int count);

    int DefaultSize() const { return defaultSize_; }
    // Also forgets every size set one by one (the framework's rule for the default height).
    void SetDefaultSize(int size);

    // The size of a cell; the default for an index outside the axis.
    int Size(int index) const;
    // Values below -1 become -1. False (nothing changed) for an index outside the axis.
    bool SetSize(int index, int size);
    bool Hidden(int index) const { return Size(index) < 0; }
    // True while every cell has the default size.
    bool Uniform() const { return sizes_.empty(); }

    // What a cell adds to the position of the cells after it.
    int Advance(int index, int lineWidth) const;
    // Pixels from the start of cell 0 to the start of cell index (0 <= index <= Count()).
    std::int64_t Offset(int index, int lineWidth) const;
    std::int64_t Total(int lineWidth) const { return Offset(count_, lineWidth); }
    // The cell whose advance covers the offset: -1 before the axis, Count() beyond its end.
    int IndexAt(std::int64_t offset, int lineWidth) const;

    // The first shown cell after index (step > 0) or before it (step < 0), or -1 when none.
    // Cells of size 0 count as shown.
    int NextShown(int index, int step) const;
    // The first shown cell at or after index (at or before it with step < 0), or -1.
    int ShownFrom(int index, int step) const;
    // Number of shown cells in [from, to).
    int ShownBetween(int from, int to) const;

    // Moves the size of cell from to position to, shifting the cells between.
    void Move(int from, int to);

private:
    void Materialize();
    void EnsureTree() const;
    void TreeAdd(int index, std::int64_t sizeDelta, int shownDelta) const;
    // Sum over the first n cells.
    void Prefix(int n, std::int64_t& sizes, int& shown) const;
    // The index of the k-th (1-based) shown cell.
    int KthShown(int k) const;

    int count_ = 0;
    int defaultSize_ = 0;
    std::vector<int> sizes_;  // empty while every cell has the default size

    mutable bool treeValid_ = false;
    mutable std::vector<std::int64_t> treeSizes_;  // shown cells' sizes (1-based Fenwick)
    mutable std::vector<int> treeShown_;           // 1 per shown cell
    mutable int treeStep_ = 1;                     // highest power of two <= count_
};
