// Cut points of long lines: plain starters, pieces that end after tabs or spaces, and bidi runs
// kept whole.
#include "platform/graphics/text_pieces.h"

#include <algorithm>

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Right-to-left scripts: Hebrew to Arabic Extended, their presentation forms, and the
// supplementary blocks of such scripts (by their high surrogates).
bool IsRtl(char16_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           c == 0xD802 || c == 0xD803 || c == 0xD83A || c == 0xD83B;
}

// Letters of left-to-right scripts (digits, spaces, punctuation and symbols are neutral here).
bool IsLtr(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           (c >= 0x00C0 && c <= 0x02B8 && c != 0x00D7 && c != 0x00F7) || (c >= 0x0370 && c <= 0x0482) ||
           (c >= 0x048A && c <= 0x058F) || (c >= 0x0900 && c <= 0x1FFF) || (c >= 0x3040 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF21 && c <= 0xFF3A) ||
           (c >= 0xFF41 && c <= 0xFF5A);
}

// +1 for a left-to-right letter, -1 for a right-to-left one, 0 for the rest.
int Direction(char16_t c) { return IsRtl(c) ? -1 : IsLtr(c) ? 1 : 0; }

// Whether a character (at pos) starts a cluster of its own whatever came before it.
bool IsStarter(std::u16string_view text, size_t pos) {
    const char16_t c = text[pos];
    if (c < 0x0300) return true;
    if ((c >= 0x0370 && c <= 0x0482) || (c >= 0x048A && c <= 0x058F)) return true;
    if (c >= 0x1E00 && c <= 0x1FFF) return true;
    if ((c >= 0x2000 && c <= 0x200B) || (c >= 0x2010 && c <= 0x20CF) || (c >= 0x2100 && c <= 0x2BFF)) return true;
    if ((c >= 0x3000 && c <= 0x3029) || (c >= 0x3030 && c <= 0x3098) || (c >= 0x309B && c <= 0x9FFF)) return true;
    if (c >= 0xAC00 && c <= 0xD7A3) return true;
    if ((c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF01 && c <= 0xFFEF)) return true;
    if (IsHigh(c) && !IsRtl(c) && c != 0xDB40) {
        // Not a skin-tone modifier, nor the second half of a flag.
        const char16_t low = pos + 1 < text.size() ? text[pos + 1] : 0;
        if (c == 0xD83C && low >= 0xDFFB && low <= 0xDFFF) return false;
        if (c == 0xD83C && low >= 0xDDE6 && low <= 0xDDFF && pos >= 2 && text[pos - 2] == 0xD83C &&
            text[pos - 1] >= 0xDDE6 && text[pos - 1] <= 0xDDFF)
            return false;
        return true;
    }
    return false;
}

} // namespace

bool CanCutTextAt(std::u16string_view text, size_t pos) {
    if (pos == 0 || pos >= text.size()) return true;
    const char16_t before = text[pos - 1];
    if (IsHigh(before) && IsLow(text[pos])) return false;
    if (before == 0x200D) return false;  // a zero-width joiner binds what follows
    return IsStarter(text, pos);
}

size_t TextCutAt(std::u16string_view text, size_t pos) {
    const size_t size = text.size();
    if (pos >= size) return size;
    const size_t slackEnd = std::min(size, pos + kCutSlack);
    for (size_t p = pos; p < slackEnd; ++p)
        if (CanCutTextAt(text, p)) return p;
    size_t p = slackEnd;
    if (p < size && IsHigh(text[p - 1]) && IsLow(text[p])) ++p;
    return p;
}

size_t TextPieceEnd(std::u16string_view text, size_t start, size_t length) {
    const size_t size = text.size();
    length = std::max<size_t>(length, 2);
    if (start >= size || size - start <= length) return size;
    const size_t lo = start + length / 2;
    const size_t tabEnd = std::min(size, start + 2 * length);
    for (size_t p = tabEnd; p >= lo; --p)
        if (text[p - 1] == u'\t' && CanCutTextAt(text, p)) return p;
    for (size_t p = start + length; p >= lo; --p)
        if (text[p - 1] == u' ' && CanCutTextAt(text, p)) return p;
    return TextCutAt(text, start + length);
}

size_t BidiSafeCut(std::u16string_view text, size_t cut) {
    const size_t size = text.size();
    if (cut >= size) return size;
    const size_t reach = std::min(size, cut + kBidiReach);
    const size_t whole = reach == size ? size : cut;  // the answer when the line should stay whole
    int first = 0;
    int last = 0;
    for (size_t i = 0; i < cut; ++i) {
        if (const int d = Direction(text[i])) {
            if (!first) first = d;
            last = d;
        }
    }
    size_t p = cut;
    if (!first) {
        // No letter yet: the first one further on sets the line's direction.
        while (p < reach && !Direction(text[p])) ++p;
        return p < reach && Direction(text[p]) < 0 ? whole : cut;
    }
    if (first < 0) return whole;
    if (last > 0) return cut;
    // A right-to-left run reaches the cut: it ends before the next left-to-right letter.
    while (p < reach && Direction(text[p]) <= 0) ++p;
    return p >= reach ? whole : TextCutAt(text, p);
}
