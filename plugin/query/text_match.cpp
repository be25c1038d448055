#include "plugin/query/text_match.h"

#include <utility>

#include "platform/win/char_upper.h"

bool match_text(std::u16string_view candidate, std::u16string_view text, bool exact_match) {
    if (exact_match) return candidate == text;
    return candidate.find(text) != std::u16string_view::npos;
}

void upper_case(UnicodeString& text) {
    CharUpperBuffW(text.data(), static_cast<std::uint32_t>(text.size()));
}

CandidateMatcher::CandidateMatcher(UnicodeString text, bool case_sensitive, bool exact_match)
    : text_(std::move(text)), case_sensitive_(case_sensitive), exact_match_(exact_match) {
    if (!case_sensitive_) upper_case(text_);
}

bool CandidateMatcher::matches(std::u16string_view candidate) {
    // Upper-casing keeps the length, so the length alone can rule a candidate out.
    if (exact_match_ ? candidate.size() != text_.size() : candidate.size() < text_.size()) return false;
    if (case_sensitive_) return match_text(candidate, text_, exact_match_);
    const char16_t* map = char_upper_table();
    upper_.resize(candidate.size());
    for (std::size_t i = 0; i < candidate.size(); ++i) upper_[i] = map[candidate[i]];
    return match_text(upper_, text_, exact_match_);
}

bool CandidateMatcher::matches(const char16_t* candidate) {
    return matches(candidate ? std::u16string_view(candidate) : std::u16string_view());
}
