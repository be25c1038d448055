#include "plugin/query/text_match.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/win/char_upper.h"

bool match_text(std::u16string_view candidate, std::u16string_view text, bool exact_match) {
    if (exact_match) return candidate == text;
    return candidate.find(text) != std::u16string_view::npos;
}

void upper_case(UnicodeString& text) {
    CharUpperBuffW(text.data(), static_cast<std::uint32_t>(text.size()));
}

namespace {

// The code of a unit as the comparison sees it: itself, or its upper-case form.
struct Unit {
    const char16_t* map;  // null: case sensitive
    char16_t operator()(char16_t c) const { return map ? map[c] : c; }
};

// The rest of the search text at p (whose first unit already matched); stops at a terminator.
bool rest_matches(const char16_t* p, std::u16string_view text, Unit unit) {
    for (std::size_t k = 1; k < text.size(); ++k)
        if (p[k] == 0 || unit(p[k]) != text[k]) return false;
    return true;
}

#if defined(__SSE2__)
// Eight places at once: which hold a unit equal to the text's first (firsts), and which are
// followed by one equal to its second (seconds, given the units one place on); a mask of two
// bits per unit, as _mm_movemask_epi8 gives it.
struct StartUnits {
    __m128i first_a, first_b, second_a, second_b;

    explicit StartUnits(const char16_t (&lanes)[4][8])
        : first_a(lane(lanes[0])), first_b(lane(lanes[1])), second_a(lane(lanes[2])), second_b(lane(lanes[3])) {}
    static __m128i lane(const char16_t (&units)[8]) { return _mm_load_si128(reinterpret_cast<const __m128i*>(units)); }
    static unsigned either(__m128i v, __m128i a, __m128i b) {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, a), _mm_cmpeq_epi16(v, b))));
    }
    unsigned firsts(__m128i v) const { return either(v, first_a, first_b); }
    unsigned seconds(__m128i after) const { return either(after, second_a, second_b); }
};
#endif

// The units that compare equal to `unit` (at most two written to `out`); answers how many there
// are. The whole table is read, eight units at a time.
std::uint32_t equal_units(char16_t unit, const char16_t* map, char16_t (&out)[2]) {
    if (!map) {
        out[0] = out[1] = unit;
        return 1;
    }
    std::uint32_t count = 0;
    const auto keep = [&](std::uint32_t c) {
        if (count < 2) out[count] = static_cast<char16_t>(c);
        ++count;
    };
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
    for (std::uint32_t c = 0; c < 0x10000; c += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(map + c));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, wanted))); mask; mask &= mask - 1) {
            keep(c + static_cast<std::uint32_t>(__builtin_ctz(mask)) / 2);
            mask &= mask - 1;  // two mask bits per unit
        }
    }
#else
    for (std::uint32_t c = 0; c < 0x10000; ++c)
        if (map[c] == unit) keep(c);
#endif
    if (count == 1) out[1] = out[0];
    return count;
}

} // namespace

CandidateMatcher::CandidateMatcher(UnicodeString text, bool case_sensitive, bool exact_match)
    : text_(std::move(text)), case_sensitive_(case_sensitive), exact_match_(exact_match) {
    if (!case_sensitive_) {
        upper_case(text_);
        upper_map_ = char_upper_table();
    }
    // With at most two units equal to the first unit of the text, the scan for a start tests
    // eight units at once; with at most two equal to the second as well, it tests both units of
    // each place at once, and a longer comparison follows only where both agree.
    char16_t first[2] = {0, 0}, second[2] = {0, 0};
    if (!text_.empty()) first_unit_count_ = equal_units(text_[0], upper_map_, first);
    if (text_.size() >= 2) pairs_ = equal_units(text_[1], upper_map_, second) <= 2;
    if (!pairs_) second[0] = second[1] = 0;
    const char16_t units[4] = {first[0], first[1], second[0], second[1]};
    for (int k = 0; k < 4; ++k) std::fill(std::begin(start_lanes_[k]), std::end(start_lanes_[k]), units[k]);
}

bool CandidateMatcher::matches(std::u16string_view candidate) {
    const Unit unit{upper_map_};
    const std::size_t m = text_.size();
    // Upper-casing keeps the length, so the length alone can rule a candidate out.
    if (exact_match_ ? candidate.size() != m : candidate.size() < m) return false;
    if (exact_match_) {
        for (std::size_t i = 0; i < m; ++i)
            if (unit(candidate[i]) != text_[i]) return false;
        return true;
    }
    if (m == 0) return true;
    const char16_t* data = candidate.data();
    const std::size_t last = candidate.size() - m;  // the last position a match can start at
    std::size_t i = 0;
#if defined(__SSE2__)
    if (first_unit_count_ <= 2) {
        const StartUnits starts(start_lanes_);
        for (; i + 8 <= last + 1; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            unsigned hits = starts.firsts(v);
            // The units after these eight lie within the candidate, as a match is two units or more.
            if (hits && pairs_) hits &= starts.seconds(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1)));
            while (hits) {
                const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(hits)) / 2;
                if (rest_matches(data + at, text_, unit)) return true;
                hits &= hits - 1;
                hits &= hits - 1;  // two mask bits per unit
            }
        }
    }
#endif
    for (; i <= last; ++i)
        if (unit(data[i]) == text_[0] && rest_matches(data + i, text_, unit)) return true;
    return false;
}

#if defined(__SSE2__)
namespace {

// Finds the places where a match can start in a zero-terminated text by whole aligned 16-byte
// blocks. A block may reach past the terminator, never past the page that holds it; the bytes
// read there are masked off, which is why the address checker must not look at these loads (the
// C library's own string functions read the same way). The next block is read for the unit after
// a block's last only when the block holds no terminator, so the text goes on into it.
__attribute__((no_sanitize_address)) bool scan_terminated(const char16_t* text, std::u16string_view needle,
                                                          const StartUnits& starts, bool pairs, Unit unit) {
    const auto address = reinterpret_cast<std::uintptr_t>(text);
    const auto* block = reinterpret_cast<const char16_t*>(address & ~std::uintptr_t{15});
    const __m128i zero = _mm_setzero_si128();
    unsigned skip = ~0u << (address & 15);  // mask bits of the bytes before the text
    for (;; block += 8, skip = ~0u) {
        const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(block));
        const unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, zero))) & skip;
        unsigned hits = starts.firsts(v) & skip;
        if (ends) hits &= (ends & (0u - ends)) - 1;  // only units before the terminator
        if (hits && pairs) {
            // Each unit's successor: the block moved down a unit, the next block's first unit
            // (or the terminator's zero, which no second unit equals) at its top.
            const __m128i next = ends ? zero : _mm_load_si128(reinterpret_cast<const __m128i*>(block + 8));
            hits &= starts.seconds(_mm_or_si128(_mm_srli_si128(v, 2), _mm_slli_si128(next, 14)));
        }
        while (hits) {
            const char16_t* at = block + __builtin_ctz(hits) / 2;
            if (rest_matches(at, needle, unit)) return true;
            hits &= hits - 1;
            hits &= hits - 1;
        }
        if (ends) return false;
    }
}

} // namespace
#endif

bool CandidateMatcher::matches(const char16_t* candidate) {
    if (!candidate) return text_.empty();
    const Unit unit{upper_map_};
    if (exact_match_) {
        const std::size_t m = text_.size();
        for (std::size_t i = 0; i < m; ++i)
            if (candidate[i] == 0 || unit(candidate[i]) != text_[i]) return false;
        return candidate[m] == 0;
    }
    if (text_.empty()) return true;
#if defined(__SSE2__)
    if (first_unit_count_ <= 2 && (reinterpret_cast<std::uintptr_t>(candidate) & 1) == 0)
        return scan_terminated(candidate, text_, StartUnits(start_lanes_), pairs_, unit);
#endif
    for (const char16_t* p = candidate; *p; ++p)
        if (unit(*p) == text_[0] && rest_matches(p, text_, unit)) return true;
    return false;
}
