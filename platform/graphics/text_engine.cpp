// The engine interface's shared parts, the fixed-metric engine and the process default engine.
#include "platform/graphics/text_engine.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <mutex>

#include "platform/graphics/text_pieces.h"

int TTextEngine::FitCount(const TFontData& font, std::u16string_view text, int maxWidth) {
    // Largest n with TextExtent(text[0, n)).cx <= maxWidth; widths grow with n, so n lies within
    // what can show.
    text = VisiblePrefix(font, text, maxWidth);
    // Bisection keeps lo as a length known to fit and hi as the longest that still may; mid rounds
    // up, so setting lo = mid always moves. With 10 units 7 pixels wide and maxWidth 30, mid 5
    // (35) gives hi 4, then mids 2 (14), 3 (21) and 4 (28) raise lo to 4.
    int lo = 0;
    int hi = static_cast<int>(text.size());
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (TextExtent(font, text.substr(0, static_cast<size_t>(mid))).cx <= maxWidth) lo = mid;
        else hi = mid - 1;
    }
    // Never end between the halves of a surrogate pair.
    if (lo > 0 && lo < static_cast<int>(text.size()) && text[static_cast<size_t>(lo) - 1] >= 0xD800 &&
        text[static_cast<size_t>(lo) - 1] <= 0xDBFF)
        --lo;
    return lo;
}

std::u16string_view TTextEngine::VisiblePrefix(const TFontData& font, std::u16string_view text, int maxWidth) {
    if (text.size() <= kWholeLine) return text;
    const TTextMetric tm = GetTextMetrics(font);
    // Glyphs this far past the edge neither reach back to it nor change the shapes before it.
    const long long need =
        static_cast<long long>(std::max(0, maxWidth)) + 2LL * std::max(tm.tmMaxCharWidth, tm.tmHeight) + 8;
    // With maxWidth 100, tmMaxCharWidth 7 and tmHeight 13, need is 100 + 26 + 8 = 134 pixels, and
    // with tmAveCharWidth 7 the first guess below is 2 * 134 / 7 + 32 = 70 units.
    if (need > (1LL << 24)) return text;  // wider than any surface: all of it may show
    // A first guess of two average characters per pixel needed, doubled until the prefix is wide
    // enough (marks and other narrow characters take more).
    size_t n = static_cast<size_t>(2 * need / std::max(1, tm.tmAveCharWidth)) + 32;
    for (;;) {
        // TextCutAt never returns less than n and BidiSafeCut never less than its cut, so cut >=
        // n; a cut that reaches the end means the whole line is taken.
        const size_t cut = BidiSafeCut(text, TextCutAt(text, n));
        if (cut >= text.size()) return text;
        const std::u16string_view prefix = text.substr(0, cut);
        if (TextExtent(font, prefix).cx >= need) return prefix;
        // cut is below text.size() here, so each round asks for a longer prefix until one is wide
        // enough or the cut reaches the end.
        n = cut * 2;
    }
}

std::u16string_view TTextEngine::SkipHidden(const TFontData& font, std::u16string_view text, int& x, int left) {
    if (text.size() <= kLongLine) return text;
    // Glyphs this far before the edge no longer reach it.
    const TTextMetric tm = GetTextMetrics(font);
    const long long stop = static_cast<long long>(left) - 2LL * std::max(tm.tmMaxCharWidth, tm.tmHeight) - 8;
    long long at = x;
    size_t start = 0;
    // At least kLongLine units always stay, and pieces are passed over only while the running
    // position is still left of stop.
    while (at < stop && text.size() - start > kLongLine) {
        const size_t end = TextPieceEnd(text, start, kLinePiece);
        const int width = TextExtent(font, text.substr(start, end - start)).cx;
        // A piece that would reach stop is kept, so the returned text starts with it and its
        // glyphs are drawn in place.
        if (at + width >= stop) break;
        at += width;
        start = end;
    }
    // at adds up in long long and is narrowed only here; the caller draws the returned rest at the
    // moved x.
    x = static_cast<int>(at);
    return text.substr(start);
}

// ---- fixed-metric engine ----------------------------------------------------------------

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

int CharCount(std::u16string_view text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size()) ++i;
        ++n;
    }
    return n;
}

} // namespace

// Width and height are at least 1, so FitCount never divides by 0; a boldCharWidth of 0 or less
// keeps bold characters charWidth wide, and ascent is clamped into [0, height].
TFixedTextEngine::TFixedTextEngine(int charWidth, int height, int ascent, int boldCharWidth)
    : charWidth_(std::max(1, charWidth)),
      boldCharWidth_(boldCharWidth > 0 ? boldCharWidth : charWidth_),
      height_(std::max(1, height)),
      ascent_(std::clamp(ascent, 0, height_)) {}

int TFixedTextEngine::WidthOf(const TFontData& font) const {
    return font.Style.Contains(fsBold) ? boldCharWidth_ : charWidth_;
}

TTextMetric TFixedTextEngine::GetTextMetrics(const TFontData& font) {
    TTextMetric tm;
    tm.tmHeight = height_;
    tm.tmAscent = ascent_;
    tm.tmDescent = height_ - ascent_;
    tm.tmAveCharWidth = WidthOf(font);
    tm.tmMaxCharWidth = WidthOf(font);
    return tm;
}

TSize TFixedTextEngine::TextExtent(const TFontData& font, std::u16string_view text) {
    CountShaped(text.size());
    return TSize(CharCount(text) * WidthOf(font), height_);
}

int TFixedTextEngine::FitCount(const TFontData& font, std::u16string_view text, int maxWidth) {
    // maxWidth / width gives whole characters, which the loop turns into units: width 7 and
    // maxWidth 20 give 2 characters, which for 'a' followed by a surrogate pair is 3 units.
    const int fit = maxWidth < 0 ? 0 : maxWidth / WidthOf(font);
    int n = 0;
    size_t i = 0;
    while (i < text.size() && n < fit) {
        i += (IsHighSurrogate(text[i]) && i + 1 < text.size()) ? 2 : 1;
        ++n;
    }
    CountShaped(i);
    return static_cast<int>(i);
}

void TFixedTextEngine::DrawLine(TPixelBuffer& target, const TFontData& font, int x, int y,
                                std::u16string_view text, COLORREF color, const TRect& clip) {
    // Moves the COLORREF's red from its low byte up to bits 16 to 23 and its blue down to the low
    // byte, as the buffer's pixel layout needs.
    const std::uint32_t px = 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    auto box = [&](int l, int t, int r, int b) {
        const TRect c = TRect(l, t, r, b).Intersect(clip);
        for (int yy = c.Top; yy < c.Bottom; ++yy) {
            std::uint32_t* row = target.Pixels + static_cast<ptrdiff_t>(yy) * target.Stride;
            std::fill(row + c.Left, row + c.Right, px);
        }
    };
    CountShaped(text.size());
    const int charWidth = WidthOf(font);
    // With the defaults, height 13 and ascent 10, the descent 3 is smaller, so boxes run from y +
    // 3 to the baseline at y + 10; when the descent is not smaller, they start at y.
    const int top = height_ - ascent_ < ascent_ ? y + height_ - ascent_ : y;
    int cx = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size()) ++i;
        // Spaces and control characters advance without a box; each box ends one pixel short of
        // the next cell.
        if (c > u' ') box(cx, top, cx + charWidth - 1, y + ascent_);
        cx += charWidth;
    }
    const int width = cx - x;
    if (font.Style.Contains(fsUnderline)) box(x, y + ascent_ + 1, x + width, y + ascent_ + 2);
    if (font.Style.Contains(fsStrikeOut)) box(x, y + ascent_ / 2, x + width, y + ascent_ / 2 + 1);
}

// ---- default engine ---------------------------------------------------------------------

namespace {

std::mutex g_engineMutex;
std::shared_ptr<TTextEngine> g_defaultEngine;
std::shared_ptr<TTextEngine> g_pangoEngine;

} // namespace

std::shared_ptr<TTextEngine> DefaultTextEngine() {
    std::lock_guard<std::mutex> lock(g_engineMutex);
    if (g_defaultEngine) return g_defaultEngine;
    // A failed creation is not retried: the fallback engine, built with the default metrics, fills
    // the same slot.
    if (!g_pangoEngine) {
        try {
            g_pangoEngine = CreatePangoTextEngine();
        } catch (const std::exception& e) {
            // Without fonts the platform still works: text gets fixed metrics and box glyphs.
            std::fprintf(stderr, "platform: %s; text falls back to fixed metrics\n", e.what());
            g_pangoEngine = std::make_shared<TFixedTextEngine>();
        }
    }
    return g_pangoEngine;
}

// A null engine makes DefaultTextEngine hand out the stored pango or fallback engine again.
void SetDefaultTextEngine(std::shared_ptr<TTextEngine> engine) {
    std::lock_guard<std::mutex> lock(g_engineMutex);
    g_defaultEngine = std::move(engine);
}
