#include "plugin/query/text_match.h"

#include <cstdint>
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

} // namespace

CandidateMatcher::CandidateMatcher(UnicodeString text, bool case_sensitive, bool exact_match)
    : text_(std::move(text)), case_sensitive_(case_sensitive), exact_match_(exact_match) {
    const char16_t* map = char_upper_table();
    if (!case_sensitive_) {
        upper_case(text_);
        upper_map_ = map;
    }
    // The units that compare equal to the first unit of the text: with at most two of them the
    // scan for a first unit can test eight units at once.
    if (!text_.empty()) {
        const char16_t first = text_[0];
        if (case_sensitive_) {
            first_units_[0] = first_units_[1] = first;
            first_unit_count_ = 1;
        } else {
            for (std::uint32_t c = 0; c < 0x10000; ++c) {
                if (map[c] != first) continue;
                if (first_unit_count_ < 2) first_units_[first_unit_count_] = static_cast<char16_t>(c);
                ++first_unit_count_;
            }
            if (first_unit_count_ == 1) first_units_[1] = first_units_[0];
        }
    }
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
        const __m128i a = _mm_set1_epi16(static_cast<short>(first_units_[0]));
        const __m128i b = _mm_set1_epi16(static_cast<short>(first_units_[1]));
        for (; i + 8 <= last + 1; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            unsigned hits = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, a), _mm_cmpeq_epi16(v, b))));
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

// Finds the first unit in a zero-terminated text by whole aligned 16-byte blocks. A block may
// reach past the terminator, never past the page that holds it; the bytes read there are
// masked off, which is why the address checker must not look at these loads (the C library's
// own string functions read the same way).
__attribute__((no_sanitize_address)) bool scan_terminated(const char16_t* text, std::u16string_view needle,
                                                          char16_t first_a, char16_t first_b, Unit unit) {
    const auto address = reinterpret_cast<std::uintptr_t>(text);
    const auto* block = reinterpret_cast<const char16_t*>(address & ~std::uintptr_t{15});
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_set1_epi16(static_cast<short>(first_a));
    const __m128i b = _mm_set1_epi16(static_cast<short>(first_b));
    unsigned skip = ~0u << (address & 15);  // mask bits of the bytes before the text
    for (;; block += 8, skip = ~0u) {
        const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(block));
        const unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, zero))) & skip;
        unsigned hits = static_cast<unsigned>(
                            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, a), _mm_cmpeq_epi16(v, b)))) & skip;
        if (ends) hits &= (ends & (0u - ends)) - 1;  // only units before the terminator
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
        return scan_terminated(candidate, text_, first_units_[0], first_units_[1], unit);
#endif
    for (const char16_t* p = candidate; *p; ++p)
        if (unit(*p) == text_[0] && rest_matches(p, text_, unit)) return true;
    return false;
}
