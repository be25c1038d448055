/*
 * Keeps one axis as a count and a default size, allocating sizes_ only once some cell differs
 * (Materialize). Prefix sums of shown sizes and shown counts live in a lazily built Fenwick tree.
 * SetCount, SetDefaultSize, Move and Materialize mark it stale and EnsureTree rebuilds it in
 * linear time, while SetSize patches it through TreeAdd when it is still valid. On a uniform axis
 * Offset, IndexAt, ShownFrom and ShownBetween use plain multiplication and division instead of the
 * tree.
 */
#include "platform/vcl/grids/grid_axis.h"

#include <algorithm>

#include "platform/vcl/grids/move_item.h"

void TGridAxis::SetCount(int count) {
    count = std::max(count, 0);
    if (count == count_) return;
    count_ = count;
    // A uniform axis stays unallocated; otherwise added cells get the default size and removed
    // ones lose theirs.
    if (!sizes_.empty()) sizes_.resize(static_cast<size_t>(count), defaultSize_);
    treeValid_ = false;
}

void TGridAxis::SetDefaultSize(int size) {
    defaultSize_ = std::max(size, 0);
    sizes_.clear();
    sizes_.shrink_to_fit();
    treeValid_ = false;
}

int TGridAxis::Size(int index) const {
    if (index < 0 || index >= count_ || sizes_.empty()) return defaultSize_;
    return sizes_[static_cast<size_t>(index)];
}

bool TGridAxis::SetSize(int index, int size) {
    if (index < 0 || index >= count_) return false;
    size = std::max(size, HiddenSize);
    const int old = Size(index);
    // Returning before Materialize keeps the axis uniform when a cell is set to the size it
    // already has.
    if (old == size) return true;
    // When this allocates sizes_ it also marks the tree stale, so TreeAdd below is skipped and the
    // next query rebuilds it.
    Materialize();
    sizes_[static_cast<size_t>(index)] = size;
    if (treeValid_) {
        // Hidden cells count as 0 pixels and 0 shown cells: hiding a cell of size 20 adds -20 and
        // -1.
        const std::int64_t oldPart = old < 0 ? 0 : old;
        const std::int64_t newPart = size < 0 ? 0 : size;
        TreeAdd(index, newPart - oldPart, (size >= 0 ? 1 : 0) - (old >= 0 ? 1 : 0));
    }
    return true;
}

int TGridAxis::Advance(int index, int lineWidth) const {
    const int size = Size(index);
    return size < 0 ? 0 : size + lineWidth;
}

std::int64_t TGridAxis::Offset(int index, int lineWidth) const {
    index = std::clamp(index, 0, count_);
    if (sizes_.empty()) return static_cast<std::int64_t>(index) * (defaultSize_ + lineWidth);
    std::int64_t sizes = 0;
    int shown = 0;
    Prefix(index, sizes, shown);
    return sizes + static_cast<std::int64_t>(shown) * lineWidth;
}

int TGridAxis::IndexAt(std::int64_t offset, int lineWidth) const {
    if (offset < 0) return -1;
    if (sizes_.empty()) {
        const int advance = defaultSize_ + lineWidth;
        // With a zero advance every offset lies past all cells.
        if (advance <= 0) return count_;
        return static_cast<int>(std::min<std::int64_t>(offset / advance, count_));
    }
    // The largest n whose first n cells end at or before the offset: cell n covers it.
    EnsureTree();
    int pos = 0;
    std::int64_t acc = 0;
    for (int step = treeStep_; step > 0; step >>= 1) {
        const int next = pos + step;
        if (next > count_) continue;
        const std::int64_t part =
            treeSizes_[static_cast<size_t>(next)] + static_cast<std::int64_t>(treeShown_[static_cast<size_t>(next)]) * lineWidth;
        if (acc + part <= offset) {
            pos = next;
            acc += part;
        }
    }
    return pos;
}

int TGridAxis::NextShown(int index, int step) const {
    return ShownFrom(step >= 0 ? index + 1 : index - 1, step);
}

int TGridAxis::ShownFrom(int index, int step) const {
    if (step >= 0) {
        if (index < 0) index = 0;
        if (index >= count_) return -1;
    } else {
        if (index >= count_) index = count_ - 1;
        if (index < 0) return -1;
    }
    if (sizes_.empty()) return index;
    if (sizes_[static_cast<size_t>(index)] >= 0) return index;
    // The next shown cell is the (before+1)-th shown one, the previous the before-th: with cell 1
    // of 0,1,2 hidden, ShownFrom(1, +1) gives KthShown(2) = 2 and ShownFrom(1, -1) gives
    // KthShown(1) = 0.
    const int before = ShownBetween(0, index);
    if (step >= 0) {
        const int k = before + 1;
        return k > ShownBetween(0, count_) ? -1 : KthShown(k);
    }
    return before == 0 ? -1 : KthShown(before);
}

int TGridAxis::ShownBetween(int from, int to) const {
    from = std::clamp(from, 0, count_);
    to = std::clamp(to, 0, count_);
    if (to <= from) return 0;
    if (sizes_.empty()) return to - from;
    std::int64_t s = 0;
    int a = 0, b = 0;
    // Only the shown counts are needed, so one sizes accumulator is reused.
    Prefix(from, s, a);
    Prefix(to, s, b);
    return b - a;
}

void TGridAxis::Move(int from, int to) {
    if (from < 0 || to < 0 || from >= count_ || to >= count_ || from == to) return;
    if (sizes_.empty()) return;  // every size is the same: nothing moves
    MoveItem(sizes_, from, to);
    treeValid_ = false;
}

void TGridAxis::Materialize() {
    if (sizes_.empty()) {
        sizes_.assign(static_cast<size_t>(count_), defaultSize_);
        treeValid_ = false;
    }
}

void TGridAxis::EnsureTree() const {
    if (treeValid_) return;
    const size_t n = static_cast<size_t>(count_);
    treeSizes_.assign(n + 1, 0);
    treeShown_.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        const int size = sizes_.empty() ? defaultSize_ : sizes_[i - 1];
        treeSizes_[i] += size < 0 ? 0 : size;
        treeShown_[i] += size < 0 ? 0 : 1;
        // i & (~i + 1) is i's lowest set bit; adding it gives the node whose range contains i's,
        // and since parent > i each node is complete before it is pushed up.
        const size_t parent = i + (i & (~i + 1));
        if (parent <= n) {
            treeSizes_[parent] += treeSizes_[i];
            treeShown_[parent] += treeShown_[i];
        }
    }
    // With count_ 0 the step stays 1 and every descent stops at the bound check.
    treeStep_ = 1;
    while (treeStep_ * 2 <= count_) treeStep_ *= 2;
    treeValid_ = true;
}

void TGridAxis::TreeAdd(int index, std::int64_t sizeDelta, int shownDelta) const {
    // Walks from node index+1 through every node whose range includes that cell.
    for (size_t i = static_cast<size_t>(index) + 1; i <= static_cast<size_t>(count_); i += i & (~i + 1)) {
        treeSizes_[i] += sizeDelta;
        treeShown_[i] += shownDelta;
    }
}

void TGridAxis::Prefix(int n, std::int64_t& sizes, int& shown) const {
    EnsureTree();
    sizes = 0;
    shown = 0;
    // Clearing the lowest bit each step sums disjoint ranges that together cover the first n
    // cells.
    for (size_t i = static_cast<size_t>(n); i > 0; i -= i & (~i + 1)) {
        sizes += treeSizes_[i];
        shown += treeShown_[i];
    }
}

int TGridAxis::KthShown(int k) const {
    EnsureTree();
    int pos = 0;
    for (int step = treeStep_; step > 0; step >>= 1) {
        const int next = pos + step;
        // A node is passed over while it holds fewer than k shown cells; pos ends as the number of
        // cells before the k-th shown one, which is its index.
        if (next <= count_ && treeShown_[static_cast<size_t>(next)] < k) {
            pos = next;
            k -= treeShown_[static_cast<size_t>(next)];
        }
    }
    return pos;  // the cell after the first pos cells
}
