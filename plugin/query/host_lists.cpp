#include "plugin/query/host_lists.h"

#include <algorithm>

#include "plugin/host_api.h"

std::int32_t clamp_host_count(std::int32_t count, std::int32_t capacity) {
    return std::clamp(count, std::int32_t{0}, std::max(capacity, std::int32_t{0}));
}

namespace {

// count(null, 0), then fill(buffer, count), keeping what was filled.
template <class Record, class Call>
void fetch_counted(std::vector<Record>& records, Call&& call) {
    const std::int32_t count = std::max(call(nullptr, 0), std::int32_t{0});
    records.resize(static_cast<std::size_t>(count));
    if (count == 0) return;
    std::fill(records.begin(), records.end(), Record{});
    const std::int32_t filled = clamp_host_count(call(records.data(), count), count);
    records.resize(static_cast<std::size_t>(filled));
}

} // namespace

void fetch_property_sets(ardv_handle handle, object_id id, std::vector<viewer::PropertySet>& sets) {
    fetch_counted(sets, [&](viewer::PropertySet* buffer, std::int32_t capacity) {
        return host_api::get_property_sets(handle, id, buffer, capacity);
    });
}

void fetch_properties(ardv_handle handle, object_id id, std::int32_t set_index,
                      std::vector<viewer::Property>& properties) {
    viewer::PropertyKey key{};
    key.object = id;
    key.set_index = set_index;
    fetch_counted(properties, [&](viewer::Property* buffer, std::int32_t capacity) {
        return host_api::get_properties(handle, &key, buffer, capacity);
    });
}

void fetch_all_objects(ardv_handle handle, std::vector<object_id>& ids) {
    fetch_counted(ids, [&](object_id* buffer, std::int32_t capacity) {
        return host_api::get_all_objects(handle, buffer, capacity);
    });
}

bool fetch_first_selected(ardv_handle handle, object_id& id) {
    id = 0;
    if (host_api::get_selected(handle, nullptr, 0) <= 0) return false;
    object_id first = 0;
    if (clamp_host_count(host_api::get_selected(handle, &first, 1), 1) < 1) return false;
    id = first;
    return true;
}
