// The scroll bar model that every scroll bar uses: from range, page and position to the thumb,
// the part under a point and the position for a thumb dragged to a pixel.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/vcl/scroll_bar_model.h"

namespace {

struct ModelCase {
    const char* name;
    bool vertical;
    TRect bar;
    int min, max, page, pos;
    int keptPos, maxPos;  // the position after Clamp, and the largest one
    TRect thumb;
    std::vector<std::pair<int, TScrollPart>> hits;  // a point along the bar (across: its middle)
    std::vector<std::pair<int, int>> pixels;        // a thumb edge at a pixel from the bar's start, and its position
};

// A vertical bar 117 pixels long has 17-pixel arrows and an 83-pixel track from 17 to 100.
const TRect kTall(0, 0, 17, 117);

const ModelCase kCases[] = {
    {"page of ten at the top", true, kTall, 0, 99, 10, 0, 0, 90, TRect(0, 17, 17, 25),
     {{0, TScrollPart::LineUp}, {16, TScrollPart::LineUp}, {17, TScrollPart::Thumb}, {24, TScrollPart::Thumb},
      {25, TScrollPart::PageDown}, {99, TScrollPart::PageDown}, {100, TScrollPart::LineDown}, {116, TScrollPart::LineDown},
      {117, TScrollPart::None}},
     {{17, 0}, {0, 0}, {92, 90}, {500, 90}}},
    // The thumb never gets shorter than 8 pixels; 45 of 90 puts it 37 pixels down the 75 it can travel.
    {"page of ten in the middle", true, kTall, 0, 99, 10, 45, 45, 90, TRect(0, 54, 17, 62),
     {{53, TScrollPart::PageUp}, {54, TScrollPart::Thumb}, {61, TScrollPart::Thumb}, {62, TScrollPart::PageDown}},
     {{54, 44}, {55, 46}}},
    {"past the end is kept at the last page", true, kTall, 0, 99, 10, 250, 90, 90, TRect(0, 92, 17, 100),
     {{91, TScrollPart::PageUp}, {92, TScrollPart::Thumb}, {100, TScrollPart::LineDown}},
     {}},
    {"a minimum of its own", true, kTall, 10, 109, 10, 55, 55, 100, TRect(0, 54, 17, 62), {}, {{17, 10}, {92, 100}}},
    // Without a page the thumb is an eighth of the track and the last position is Max.
    {"no page", true, kTall, 0, 100, 0, 50, 50, 100, TRect(0, 53, 17, 63), {{53, TScrollPart::Thumb}},
     {{90, 100}}},
    {"everything in one page", true, kTall, 0, 9, 10, 3, 0, 0, TRect(),
     {{10, TScrollPart::LineUp}, {50, TScrollPart::None}, {110, TScrollPart::LineDown}},
     {{50, 0}}},
    {"track too short for a thumb", true, TRect(0, 0, 17, 40), 0, 99, 10, 5, 5, 90, TRect(),
     {{16, TScrollPart::LineUp}, {20, TScrollPart::None}, {23, TScrollPart::LineDown}},
     {}},
    // Shorter than two arrows: each arrow gets half.
    {"arrows share a short bar", true, TRect(0, 0, 17, 30), 0, 99, 10, 5, 5, 90, TRect(),
     {{14, TScrollPart::LineUp}, {15, TScrollPart::LineDown}}, {}},
    // Horizontal, away from the origin: a 166-pixel track from x 27 to 193, the thumb half of it.
    {"horizontal half page", false, TRect(10, 200, 210, 217), 0, 49, 25, 25, 25, 25, TRect(110, 200, 193, 217),
     {{26, TScrollPart::LineUp}, {27, TScrollPart::PageUp}, {109, TScrollPart::PageUp}, {110, TScrollPart::Thumb},
      {192, TScrollPart::Thumb}, {193, TScrollPart::LineDown}, {209, TScrollPart::LineDown}},
     {{17, 0}, {50, 10}, {100, 25}}},
    // A grid of ten million rows in cell units: twenty rows a page, the thumb at its least, and
    // products of pixels and positions past 32 bits.
    {"ten million rows", true, TRect(0, 0, 17, 417), 0, 10000019, 20, 9999999, 9999999, 10000000,
     TRect(0, 391, 17, 399), {{390, TScrollPart::PageUp}, {398, TScrollPart::Thumb}}, {{17, 0}, {392, 10000000}}},
};

TEST(ScrollBarModelTest, RangePageAndPositionGiveTheThumbThePartsAndThePositions) {
    for (const ModelCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TScrollBarModel m{c.vertical, c.min, c.max, c.page, c.pos};
        EXPECT_EQ(m.Clamp(), c.pos != c.keptPos);
        EXPECT_EQ(m.Position, c.keptPos);
        EXPECT_EQ(m.MaxPosition(), c.maxPos);
        EXPECT_EQ(m.ThumbRect(c.bar), c.thumb);
        for (auto [along, part] : c.hits) {
            const TPoint p = c.vertical ? TPoint((c.bar.Left + c.bar.Right) / 2, along)
                                        : TPoint(along, (c.bar.Top + c.bar.Bottom) / 2);
            EXPECT_EQ(m.HitTest(c.bar, p), part) << "at " << along;
        }
        for (auto [pixel, pos] : c.pixels) EXPECT_EQ(m.PositionAtThumbPixel(c.bar, pixel), pos) << "at " << pixel;
    }
}

// Where each position has pixels of its own, a thumb grabbed and let go where it is keeps its position.
TEST(ScrollBarModelTest, ThumbAtItsOwnPixelKeepsItsPosition) {
    for (bool vertical : {true, false}) {
        const TRect bar = vertical ? TRect(0, 0, 17, 300) : TRect(40, 0, 340, 17);
        TScrollBarModel m{vertical, 0, 59, 20, 0};
        for (int pos = 0; pos <= m.MaxPosition(); ++pos) {
            m.Position = pos;
            const TRect t = m.ThumbRect(bar);
            const int pixel = vertical ? t.Top - bar.Top : t.Left - bar.Left;
            EXPECT_EQ(m.PositionAtThumbPixel(bar, pixel), pos) << (vertical ? "vertical " : "horizontal ") << pos;
        }
    }
}

}  // namespace
