#pragma once
// The grouping run: sorts the objects into groups by the value of one field (name,
// description, entity, user tag, material) or of one property. The group window shows the
// groups in key order and the objects without the property as the last group.
#include <cstdint>
#include <map>
#include <vector>

#include "host/sdk/ardenview_sdk.h"
#include "platform/rtl/unicode_string.h"
#include "plugin/query/query_scope.h"

// The five fields, by their position at the head of the name lists.
enum GroupField : std::int32_t {
    GROUP_BY_NAME = 0,
    GROUP_BY_DESCRIPTION = 1,
    GROUP_BY_ENTITY = 2,
    GROUP_BY_USER_TAG = 3,
    GROUP_BY_MATERIAL = 4,
};

struct GroupRequest {
    std::int32_t item_index = -1;  // position in the name list: 0..4 a field, any other a property
    UnicodeString text;            // the chosen item's text; empty means nothing is chosen
    bool group_name = false;       // the property text is "set | property"
    bool only_active = false;
    bool only_visible = false;
};

struct GroupRun {
    // Keys ordered by UTF-16 code units ("" first, a prefix before its extensions). An object
    // stands once per key it gives, so twice in a group when two materials or two matching
    // properties give the same text.
    std::map<UnicodeString, std::vector<object_id>> groups;
    // A property run's objects without the property, in object order (shown last).
    std::vector<object_id> without;
};

// Nothing chosen (empty text) gives an empty run.
GroupRun run_grouping(const QueryScope& scope, const GroupRequest& request);

// Brings in the memory this thread's runs over `objects` objects work in (see large_pages.h), so
// that the first run finds it mapped as a repeat does.
void prepare_grouping(std::size_t objects);
