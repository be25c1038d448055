#pragma once
// One filter condition (field, operator, value) and the field list derived from a condition
// list. Shared by the filter engine, the filter window and the saved-filter file.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/rtl/unicode_string.h"

// Field kinds of the filter and select windows.
enum FieldKind : std::int32_t {
    FIELD_PROPERTY = 0,
    FIELD_NAME = 1,
    FIELD_DESCRIPTION = 2,
    FIELD_ENTITY = 3,
    FIELD_USER_TAG = 4,
    FIELD_MATERIAL = 5,
};
constexpr std::int32_t FIELD_KIND_COUNT = 6;

// Operators, by their index in the operator list.
enum FilterOperator : std::int32_t {
    OP_EQUAL = 0,
    OP_GREATER = 1,
    OP_LESS = 2,
    OP_NOT_EQUAL = 3,
    OP_CONTAINS = 4,
};
constexpr std::int32_t FILTER_OPERATOR_COUNT = 5;

// The operator list as the condition grid shows it.
inline constexpr const char16_t* FILTER_OPERATORS[FILTER_OPERATOR_COUNT] = {u"=", u">", u"<", u"<>", u"*"};

inline bool is_field_kind(std::int32_t kind) { return kind >= 0 && kind < FIELD_KIND_COUNT; }
inline bool is_filter_operator(std::int32_t op) { return op >= 0 && op < FILTER_OPERATOR_COUNT; }

struct Filter {
    std::int32_t kind = FIELD_PROPERTY;
    // Kind 0: the property name (bare, or "set | property" in group-name mode). Kinds 1 to 5:
    // the field's display text, which evaluation does not use.
    UnicodeString property;
    std::int32_t op = OP_EQUAL;  // FilterOperator
    UnicodeString value;

    bool operator==(const Filter&) const = default;
};

// A condition can be evaluated when its kind and operator are in range; a saved file may hold
// others, which are kept for the file's sake only.
inline bool is_usable(const Filter& f) { return is_field_kind(f.kind) && is_filter_operator(f.op); }

// The entries of a condition or row list that can be used (is_usable), in order: what a window
// takes over from a saved list.
template <class Entry>
std::vector<Entry> usable_entries(const std::vector<Entry>& entries) {
    std::vector<Entry> usable;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(usable),
                 [](const Entry& entry) { return is_usable(entry); });
    return usable;
}

// One field shown under each listed object.
struct PropertySelect {
    std::int32_t kind = FIELD_PROPERTY;
    UnicodeString property;

    bool operator==(const PropertySelect&) const = default;
};

// The distinct fields of the conditions in order of first use: kinds 1 to 5 once each, kind 0
// once per property text (compared case-sensitively).
std::vector<PropertySelect> filter_fields(const std::vector<Filter>& conditions);
