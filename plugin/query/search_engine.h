#pragma once
// The search run: from a request (text, field choice, options) to the ordered list of hits.
// The search window reads the request from its controls and shows the hits one at a time.
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/sdk/ardenview_sdk.h"
#include "platform/rtl/unicode_string.h"
#include "plugin/query/query_scope.h"

// Which fields are examined, in the order of the window's field chooser.
enum FindWhere : std::int32_t {
    FIND_ANYWHERE = 0,     // name, description, set name, property name, property value
    FIND_IN_NAME = 1,
    FIND_IN_DESCRIPTION = 2,
    FIND_IN_GROUP = 3,     // property-set name
    FIND_IN_PROPERTY = 4,  // property name
    FIND_IN_VALUE = 5,
};

// The field of a hit; field code + 1 is the chooser item of that field.
enum FindField : std::int8_t {
    FOUND_NAME = 0,
    FOUND_DESCRIPTION = 1,
    FOUND_SET_NAME = 2,
    FOUND_PROPERTY_NAME = 3,
    FOUND_VALUE = 4,
};

struct FindRequest {
    UnicodeString text;
    std::int32_t where = FIND_ANYWHERE;  // 0..5; any other value examines nothing
    bool case_sensitive = false;
    bool exact_match = false;
    bool only_active = false;
    bool only_visible = false;
    bool only_selected = false;
};

struct FindResult {
    object_id id = 0;
    std::int8_t field = FOUND_NAME;
    std::int32_t set_index = -1;       // -1 for name and description hits
    std::int32_t property_index = -1;  // -1 for name, description and set-name hits

    bool operator==(const FindResult&) const = default;
};

// Hits in order: objects as the scope's get_objects returns them; within an object the name, the
// description, then the sets in the host's order, each set's name before its properties, each
// property's name before its value. Every matching field is a hit of its own.
std::vector<FindResult> run_search(const QueryScope& scope, const FindRequest& request);
// The same into `hits`, emptied first: a window that keeps its hits keeps their room.
void run_search(const QueryScope& scope, const FindRequest& request, std::vector<FindResult>& hits);

// Makes ready what a search over `objects` objects needs (the upper-case table, the room for the
// objects' records in the scope's memory, room in `hits` for a hit per object), so that the first
// search in the process waits on none of it.
void prepare_search(const QueryScope& scope, std::size_t objects, std::vector<FindResult>& hits);
