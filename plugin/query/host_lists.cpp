/*
 * Reads the host's counted lists (property sets, one set's properties, all object ids, the
 * selection) by asking for the count first and then filling a buffer of that size. Every host
 * answer is clamped, so a negative or oversized count never makes a list longer than its buffer.
 */
#include "plugin/query/host_lists.h"

#include "plugin/host_api.h"

std::int32_t clamp_host_count(std::int32_t count, std::int32_t capacity) {
    return std::clamp(count, std::int32_t{0}, std::max(capacity, std::int32_t{0}));
}

void fetch_property_sets(ardv_handle handle, object_id id, HostRecords<viewer::PropertySet>& sets) {
    sets.fetch([&](viewer::PropertySet* buffer, std::int32_t capacity) {
        return host_api::get_property_sets(handle, id, buffer, capacity);
    });
}

void fetch_properties(ardv_handle handle, object_id id, std::int32_t set_index,
                      HostRecords<viewer::Property>& properties) {
    viewer::PropertyKey key{};
    key.object = id;
    key.set_index = set_index;
    properties.fetch([&](viewer::Property* buffer, std::int32_t capacity) {
        return host_api::get_properties(handle, &key, buffer, capacity);
    });
}

void fetch_all_objects(ardv_handle handle, std::vector<object_id>& ids) {
    const std::int32_t count = std::max(host_api::get_all_objects(handle, nullptr, 0), std::int32_t{0});
    ids.assign(static_cast<std::size_t>(count), 0);
    if (count == 0) return;
    // The list is cut to the number the host says it filled, at most count: an answer of -1 leaves
    // it empty.
    ids.resize(static_cast<std::size_t>(clamp_host_count(host_api::get_all_objects(handle, ids.data(), count), count)));
}

bool fetch_first_selected(ardv_handle handle, object_id& id) {
    id = 0;
    if (host_api::get_selected(handle, nullptr, 0) <= 0) return false;
    object_id first = 0;
    // Only one slot is handed over, so at most the first id is read even when many objects are
    // selected.
    if (clamp_host_count(host_api::get_selected(handle, &first, 1), 1) < 1) return false;
    id = first;
    return true;
}
