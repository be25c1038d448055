#pragma once
// Comparing candidate texts with a search text, optionally without regard to letter case
// (both sides upper-cased unit by unit, as CharUpperBuffW does).
#include <cstdint>
#include <string_view>

#include "platform/rtl/unicode_string.h"

// Exact match: the same units; otherwise the text occurs as a contiguous run in the candidate.
bool match_text(std::u16string_view candidate, std::u16string_view text, bool exact_match);

// Upper-cases every unit of the text in place.
void upper_case(UnicodeString& text);

// One search text compared with many candidates.
class CandidateMatcher {
public:
    CandidateMatcher(UnicodeString text, bool case_sensitive, bool exact_match);

    // The candidate (not yet upper-cased) against the search text.
    bool matches(std::u16string_view candidate);
    // A host text; null reads as "".
    bool matches(const char16_t* candidate);

    const UnicodeString& text() const { return text_; }

private:
    UnicodeString text_;  // upper-cased unless case sensitive
    bool case_sensitive_;
    bool exact_match_;
    const char16_t* upper_map_ = nullptr;  // the upper-case table; null when case sensitive
    // The units that compare equal to the text's first and second unit, each repeated over
    // eight lanes (two kept; a repeat of the one when there is one): the scan of a candidate
    // compares eight places at once with them. No second: the text is one unit, or more than
    // two units equal its second.
    alignas(16) char16_t start_lanes_[4][8] = {};
    std::uint32_t first_unit_count_ = 0;
    bool pairs_ = false;
};
