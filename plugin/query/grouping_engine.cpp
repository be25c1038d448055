#include "plugin/query/grouping_engine.h"

#include "plugin/host_api.h"
#include "plugin/query/material_iterator.h"
#include "plugin/query/property_iterator.h"
#include "plugin/query/value_text.h"

namespace {

using Groups = std::map<UnicodeString, std::vector<object_id>>;

void add_to(Groups& groups, const UnicodeString& key, object_id id) {
    auto it = groups.find(key);
    if (it == groups.end()) it = groups.emplace(key, std::vector<object_id>{}).first;
    it->second.push_back(id);
}

void group_by_info(const QueryScope& scope, std::int32_t field, const std::vector<object_id>& ids, Groups& groups) {
    std::vector<viewer::ObjectInfo> infos(ids.size());
    if (!ids.empty())
        host_api::get_object_info(scope.handle(), ids.data(), infos.data(), static_cast<std::int32_t>(ids.size()));
    UnicodeString key;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const viewer::ObjectInfo& info = infos[i];
        if (field == GROUP_BY_ENTITY) key = entity_text(info.entity);
        else assign_host_text(field == GROUP_BY_NAME ? info.name : info.description, key);
        add_to(groups, key, ids[i]);
    }
}

void group_by_user_tag(const QueryScope& scope, const std::vector<object_id>& ids, Groups& groups) {
    UnicodeString key;
    for (object_id id : ids) {
        integer_text(host_api::get_user_data(scope.handle(), id), key);
        add_to(groups, key, id);
    }
}

// An object without materials goes to the empty key; one whose names are all null to no group.
void group_by_material(const QueryScope& scope, const std::vector<object_id>& ids, Groups& groups) {
    MaterialIterator materials(scope);
    UnicodeString key;
    for (object_id id : ids) {
        materials.set_object(id);
        if (materials.is_empty()) {
            add_to(groups, UnicodeString(), id);
            continue;
        }
        for (; !materials.is_end(); materials.next()) {
            if (const char16_t* name = materials.name()) {
                key.assign(name);
                add_to(groups, key, id);
            }
        }
    }
}

void group_by_property(const QueryScope& scope, const GroupRequest& request, const std::vector<object_id>& ids,
                       GroupRun& run) {
    PropertyIterator it(scope);
    for (object_id id : ids) {
        bool found = false;
        for (it.set_object(id, false); !it.is_end(); it.next()) {
            if (!it.name_equals(request.text, request.group_name)) continue;
            it.load_value();
            add_to(run.groups, it.value_text, id);
            found = true;
        }
        if (!found) run.without.push_back(id);
    }
}

} // namespace

GroupRun run_grouping(const QueryScope& scope, const GroupRequest& request) {
    GroupRun run;
    if (request.text.empty()) return run;
    std::vector<object_id> ids;
    scope.get_objects(ids, request.only_active, request.only_visible, false, false);
    switch (request.item_index) {
    case GROUP_BY_NAME:
    case GROUP_BY_DESCRIPTION:
    case GROUP_BY_ENTITY: group_by_info(scope, request.item_index, ids, run.groups); break;
    case GROUP_BY_USER_TAG: group_by_user_tag(scope, ids, run.groups); break;
    case GROUP_BY_MATERIAL: group_by_material(scope, ids, run.groups); break;
    default: group_by_property(scope, request, ids, run); break;
    }
    return run;
}
