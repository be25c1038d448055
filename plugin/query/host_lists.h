#pragma once
// The host's counted lists, read the way every query reads them: first the count (no buffer),
// then the records into a zero-filled buffer of that size. Counts are not trusted: a negative
// count reads as 0, and only the records the host says it filled (at most the buffer) are kept.
#include <cstdint>
#include <vector>

#include "host/sdk/ardenview_sdk.h"

// A host count clamped to [0, capacity].
std::int32_t clamp_host_count(std::int32_t count, std::int32_t capacity);

// The object's property sets, in the host's order.
void fetch_property_sets(ardv_handle handle, object_id id, std::vector<viewer::PropertySet>& sets);
// The properties of one set of the object, in the host's order.
void fetch_properties(ardv_handle handle, object_id id, std::int32_t set_index,
                      std::vector<viewer::Property>& properties);
// Every object id of the model, in the host's order.
void fetch_all_objects(ardv_handle handle, std::vector<object_id>& ids);
// The first selected object; false (and id 0) when nothing is selected or the host filled none.
bool fetch_first_selected(ardv_handle handle, object_id& id);
