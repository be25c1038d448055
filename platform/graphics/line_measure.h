#pragma once
// TLineMeasure: the x-offsets of positions in one line of text for an editor, kept piece by piece
// (pieces cut where text_pieces.h allows) so that a long line is measured once, an edit measures
// again only the piece it touched, and a window onto the line measures only the pieces it shows.
// A line of up to kOnePiece units is one piece, measured from its start as a whole line is. The
// measure knows the line only through the text given to each call, which must be the line as the
// last Reset or Edited left it.
#include <functional>
#include <string_view>
#include <vector>

class TLineMeasure {
public:
    // The width in pixels of a text.
    using TMeasure = std::function<int(std::u16string_view)>;
    static constexpr size_t kPiece = 128;     // units a new piece aims at
    static constexpr size_t kOnePiece = 256;  // a piece up to this long is not cut

    // One piece: units [Start, End) of the line, beginning X pixels from the line's start.
    struct TPiece {
        int Start = 0;
        int End = 0;
        int X = 0;
    };

    // Forgets every measurement (another text, font or display).
    void Reset();
    // The line changed: the removed units at pos gave way to the inserted ones.
    void Edited(int pos, int removed, int inserted);

    // The x-offset of position pos (clamped to the line) from the line's start.
    int X(std::u16string_view line, int pos, const TMeasure& measure);
    int Width(std::u16string_view line, const TMeasure& measure) {
        return X(line, static_cast<int>(line.size()), measure);
    }
    // The piece holding position pos (the last piece for the line's end).
    TPiece PieceOf(std::u16string_view line, int pos, const TMeasure& measure);
    // The piece that x pixels from the line's start fall in (the first or last one outside it).
    TPiece PieceAt(std::u16string_view line, int x, const TMeasure& measure);

private:
    struct TSegment {
        int Length = 0;
        int Width = -1;  // not measured yet
    };
    void Prepare(std::u16string_view line);
    void Cover(std::u16string_view line, size_t pos);
    void SettleStarts(std::u16string_view line);
    int SegmentOf(size_t pos) const;
    int XOf(std::u16string_view line, int segment, const TMeasure& measure);
    int WidthOf(std::u16string_view line, size_t segment, const TMeasure& measure);
    TPiece Piece(std::u16string_view line, int segment, const TMeasure& measure);

    std::vector<TSegment> segments_;  // pieces covering the line's first covered_ units
    size_t covered_ = 0;
    std::vector<int> starts_;  // start of each segment, right below startsValid_
    size_t startsValid_ = 0;
    std::vector<int> xs_;  // x-offset of each segment's start, right below xsValid_
    size_t xsValid_ = 0;
};
