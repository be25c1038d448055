/*
 * Does region arithmetic by sweeping horizontal bands. Combine cuts at every top and bottom of
 * both regions, and SpansAt reads each region's x spans in a band. CombineSpans keeps the x
 * intervals where a boolean test on the two coverages holds. A band whose spans match the band
 * directly above is merged into taller rectangles, which leaves disjoint rectangles ordered by
 * top, then left.
 */
#include "platform/graphics/region.h"

#include <algorithm>

namespace {

using Spans = std::vector<std::pair<int, int>>;  // sorted, disjoint [x0, x1)

// The x spans of the region's rectangles that cover band [y0, y1) entirely (bands never split a
// rectangle of a normalized region, and the caller cuts at every edge).
Spans SpansAt(const std::vector<TRect>& rects, int y) {
    // Samples only y, the band's top. Overlapping or touching spans merge, so [0,5) and [5,8)
    // become [0,8).
    Spans s;
    for (const TRect& r : rects) {
        if (r.Top <= y && y < r.Bottom) s.emplace_back(r.Left, r.Right);
    }
    std::sort(s.begin(), s.end());
    Spans merged;
    for (const auto& p : s) {
        if (!merged.empty() && p.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, p.second);
        } else {
            merged.push_back(p);
        }
    }
    return merged;
}

template <class Keep>
Spans CombineSpans(const Spans& a, const Spans& b, Keep keep) {
    // Every endpoint from both lists cuts the line into intervals. Each interval is tested at its
    // left end and joined to a kept neighbour, so subtracting [4,6) from [0,10) keeps [0,4) and
    // [6,10).
    std::vector<int> xs;
    for (const auto& p : a) { xs.push_back(p.first); xs.push_back(p.second); }
    for (const auto& p : b) { xs.push_back(p.first); xs.push_back(p.second); }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    auto inside = [](const Spans& s, int x) {
        for (const auto& p : s) {
            if (p.first <= x && x < p.second) return true;
        }
        return false;
    };
    Spans out;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        if (!keep(inside(a, xs[i]), inside(b, xs[i]))) continue;
        if (!out.empty() && out.back().second == xs[i]) out.back().second = xs[i + 1];
        else out.emplace_back(xs[i], xs[i + 1]);
    }
    return out;
}

} // namespace

TRegion::TRegion(const TRect& r) {
    // An empty rectangle gives an empty region, so rects_ never holds an empty rectangle.
    if (!r.IsEmpty()) rects_.push_back(r);
}

// Rectangles are half-open: the Right and Bottom edges lie outside.
bool TRegion::Contains(int x, int y) const {
    for (const TRect& r : rects_) {
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
    }
    return false;
}

// An empty region gives a default TRect. Otherwise the result is the smallest box around all the
// rectangles.
TRect TRegion::Bounds() const {
    if (rects_.empty()) return TRect();
    TRect b = rects_.front();
    for (const TRect& r : rects_) {
        b.Left = std::min(b.Left, r.Left);
        b.Top = std::min(b.Top, r.Top);
        b.Right = std::max(b.Right, r.Right);
        b.Bottom = std::max(b.Bottom, r.Bottom);
    }
    return b;
}

void TRegion::Offset(int dx, int dy) {
    for (TRect& r : rects_) r.Offset(dx, dy);
}

void TRegion::Union(const TRegion& other) { Combine(other, Op::Union); }
void TRegion::Intersect(const TRegion& other) { Combine(other, Op::Intersect); }
void TRegion::Subtract(const TRegion& other) { Combine(other, Op::Subtract); }

void TRegion::Combine(const TRegion& other, Op op) {
    // Fast paths for the common cases of clipping: one rectangle with one rectangle.
    if (op == Op::Intersect && rects_.size() == 1 && other.rects_.size() == 1) {
        const TRect r = rects_[0].Intersect(other.rects_[0]);
        rects_.clear();
        if (!r.IsEmpty()) rects_.push_back(r);
        return;
    }
    // If other is empty, union and subtract leave this region unchanged and intersect empties it.
    // If this region is empty, only union changes it, into a copy of other.
    if (other.rects_.empty()) {
        if (op == Op::Intersect) rects_.clear();
        return;
    }
    if (rects_.empty()) {
        if (op == Op::Union) rects_ = other.rects_;
        return;
    }
    std::vector<int> ys;
    for (const TRect& r : rects_) { ys.push_back(r.Top); ys.push_back(r.Bottom); }
    for (const TRect& r : other.rects_) { ys.push_back(r.Top); ys.push_back(r.Bottom); }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<TRect> out;
    Spans previous;
    size_t previousStart = 0;  // first rectangle of the previous band in out
    int previousBottom = 0;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const int y0 = ys[i];
        const int y1 = ys[i + 1];
        const Spans a = SpansAt(rects_, y0);
        const Spans b = SpansAt(other.rects_, y0);
        Spans s;
        switch (op) {
        case Op::Union: s = CombineSpans(a, b, [](bool x, bool y) { return x || y; }); break;
        case Op::Intersect: s = CombineSpans(a, b, [](bool x, bool y) { return x && y; }); break;
        case Op::Subtract: s = CombineSpans(a, b, [](bool x, bool y) { return x && !y; }); break;
        }
        // An empty band clears previous, so a later band cannot stretch rectangles across the gap.
        if (s.empty()) {
            previous.clear();
            continue;
        }
        // Uniting (0,0,10,10) with (0,10,10,20) gives bands 0-10 and 10-20 with the same span
        // [0,10), so a single rectangle 0,0,10,20 results.
        if (s == previous && previousBottom == y0) {
            // The band continues the one above: stretch its rectangles.
            for (size_t k = previousStart; k < out.size(); ++k) out[k].Bottom = y1;
        } else {
            previousStart = out.size();
            for (const auto& p : s) out.emplace_back(p.first, y0, p.second, y1);
            previous = s;
        }
        previousBottom = y1;
    }
    rects_ = std::move(out);
}

// Compares the rectangle lists element by element, not the areas they cover.
bool operator==(const TRegion& a, const TRegion& b) { return a.rects_ == b.rects_; }
