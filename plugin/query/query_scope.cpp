/*
 * Implements the scope over pointers to the plug-in's object list, texts and memory, and the
 * filter that narrows the list with one get_object_state call and per-object has_representation
 * checks. A default scope points at static empty values, so its runs see no objects.
 */
#include "plugin/query/query_scope.h"

#include "plugin/host_api.h"
#include "platform/rtl/large_pages.h"

namespace {

const std::vector<object_id> kNoObjects;
const UnicodeString kNoText;
// The memory of every scope over nothing: with no objects, no run over it takes room.
QueryMemory no_memory;

bool is_visible(const viewer::ObjectState& s) { return s.visibility == 1 || s.visibility == 2; }

} // namespace

QueryScope::QueryScope() : QueryScope(0, kNoObjects, kNoText, kNoText, no_memory) {}

QueryScope::QueryScope(ardv_handle handle, const std::vector<object_id>& objects, const UnicodeString& yes,
                       const UnicodeString& no, QueryMemory& memory)
    : handle_(handle), objects_(&objects), yes_(&yes), no_(&no), memory_(&memory) {}

const std::vector<object_id>& QueryScope::objects_to_read(std::vector<object_id>& storage, bool only_active,
                                                          bool only_visible, bool only_selected,
                                                          bool geometric) const {
    // With no option set, the plug-in's own list is returned and storage is left untouched.
    if (!only_active && !only_visible && !only_selected && !geometric) return *objects_;
    get_objects(storage, only_active, only_visible, only_selected, geometric);
    return storage;
}

void QueryScope::get_objects(std::vector<object_id>& result, bool only_active, bool only_visible,
                             bool only_selected, bool geometric) const {
    const std::vector<object_id>& list = *objects_;
    // Room for the whole list is made first, since the result is never longer than the list; new
    // room is asked of large pages.
    reserve_large(result, list.size());
    if (!only_active && !only_visible && !only_selected && !geometric) {
        result = list;
        return;
    }
    const std::size_t n = list.size();
    std::vector<viewer::ObjectState> states;
    reserve_large(states, n);
    states.resize(n);
    // With no objects the host is not called at all.
    if (n > 0) host_api::get_object_state(handle_, list.data(), states.data(), static_cast<int32_t>(n));
    result.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const object_id id = list[i];
        const viewer::ObjectState& s = states[i];
        if (only_selected && s.selected == 0) continue;
        // The geometry test comes after the selection test, so has_representation is asked only of
        // objects that pass it.
        if (geometric && !host_api::has_representation(handle_, id)) continue;
        // "Only visible" counts only active objects as visible, alone or with "only active".
        if (only_visible) {
            if (s.active == 0 || !is_visible(s)) continue;
        } else if (only_active) {
            if (s.active == 0) continue;
        }
        result.push_back(id);
    }
}
