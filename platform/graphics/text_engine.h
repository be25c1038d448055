#pragma once
// Text engines: what measures and draws single lines of text for a canvas. Two engines sit behind
// one interface: the pango engine (real fonts through the platform's own font configuration) and a
// fixed-metric engine (every character the same width, a fixed height and ascent) for exact,
// font-independent layout tests. Line breaking, alignment, prefixes and ellipses are done above the
// engine (draw_text.h), so both engines lay text out alike.
//
// Long lines cost what shows: VisiblePrefix gives the part of a line that can show in a width, and
// the canvas and the line layout draw and measure only that; FitCount looks no further either.
// Both engines count the UTF-16 units they measure or draw (ShapedUnits), which tells tests and
// benchmarks how much work a drawing took.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/graphics/font.h"
#include "platform/graphics/types.h"

// The GetTextMetrics record (the fields the controls read).
struct TTextMetric {
    int tmHeight = 0;           // ascent + descent: the line height
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;  // tmHeight minus the character (em) height
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;     // width of an average lower-case letter ('x')
    int tmMaxCharWidth = 0;
};
using TEXTMETRIC = TTextMetric;

// A 32-bit pixel surface the engines draw on: each pixel is 0x00RRGGBB in native byte order
// (the layout of an opaque cairo image surface). Stride is in pixels.
struct TPixelBuffer {
    std::uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0;
};

class TTextEngine {
public:
    virtual ~TTextEngine() = default;

    virtual TTextMetric GetTextMetrics(const TFontData& font) = 0;
    // Size of one line of text drawn as it stands (no prefix, tab or line-break handling); the
    // height is always tmHeight of the font, also for the empty text (width 0).
    virtual TSize TextExtent(const TFontData& font, std::u16string_view text) = 0;
    // The number of leading UTF-16 units of text whose extent fits into maxWidth (never splits a
    // surrogate pair). The default asks TextExtent by bisection within VisiblePrefix.
    virtual int FitCount(const TFontData& font, std::u16string_view text, int maxWidth);
    // What of a line drawn from its start can show in maxWidth pixels: the whole line when it is
    // short (kWholeLine units or fewer) or fits, else a prefix that is wider than maxWidth by a
    // margin, so the glyphs up to maxWidth keep their shapes and places (cut where text_pieces.h
    // allows, and never inside a right-to-left run). Costs about what the prefix costs.
    std::u16string_view VisiblePrefix(const TFontData& font, std::u16string_view text, int maxWidth);
    // What of a line drawn at x can show right of left: for a long line (over kLongLine units) that
    // starts well left of it (right-aligned or centred in a narrow place), the leading pieces
    // (text_pieces.h) that end before left are measured and passed over, x moving on by their
    // widths, so no layout ever holds the whole line; short lines come back whole.
    std::u16string_view SkipHidden(const TFontData& font, std::u16string_view text, int& x, int left);
    // Draws one line of text in colour with the top-left corner of its cell at (x, y) in buffer
    // coordinates, touching no pixel outside clip (already inside the buffer). Underline and
    // strike-out of the font are drawn by the engine.
    virtual void DrawLine(TPixelBuffer& target, const TFontData& font, int x, int y,
                          std::u16string_view text, COLORREF color, const TRect& clip) = 0;

    // UTF-16 units measured or drawn so far (cached measurements not counted).
    std::uint64_t ShapedUnits() const { return shapedUnits_; }
    // Lines up to this many units are always taken whole.
    static constexpr size_t kWholeLine = 512;
    // Lines longer than this are measured and passed over in pieces of kLinePiece units.
    static constexpr size_t kLongLine = 8192;
    static constexpr size_t kLinePiece = 4096;

protected:
    void CountShaped(size_t units) { shapedUnits_ += units; }

private:
    std::uint64_t shapedUnits_ = 0;
};

// The fixed-metric engine: every UTF-16 unit (a surrogate pair counts as one character) is
// CharWidth wide, every line Height high with the given Ascent, whatever the font; with a
// BoldCharWidth given, characters of bold fonts are that wide instead, so tests can tell a bold
// variant of the current font from the font itself. It draws each visible character as a filled
// box (one pixel narrower than the character, from the line's top + Height - Ascent to the
// baseline), so pixel tests can see where text went.
class TFixedTextEngine : public TTextEngine {
public:
    explicit TFixedTextEngine(int charWidth = 7, int height = 13, int ascent = 10, int boldCharWidth = 0);
    TTextMetric GetTextMetrics(const TFontData& font) override;
    TSize TextExtent(const TFontData& font, std::u16string_view text) override;
    int FitCount(const TFontData& font, std::u16string_view text, int maxWidth) override;
    void DrawLine(TPixelBuffer& target, const TFontData& font, int x, int y,
                  std::u16string_view text, COLORREF color, const TRect& clip) override;

    int CharWidth() const { return charWidth_; }
    int BoldCharWidth() const { return boldCharWidth_; }
    int LineHeight() const { return height_; }
    int Ascent() const { return ascent_; }

private:
    int WidthOf(const TFontData& font) const;
    int charWidth_;
    int boldCharWidth_;
    int height_;
    int ascent_;
};

// A pango engine using the platform's own font configuration (resources/fonts.conf: the DejaVu
// families, with the Windows family names mapped onto them). Measurements of short texts are cached
// per font and text; lines longer than a few thousand units are measured in pieces (text_pieces.h)
// and added up, so no layout ever holds a huge text. Throws Exception when the configuration or the
// fonts cannot be loaded.
std::shared_ptr<TTextEngine> CreatePangoTextEngine();

// The engine new canvases start with: the shared pango engine unless a test set another one (a
// fixed-metric engine, with a message on stderr, when the fonts cannot be loaded).
std::shared_ptr<TTextEngine> DefaultTextEngine();
// Sets the engine for canvases created from now on; null puts the pango engine back.
void SetDefaultTextEngine(std::shared_ptr<TTextEngine> engine);
