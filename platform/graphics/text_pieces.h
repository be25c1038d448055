#pragma once
// Where a line of text may be cut into pieces that are measured or drawn apart, so that long lines
// cost what shows or what changed: never inside a surrogate pair, never before a combining mark,
// joiner or variation selector, nor between the letters of scripts that join or reorder (a cut is
// made before a plain letter, digit, space or symbol; after kCutSlack units without one, anywhere
// outside a surrogate pair). Pieces end after a tab or a space where one is near, so kerning and
// tab stops stay as in the whole line.
#include <cstddef>
#include <string_view>

constexpr size_t kCutSlack = 64;

// Whether text may be cut before position pos (0 and text.size() always may).
bool CanCutTextAt(std::u16string_view text, size_t pos);
// The first position at or after pos where text may be cut (text.size() when there is none).
size_t TextCutAt(std::u16string_view text, size_t pos);
// The end of a piece that starts at start and is about length units long: right after the last tab
// between length / 2 and 2 * length units in, else after the last space between length / 2 and
// length units in, else the first cut at or after length units in.
size_t TextPieceEnd(std::u16string_view text, size_t start, size_t length);

// Where a prefix of a line that ends at cut shows the same glyphs in the same places as the whole
// line: cut itself, or further on so that no right-to-left run is split; text.size() when the line
// reads right to left (its first strong letter is right-to-left: then its end shows first). It looks
// no further than kBidiReach units past cut: a line that goes on beyond keeps the cut (a longer
// right-to-left line then shows the end of its prefix rather than its own).
constexpr size_t kBidiReach = 4096;
size_t BidiSafeCut(std::u16string_view text, size_t cut);
