#pragma once
// TClipRect: a rectangular clip region selected into a device context for one scope.
#include "platform/graphics/gdi.h"

namespace VO {

class TClipRect {
public:
    TClipRect(HDC dc, int left, int top, int right, int bottom);
    ~TClipRect();
    TClipRect(const TClipRect&) = delete;
    TClipRect& operator=(const TClipRect&) = delete;

    // Replaces the region by a new rectangle.
    void reset(int left, int top, int right, int bottom);

private:
    HDC dc_;
    HRGN region_;
};

}  // namespace VO
