// Region algebra against a brute-force pixel model.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/graphics/region.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Pixel set of a rectangle whose Right and Bottom are exclusive, so a rectangle with zero width or
// height covers nothing.
Pixels Cover(const TRect& r) {
    Pixels p;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) p.insert({x, y});
    return p;
}

// Also checks that the region keeps its rectangles disjoint: inserting a pixel a second time
// fails.
Pixels Cover(const TRegion& g) {
    Pixels p;
    for (const TRect& r : g.Rects()) {
        for (const auto& q : Cover(r)) EXPECT_TRUE(p.insert(q).second) << "rectangles overlap";
    }
    return p;
}

TEST(Region, RandomUnionsIntersectionsAndDifferencesMatchThePixelModel) {
    // A fixed seed makes all 200 rounds the same on every run, so a reported round can be
    // replayed.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(0, 12);
    for (int round = 0; round < 200; ++round) {
        TRegion region;
        Pixels model;
        for (int step = 0; step < 5; ++step) {
            int l = coord(rng), t = coord(rng), r = coord(rng), b = coord(rng);
            // Sorting the corners makes each rectangle well-formed. Equal coordinates give an
            // empty one, which every operation must accept.
            const TRect rect(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
            const Pixels c = Cover(rect);
            switch (rng() % 3) {
            case 0:
                region.Union(rect);
                model.insert(c.begin(), c.end());
                break;
            case 1: {
                region.Intersect(rect);
                Pixels keep;
                for (const auto& p : model) {
                    if (c.count(p)) keep.insert(p);
                }
                model = keep;
                break;
            }
            default:
                region.Subtract(rect);
                for (const auto& p : c) model.erase(p);
                break;
            }
            // Compared after every step, so the first wrong operation is reported with its round
            // and step.
            ASSERT_EQ(Cover(region), model) << "round " << round << " step " << step;
        }
        // Probes one pixel beyond the 0..12 range on each side, where Contains must be false.
        for (int y = -1; y < 14; ++y)
            for (int x = -1; x < 14; ++x) ASSERT_EQ(region.Contains(x, y), model.count({x, y}) == 1);
    }
}

TEST(Region, BoundsOffsetAndEmptiness) {
    TRegion g(TRect(1, 1, 3, 3));
    g.Union(TRect(5, 0, 6, 2));
    EXPECT_EQ(g.Bounds(), TRect(1, 0, 6, 3));
    g.Offset(10, 20);
    EXPECT_TRUE(g.Contains(11, 21));
    EXPECT_FALSE(g.Contains(1, 1));
    // After the offset the region spans 11..16 by 20..23, so this intersection leaves nothing, and
    // the empty region reports default bounds.
    g.Intersect(TRect(0, 0, 5, 5));
    EXPECT_TRUE(g.IsEmpty());
    EXPECT_EQ(g.Bounds(), TRect());
    EXPECT_TRUE(TRegion(TRect(3, 3, 3, 9)).IsEmpty());
}

} // namespace
