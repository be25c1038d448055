#pragma once
// What the filter and select windows read of single fields: the distinct values a field takes
// over the model (the value list of a filter condition) and the values of a list of fields for
// one object (the rows of the select window).
#include <vector>

#include "host/sdk/ardenview_sdk.h"
#include "platform/rtl/unicode_string.h"
#include "plugin/query/filter_condition.h"
#include "plugin/query/query_scope.h"
#include "plugin/query/saved_select_file.h"

// The distinct values of the field over every object of the scope, ordered by plain comparison
// of UTF-16 units (the empty text counts as a value). Kinds 1 to 5 read the object's name,
// description, entity, user tag in decimal or each named material; kind 0 every property whose
// name (the full "set | property" name with group_name) equals `property`. A kind out of range
// has no values.
std::vector<UnicodeString> collect_field_values(const QueryScope& scope, std::int32_t kind,
                                                const UnicodeString& property, bool group_name);

// Each row's value for the object: name, description, entity and user tag always have one;
// materials when the object has any (names joined by CR LF); properties when a property of that
// name exists (values joined by LF). Rows without a value get has_value false and an empty
// value; with id 0 (nothing selected) every row is without value.
void fill_select_values(const QueryScope& scope, object_id id, bool group_name, std::vector<SelectFilter>& rows);
