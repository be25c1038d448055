// Piecewise x-offsets of one line: pieces cut on demand, widths measured on demand, an edit merging
// the pieces it touches into one that is measured (and cut) again.
#include "platform/graphics/line_measure.h"

#include <algorithm>

#include "platform/graphics/text_pieces.h"

void TLineMeasure::Reset() {
    segments_.clear();
    covered_ = 0;
    starts_.clear();
    startsValid_ = 0;
    xs_.clear();
    xsValid_ = 0;
}

void TLineMeasure::Prepare(std::u16string_view line) {
    if (covered_ > line.size()) Reset();  // a text the measure was not told of
    // A short line is one piece, measured as a whole.
    if (line.size() <= kOnePiece && !(segments_.size() == 1 && covered_ == line.size())) {
        // Rebuilt only when the cached piece does not already span the line, so a short unchanged
        // line keeps its measured width across calls.
        Reset();
        segments_.push_back(TSegment{static_cast<int>(line.size())});
        covered_ = line.size();
    }
}

void TLineMeasure::Cover(std::u16string_view line, size_t pos) {
    // Cuts pieces until the one holding pos exists; a pos equal to covered_ cuts one more piece so
    // pos starts a piece, unless the line ends there.
    while (covered_ < line.size() && covered_ <= pos) {
        const size_t end = TextPieceEnd(line, covered_, kPiece);
        segments_.push_back(TSegment{static_cast<int>(end - covered_)});
        covered_ = end;
    }
}

// Fills starts_ from the first stale entry, re-cutting any piece longer than kOnePiece on the way;
// the new parts are visited by the same loop, as segments_ grows under it.
void TLineMeasure::SettleStarts(std::u16string_view line) {
    size_t i = startsValid_;
    size_t start = i == 0 ? 0 : static_cast<size_t>(starts_[i - 1] + segments_[i - 1].Length);
    for (; i < segments_.size(); ++i) {
        const size_t length = static_cast<size_t>(segments_[i].Length);
        if (length > kOnePiece) {
            // An edit left a long piece: cut it anew.
            std::vector<TSegment> parts;
            for (size_t s = start; s < start + length;) {
                const size_t e = std::min(start + length, TextPieceEnd(line, s, kPiece));
                parts.push_back(TSegment{static_cast<int>(e - s)});
                s = e;
            }
            segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(i));
            segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(i), parts.begin(), parts.end());
            // The re-cut piece keeps its start, so its own x offset stays valid while those after
            // it do not.
            xsValid_ = std::min(xsValid_, i + 1);
        }
        starts_.resize(segments_.size());
        starts_[i] = static_cast<int>(start);
        start += static_cast<size_t>(segments_[i].Length);
    }
    starts_.resize(segments_.size());
    startsValid_ = segments_.size();
}

// Index of the last valid start not after pos: with starts 0, 40, 85, pos 39 gives 0 and pos 40
// gives 1, so a boundary belongs to the later piece.
int TLineMeasure::SegmentOf(size_t pos) const {
    const auto it = std::upper_bound(starts_.begin(), starts_.begin() + static_cast<std::ptrdiff_t>(startsValid_),
                                     static_cast<int>(pos));
    return std::max(0, static_cast<int>(it - starts_.begin()) - 1);
}

// x offsets are running sums of piece widths, extended only up to segment and kept for later
// calls; starts_ must already be settled that far.
int TLineMeasure::XOf(std::u16string_view line, int segment, const TMeasure& measure) {
    xs_.resize(segments_.size());
    if (xsValid_ == 0) {
        xs_[0] = 0;
        xsValid_ = 1;
    }
    while (xsValid_ <= static_cast<size_t>(segment)) {
        xs_[xsValid_] = xs_[xsValid_ - 1] + WidthOf(line, xsValid_ - 1, measure);
        ++xsValid_;
    }
    return xs_[static_cast<size_t>(segment)];
}

int TLineMeasure::WidthOf(std::u16string_view line, size_t segment, const TMeasure& measure) {
    TSegment& s = segments_[segment];
    // A negative Width marks a piece not measured yet; the result stays cached until an edit
    // replaces the segment.
    if (s.Width < 0) s.Width = measure(line.substr(static_cast<size_t>(starts_[segment]), static_cast<size_t>(s.Length)));
    return s.Width;
}

TLineMeasure::TPiece TLineMeasure::Piece(std::u16string_view line, int segment, const TMeasure& measure) {
    const size_t i = static_cast<size_t>(segment);
    return TPiece{starts_[i], starts_[i] + segments_[i].Length, XOf(line, segment, measure)};
}

void TLineMeasure::Edited(int pos, int removed, int inserted) {
    // An edit before anything was cut, or starting past the cut part, leaves nothing to adjust.
    if (segments_.empty() || pos < 0 || static_cast<size_t>(pos) > covered_) return;
    // Starts without cutting (that needs the text): the pieces touching [pos, pos + removed] become
    // one, measured again when asked for.
    size_t start = startsValid_ == 0 ? 0 : static_cast<size_t>(starts_[startsValid_ - 1] + segments_[startsValid_ - 1].Length);
    starts_.resize(segments_.size());
    for (size_t i = startsValid_; i < segments_.size(); ++i) {
        starts_[i] = static_cast<int>(start);
        start += static_cast<size_t>(segments_[i].Length);
    }
    startsValid_ = segments_.size();
    const size_t removedEnd = static_cast<size_t>(pos) + static_cast<size_t>(removed);
    size_t first = static_cast<size_t>(SegmentOf(static_cast<size_t>(pos)));
    // A pos exactly at a piece start also merges the piece ending there: with starts 0, 40, 85 and
    // pos 40, pieces 0 and 1 both join the merged piece.
    if (first > 0 && starts_[first] == pos) --first;
    const size_t last = static_cast<size_t>(SegmentOf(std::min(removedEnd, covered_)));
    const size_t from = static_cast<size_t>(starts_[first]);
    size_t length;
    if (removedEnd > covered_) {
        // The change reaches into the part not cut yet: what follows it stays uncut.
        length = static_cast<size_t>(pos) + static_cast<size_t>(inserted) - from;
        covered_ = static_cast<size_t>(pos) + static_cast<size_t>(inserted);
    } else {
        // With lengths 40, 45, 30 and covered_ 115, pos 50, removed 10, inserted 3 gives piece 1 a
        // length of 85 - 40 - 10 + 3 = 38 and covered_ 108.
        length = static_cast<size_t>(starts_[last] + segments_[last].Length) - from - static_cast<size_t>(removed) +
                 static_cast<size_t>(inserted);
        covered_ = covered_ - static_cast<size_t>(removed) + static_cast<size_t>(inserted);
    }
    segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                    segments_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    segments_[first] = TSegment{static_cast<int>(length)};
    // An empty merged piece is dropped unless it is the only one, so the edited line keeps at
    // least one piece.
    if (length == 0 && segments_.size() > 1) segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(first));
    // Starts and offsets before the merged piece, and the merged piece's own x offset, are still
    // right.
    startsValid_ = std::min(startsValid_, first);
    xsValid_ = std::min(xsValid_, first + 1);
}

int TLineMeasure::X(std::u16string_view line, int pos, const TMeasure& measure) {
    // The order matters: Prepare may empty the pieces, Cover appends new ones, and only after
    // SettleStarts can SegmentOf see them.
    Prepare(line);
    const size_t p = static_cast<size_t>(std::clamp(pos, 0, static_cast<int>(line.size())));
    Cover(line, p);
    SettleStarts(line);
    const int segment = SegmentOf(p);
    const int x = XOf(line, segment, measure);
    const size_t from = static_cast<size_t>(starts_[static_cast<size_t>(segment)]);
    // A position inside a piece is measured from the piece start as a separate, uncached
    // substring; only whole-piece widths are cached.
    if (p == from) return x;
    if (p == from + static_cast<size_t>(segments_[static_cast<size_t>(segment)].Length))
        return x + WidthOf(line, static_cast<size_t>(segment), measure);
    return x + measure(line.substr(from, p - from));
}

TLineMeasure::TPiece TLineMeasure::PieceOf(std::u16string_view line, int pos, const TMeasure& measure) {
    Prepare(line);
    const size_t p = static_cast<size_t>(std::clamp(pos, 0, static_cast<int>(line.size())));
    Cover(line, p);
    SettleStarts(line);
    return Piece(line, SegmentOf(p), measure);
}

TLineMeasure::TPiece TLineMeasure::PieceAt(std::u16string_view line, int x, const TMeasure& measure) {
    Prepare(line);
    Cover(line, 0);
    SettleStarts(line);
    XOf(line, 0, measure);
    // Offsets are known for the first xsValid_ pieces; more are measured until one starts past x.
    while (xs_[xsValid_ - 1] <= x) {
        const size_t last = xsValid_ - 1;
        Cover(line, static_cast<size_t>(starts_[last] + segments_[last].Length));
        SettleStarts(line);
        if (last + 1 >= segments_.size()) break;
        XOf(line, static_cast<int>(last) + 1, measure);
    }
    const auto it = std::upper_bound(xs_.begin(), xs_.begin() + static_cast<std::ptrdiff_t>(xsValid_), x);
    return Piece(line, std::max(0, static_cast<int>(it - xs_.begin()) - 1), measure);
}
