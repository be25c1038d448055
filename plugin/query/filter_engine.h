#pragma once
// The filter run: narrows the candidate objects condition by condition (AND in list order) and
// yields the objects that satisfy every condition, all other candidates, and the field list.
// The filter window hands the two lists to its results window under the captions below.
#include <vector>

#include "host/sdk/ardenview_sdk.h"
#include "plugin/query/filter_condition.h"
#include "plugin/query/query_scope.h"

inline constexpr char16_t FILTER_MATCH_CAPTION[] = u"match ";
inline constexpr char16_t FILTER_NO_MATCH_CAPTION[] = u"don't match ";

struct FilterOptions {
    bool group_name = false;    // kind-0 conditions name properties as "set | property"
    bool only_active = false;
    bool only_visible = false;
    bool geometric = false;     // only objects with geometry
};

struct FilterRun {
    std::vector<object_id> matches;     // in candidate order
    std::vector<object_id> complement;  // the other candidates, in candidate order
    std::vector<PropertySelect> fields;
};

// Conditions whose kind or operator is out of range are skipped; a list without any other
// condition yields an empty run (the window shows no group).
FilterRun run_filter(const QueryScope& scope, const std::vector<Filter>& conditions, const FilterOptions& options);
// The same into `run`, its lists emptied first: a window that keeps its run keeps their room.
void run_filter(const QueryScope& scope, const std::vector<Filter>& conditions, const FilterOptions& options,
                FilterRun& run);

// Makes ready what a run over `objects` objects needs (the working lists in the scope's memory,
// room in `run` for the objects of either list; what `run` holds may go), so that the first run
// in the process pays for little more fresh memory than a repeat.
void prepare_filter(const QueryScope& scope, std::size_t objects, FilterRun& run);
