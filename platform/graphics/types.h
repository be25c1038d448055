#pragma once
// Basic geometry and colour types shared by the drawing layer, the Windows API subset and the
// controls. Free of any drawing library, so every layer can include it.
//
// TRect, TPoint and TSize carry both spellings of their members (Left/left, X/x, cx/Width...), so
// code written against the Windows structures (RECT, POINT, SIZE) and code written against the
// framework's records use one and the same type. Rectangles are half-open: Right and Bottom are
// outside the rectangle.
#include <algorithm>
#include <cstdint>

using COLORREF = std::uint32_t;  // 0x00BBGGRR
using BYTE = std::uint8_t;
using LONG = int;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

struct TPoint {
    union {
        struct { int X, Y; };
        struct { int x, y; };
    };
    constexpr TPoint() : X(0), Y(0) {}
    constexpr TPoint(int ax, int ay) : X(ax), Y(ay) {}
    friend constexpr bool operator==(const TPoint& a, const TPoint& b) { return a.X == b.X && a.Y == b.Y; }
};

struct TSize {
    union {
        struct { int cx, cy; };
        struct { int Width, Height; };
    };
    constexpr TSize() : cx(0), cy(0) {}
    constexpr TSize(int w, int h) : cx(w), cy(h) {}
    friend constexpr bool operator==(const TSize& a, const TSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

struct TRect {
    union {
        struct { int Left, Top, Right, Bottom; };
        struct { int left, top, right, bottom; };
    };
    constexpr TRect() : Left(0), Top(0), Right(0), Bottom(0) {}
    constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    constexpr TRect(const TPoint& topLeft, const TPoint& bottomRight)
        : Left(topLeft.X), Top(topLeft.Y), Right(bottomRight.X), Bottom(bottomRight.Y) {}

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(const TPoint& p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    constexpr TPoint TopLeft() const { return TPoint(Left, Top); }
    constexpr TPoint BottomRight() const { return TPoint(Right, Bottom); }
    constexpr void Offset(int dx, int dy) { Left += dx; Right += dx; Top += dy; Bottom += dy; }
    constexpr void Inflate(int dx, int dy) { Left -= dx; Right += dx; Top -= dy; Bottom += dy; }
    // The common part; an empty rectangle (all zero) when they do not overlap.
    constexpr TRect Intersect(const TRect& o) const {
        TRect r(std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom));
        return r.IsEmpty() ? TRect() : r;
    }
    friend constexpr bool operator==(const TRect& a, const TRect& b) {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
};

using RECT = TRect;
using POINT = TPoint;
using SIZE = TSize;

constexpr TRect Rect(int l, int t, int r, int b) { return TRect(l, t, r, b); }
constexpr TPoint Point(int x, int y) { return TPoint(x, y); }
