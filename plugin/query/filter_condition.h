#pragma once
// One filter condition (field, operator, value) and the field list derived from a condition
// list. Shared by the filter engine, the filter window and the saved-filter file.
#include <cstdint>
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

// One field shown under each listed object.
struct PropertySelect {
    std::int32_t kind = FIELD_PROPERTY;
    UnicodeString property;

    bool operator==(const PropertySelect&) const = default;
};

// The distinct fields of the conditions in order of first use: kinds 1 to 5 once each, kind 0
// once per property text (compared case-sensitively).
std::vector<PropertySelect> filter_fields(const std::vector<Filter>& conditions);
