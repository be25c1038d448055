#include "plugin/query/search_engine.h"

#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "plugin/query/host_lists.h"
#include "plugin/query/text_match.h"
#include "plugin/query/value_text.h"

namespace {

bool examines_objects(std::int32_t where) { return where <= FIND_IN_DESCRIPTION; }
bool examines_sets(std::int32_t where) { return where == FIND_ANYWHERE || where >= FIND_IN_GROUP; }
bool examines_properties(std::int32_t where) {
    return where == FIND_ANYWHERE || where == FIND_IN_PROPERTY || where == FIND_IN_VALUE;
}
bool wants(std::int32_t where, std::int32_t field) { return where == FIND_ANYWHERE || where == field; }

} // namespace

std::vector<FindResult> run_search(Plugin& plugin, const FindRequest& request) {
    std::vector<FindResult> hits;
    const std::int32_t where = request.where;
    if (where < FIND_ANYWHERE || where > FIND_IN_VALUE) return hits;

    CandidateMatcher matcher(request.text, request.case_sensitive, request.exact_match);
    std::vector<object_id> ids;
    plugin.get_objects(ids, request.only_active, request.only_visible, request.only_selected, false);
    const ardv_handle handle = plugin.handle;

    std::vector<viewer::ObjectInfo> infos;
    if (examines_objects(where)) {
        infos.assign(ids.size(), viewer::ObjectInfo{});
        host_api::get_object_info(handle, ids.data(), infos.data(), static_cast<std::int32_t>(ids.size()));
    }

    std::vector<viewer::PropertySet> sets;
    std::vector<viewer::Property> properties;
    UnicodeString value;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const object_id id = ids[i];
        if (examines_objects(where)) {
            if (wants(where, FIND_IN_NAME) && matcher.matches(infos[i].name))
                hits.push_back({id, FOUND_NAME, -1, -1});
            if (wants(where, FIND_IN_DESCRIPTION) && matcher.matches(infos[i].description))
                hits.push_back({id, FOUND_DESCRIPTION, -1, -1});
        }
        if (!examines_sets(where)) continue;
        fetch_property_sets(handle, id, sets);
        for (std::int32_t s = 0; s < static_cast<std::int32_t>(sets.size()); ++s) {
            if (wants(where, FIND_IN_GROUP) && matcher.matches(sets[static_cast<std::size_t>(s)].name))
                hits.push_back({id, FOUND_SET_NAME, s, -1});
            if (!examines_properties(where)) continue;
            fetch_properties(handle, id, s, properties);
            for (std::int32_t p = 0; p < static_cast<std::int32_t>(properties.size()); ++p) {
                const viewer::Property& property = properties[static_cast<std::size_t>(p)];
                if (wants(where, FIND_IN_PROPERTY) && matcher.matches(property.name))
                    hits.push_back({id, FOUND_PROPERTY_NAME, s, p});
                if (wants(where, FIND_IN_VALUE)) {
                    property_value_text(property, plugin.texts.yes, plugin.texts.no, value);
                    if (matcher.matches(std::u16string_view(value))) hits.push_back({id, FOUND_VALUE, s, p});
                }
            }
        }
    }
    return hits;
}
