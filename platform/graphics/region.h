#pragma once
// TRegion: an area made of rectangles (unions, intersections and differences of rectangles), kept
// as non-overlapping bands so every point is covered at most once. Used for clipping.
#include <vector>

#include "platform/graphics/types.h"

class TRegion {
public:
    TRegion() = default;
    explicit TRegion(const TRect& r);

    bool IsEmpty() const { return rects_.empty(); }
    bool Contains(int x, int y) const;
    bool Contains(const TPoint& p) const { return Contains(p.X, p.Y); }
    TRect Bounds() const;                             // all zero when empty
    const std::vector<TRect>& Rects() const { return rects_; }  // disjoint, sorted by top then left

    void Union(const TRegion& other);
    void Intersect(const TRegion& other);
    void Subtract(const TRegion& other);
    void Union(const TRect& r) { Union(TRegion(r)); }
    void Intersect(const TRect& r) { Intersect(TRegion(r)); }
    void Subtract(const TRect& r) { Subtract(TRegion(r)); }
    void Offset(int dx, int dy);

    friend bool operator==(const TRegion& a, const TRegion& b);

private:
    enum class Op { Union, Intersect, Subtract };
    void Combine(const TRegion& other, Op op);
    std::vector<TRect> rects_;
};
