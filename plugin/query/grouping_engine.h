#pragma once
// The grouping run: sorts the objects into groups by the value of one field (name,
// description, entity, user tag, material) or of one property. The group window shows the
// groups in key order and the objects without the property as the last group.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "host/sdk/ardenview_sdk.h"
#include "platform/rtl/large_pages.h"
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

// The same groups as a list in key order whose keys and object lists are views into room the list
// keeps: a run into a list used before takes no new memory for them. Moving a list keeps its views.
struct GroupList {
    GroupList() = default;
    GroupList(const GroupList&) = delete;
    GroupList& operator=(const GroupList&) = delete;
    GroupList(GroupList&&) = default;
    GroupList& operator=(GroupList&&) = default;

    std::vector<std::pair<std::u16string_view, std::span<const object_id>>> groups;
    std::vector<object_id> without;
    // Where the views point: the objects of a run by name, description or entity one group after
    // the other (its size only grows: it is written, never cleared), or the lists by key of the
    // other runs.
    std::vector<object_id, large_page_allocator<object_id>> members;
    // Where the keys point: the texts of a run by name, description or entity one after the other
    // (its size only grows), or the keys of by_key.
    std::vector<char16_t, large_page_allocator<char16_t>> key_texts;
    std::map<UnicodeString, std::vector<object_id>> by_key;
};

// Nothing chosen (empty text) gives an empty run.
GroupRun run_grouping(const QueryScope& scope, const GroupRequest& request);
// The run into `list` (emptied first).
void run_grouping(const QueryScope& scope, const GroupRequest& request, GroupList& list);

// Brings in the memory the scope's runs over `objects` objects work in, and the list's room
// (see large_pages.h), so that the first run into the list finds it mapped as a repeat does.
void prepare_grouping(const QueryScope& scope, std::size_t objects, GroupList& list);
