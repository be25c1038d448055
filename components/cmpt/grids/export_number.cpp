/*
 * Reads a cell text as a number only when its form allows one reading. read_export_number trims,
 * takes the sign and counts the '.' and ',' marks to choose the decimal mark and the group mark.
 * read_groups checks the integer part and collects its digits, then the fraction is appended and
 * std::from_chars parses the plain ASCII result, so the locale never matters.
 */
#include "components/cmpt/grids/export_number.h"

#include <charconv>
#include <string>

namespace {

bool is_group_space(char16_t c) { return c == u' ' || c == u'\u00A0' || c == u'\u202F'; }
bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The integer part with its group separators: true when the groups follow the rule; the digits go
// to out.
bool read_groups(const UnicodeString& s, size_t from, size_t to, char16_t groupMark, std::string& out) {
    int group = 0;
    bool separated = false;
    for (size_t i = from; i < to; ++i) {
        const char16_t c = s[i];
        if (is_digit(c)) {
            out += static_cast<char>(c);
            ++group;
            continue;
        }
        if (!is_group_space(c) && c != groupMark) return false;
        // A separator needs one to three digits before it, and once one has been seen every group
        // must hold exactly three: "12 345" passes, while "1,23,456" fails at its second comma.
        if (group == 0 || group > 3 || (separated && group != 3)) return false;
        separated = true;
        group = 0;
    }
    // The last group has no separator after it, so it is checked here: "1 2345" ends with a group
    // of four and fails.
    return !separated || group == 3;
}

}  // namespace

bool read_export_number(const UnicodeString& text, double& value) {
    size_t begin = 0, end = text.size();
    while (begin < end && (is_group_space(text[begin]) || text[begin] == u'\t')) ++begin;
    while (end > begin && (is_group_space(text[end - 1]) || text[end - 1] == u'\t')) --end;
    std::string number;
    if (begin < end && (text[begin] == u'-' || text[begin] == u'+')) {
        if (text[begin] == u'-') number += '-';
        ++begin;
    }
    size_t dots = 0, commas = 0, last_mark = UnicodeString::npos;
    for (size_t i = begin; i < end; ++i) {
        const char16_t c = text[i];
        if (c == u'.' || c == u',') {
            (c == u'.' ? dots : commas) += 1;
            last_mark = i;
        } else if (!is_digit(c) && !is_group_space(c)) {
            return false;
        }
    }
    // Where the decimal mark is (npos: none) and which mark separates groups.
    size_t decimal = UnicodeString::npos;
    char16_t groupMark = 0;
    if (dots && commas) {
        const char16_t mark = text[last_mark];
        // The last mark must occur only once: in "1.234,56" the comma is the decimal mark and the
        // dots group, while "1,234.5.6" fails.
        if ((mark == u'.' ? dots : commas) != 1) return false;
        decimal = last_mark;
        groupMark = mark == u'.' ? u',' : u'.';
    } else if (dots + commas > 1) {
        groupMark = dots ? u'.' : u',';
    } else if (dots + commas == 1) {
        // One mark with exactly three units after it, as in "1,234", could group or be decimal, so
        // the text is refused; "1,5" reads as 1.5.
        if (end - last_mark - 1 == 3) return false;
        decimal = last_mark;
    }
    const size_t intEnd = decimal == UnicodeString::npos ? end : decimal;
    if (!read_groups(text, begin, intEnd, groupMark, number)) return false;
    // ".5" passes with no integer digits, but a bare sign or an empty text has neither part and is
    // refused below.
    const bool hasIntDigits = number.size() > (number.starts_with('-') ? 1u : 0u);
    if (decimal != UnicodeString::npos) {
        if (decimal + 1 == end) return false;
        number += '.';
        for (size_t i = decimal + 1; i < end; ++i) {
            if (!is_digit(text[i])) return false;
            number += static_cast<char>(text[i]);
        }
    } else if (!hasIntDigits) {
        return false;
    }
    double v = 0;
    const char* first = number.data();
    const char* last = first + number.size();
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last) return false;
    value = v;
    return true;
}
