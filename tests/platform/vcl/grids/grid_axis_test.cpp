/*
 * Checks TGridAxis against NaiveAxis, a model that recomputes offsets, hit indices and the next
 * shown cell by walking every size from the start. ExpectSame compares the two at every offset,
 * every pixel just past both ends, and every start index including -1 and the count. The tests
 * cover a uniform million-cell axis, a random run of resizes, moves and count and default changes,
 * refused out-of-range writes, and long hidden runs.
 */
#include "platform/vcl/grids/grid_axis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// The obvious model of an axis: a list of sizes walked from the start.
struct NaiveAxis {
    std::vector<int> sizes;
    // A negative size is hidden and takes no pixel, not even its line, while size 0 still takes
    // the line width.
    int Advance(int i, int lw) const { return sizes[i] < 0 ? 0 : sizes[i] + lw; }
    long long Offset(int n, int lw) const {
        long long s = 0;
        for (int i = 0; i < n; ++i) s += Advance(i, lw);
        return s;
    }
    // A pixel belongs to the first cell whose end lies past it, so a line pixel goes to the cell
    // before it. For example, with sizes {10,10} and line width 1, pixel 10 gives 0 and pixel 11
    // gives 1.
    int IndexAt(long long off, int lw) const {
        if (off < 0) return -1;
        long long s = 0;
        for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
            s += Advance(i, lw);
            if (off < s) return i;
        }
        return static_cast<int>(sizes.size());
    }
    // The start is clamped into range and itself counts, so -1 is returned only when no cell in
    // that direction is shown.
    int ShownFrom(int i, int step) const {
        const int n = static_cast<int>(sizes.size());
        if (step > 0) {
            for (i = std::max(i, 0); i < n; ++i)
                if (sizes[i] >= 0) return i;
        } else {
            for (i = std::min(i, n - 1); i >= 0; --i)
                if (sizes[i] >= 0) return i;
        }
        return -1;
    }
};

void ExpectSame(const TGridAxis& axis, const NaiveAxis& model, int lw) {
    const int n = static_cast<int>(model.sizes.size());
    ASSERT_EQ(axis.Count(), n);
    for (int i = 0; i <= n; ++i) ASSERT_EQ(axis.Offset(i, lw), model.Offset(i, lw)) << "offset " << i;
    const long long total = model.Offset(n, lw);
    for (long long off = -1; off <= total + 1; ++off)
        ASSERT_EQ(axis.IndexAt(off, lw), model.IndexAt(off, lw)) << "pixel " << off << " lw " << lw;
    for (int i = -1; i <= n; ++i) {
        ASSERT_EQ(axis.ShownFrom(i, +1), model.ShownFrom(i, +1)) << "forward from " << i;
        ASSERT_EQ(axis.ShownFrom(i, -1), model.ShownFrom(i, -1)) << "backward from " << i;
    }
}

TEST(GridAxis, UniformAxisIsArithmetic) {
    TGridAxis axis;
    axis.SetDefaultSize(24);
    axis.SetCount(1000000);
    EXPECT_TRUE(axis.Uniform());
    EXPECT_EQ(axis.Offset(1000, 1), 25000);
    EXPECT_EQ(axis.Total(0), 24000000);
    EXPECT_EQ(axis.IndexAt(24, 1), 0);  // the grid-line pixel belongs to the cell before it
    EXPECT_EQ(axis.IndexAt(25, 1), 1);
    EXPECT_EQ(axis.IndexAt(25000000, 1), 1000000);
    // NextShown looks strictly past its start, unlike ShownFrom, so the last cell has nothing
    // after it.
    EXPECT_EQ(axis.NextShown(999999, +1), -1);
    EXPECT_EQ(axis.Size(5000000), 24);  // beyond the count: the default
}

TEST(GridAxis, SizesFollowTheModelThroughEveryChange) {
    std::mt19937 rng(7);
    TGridAxis axis;
    NaiveAxis model;
    axis.SetDefaultSize(5);
    for (int step = 0; step < 400; ++step) {
        const int n = static_cast<int>(model.sizes.size());
        const int op = static_cast<int>(rng() % 10);
        if (op == 0 || n == 0) {
            const int count = static_cast<int>(rng() % 40);
            axis.SetCount(count);
            model.sizes.resize(count, axis.DefaultSize());
        } else if (op == 1 && step % 50 == 0) {
            axis.SetDefaultSize(static_cast<int>(rng() % 6));
            std::fill(model.sizes.begin(), model.sizes.end(), axis.DefaultSize());
        } else if (op == 2) {
            const int from = static_cast<int>(rng() % n), to = static_cast<int>(rng() % n);
            axis.Move(from, to);
            const int v = model.sizes[from];
            model.sizes.erase(model.sizes.begin() + from);
            model.sizes.insert(model.sizes.begin() + to, v);
        } else {
            const int i = static_cast<int>(rng() % n);
            // Sizes below -1 are stored as -1.
            const int size = static_cast<int>(rng() % 9) - 3;  // -3..5: below -1 becomes -1
            ASSERT_TRUE(axis.SetSize(i, size));
            model.sizes[i] = std::max(size, -1);
        }
        if (step % 7 == 0) {
            ExpectSame(axis, model, 0);
            ExpectSame(axis, model, 1);
            ExpectSame(axis, model, 3);
        }
    }
}

TEST(GridAxis, OutOfRangeWritesAreRefusedAndDefaultResetsSizes) {
    TGridAxis axis;
    axis.SetDefaultSize(10);
    axis.SetCount(3);
    EXPECT_FALSE(axis.SetSize(3, 4));
    EXPECT_FALSE(axis.SetSize(-1, 4));
    EXPECT_TRUE(axis.SetSize(1, -1));
    EXPECT_TRUE(axis.Hidden(1));
    axis.SetCount(5);
    EXPECT_EQ(axis.Size(4), 10);
    // Cell 1 is hidden, so four cells of 10 plus a 1-pixel line each give 44.
    EXPECT_EQ(axis.Offset(5, 1), 44);  // four shown cells of 10 + 1
    axis.SetDefaultSize(7);
    EXPECT_TRUE(axis.Uniform());
    EXPECT_FALSE(axis.Hidden(1));
    // The new default wipes the hidden size, so five cells of 7 with no line give 35.
    EXPECT_EQ(axis.Offset(5, 0), 35);
}

TEST(GridAxis, LongRunsOfHiddenCellsAreSkippedInOneStep) {
    TGridAxis axis;
    axis.SetDefaultSize(20);
    axis.SetCount(200000);
    // Only cells 0..9 and 199990..199999 stay shown.
    for (int i = 10; i < 199990; ++i) axis.SetSize(i, -1);
    EXPECT_EQ(axis.NextShown(9, +1), 199990);
    EXPECT_EQ(axis.NextShown(199990, -1), 9);
    EXPECT_EQ(axis.ShownBetween(0, 200000), 20);
    // Ten shown cells of 21 end at pixel 210, so that pixel falls on the first cell after the
    // hidden run.
    EXPECT_EQ(axis.IndexAt(10 * 21, 1), 199990);
}

}  // namespace
