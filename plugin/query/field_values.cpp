/*
 * Builds the value lists of the filter and select windows from the host's object data.
 * collect_field_values gathers the texts of one field over the scope's objects into a hash set and
 * returns them sorted; fill_select_values writes each row's text for a single object. Both read
 * name, description, entity and user tag through info_field_text on one host information record,
 * materials through MaterialIterator, and properties through PropertyIterator, where name_equals
 * picks the entry before load_value and value_text is read only after that.
 */
#include "plugin/query/field_values.h"

#include <algorithm>
#include <unordered_set>

#include "plugin/host_api.h"
#include "plugin/query/material_iterator.h"
#include "plugin/query/property_iterator.h"
#include "plugin/query/query_memory.h"
#include "plugin/query/text_hash.h"
#include "plugin/query/value_text.h"

namespace {

// The text of a field read from the object's information record (kinds 1 to 4).
void info_field_text(ardv_handle handle, object_id id, const viewer::ObjectInfo& info, std::int32_t kind,
                     UnicodeString& out) {
    switch (kind) {
    case FIELD_NAME: assign_host_text(info.name, out); break;
    case FIELD_DESCRIPTION: assign_host_text(info.description, out); break;
    case FIELD_ENTITY: out = entity_text(info.entity); break;
    // Kind 4 (user tag): the value is not in the record but is asked of the host by id.
    default: integer_text(host_api::get_user_data(handle, id), out); break;
    }
}

// Appends the text to `out`, the separator first when `out` holds something already.
void append_line(UnicodeString& out, std::u16string_view separator, std::u16string_view text) {
    if (!out.empty()) out += separator;
    out += text;
}

}  // namespace

std::vector<UnicodeString> collect_field_values(const QueryScope& scope, std::int32_t kind,
                                                const UnicodeString& property, bool group_name) {
    // The set drops repeated texts; its iteration order is unspecified, which is why the result is
    // sorted at the end.
    std::unordered_set<UnicodeString, UnicodeStringHash, UnicodeStringEqual> seen;
    const std::vector<object_id>& ids = scope.objects();
    const ardv_handle handle = scope.handle();
    if (kind == FIELD_PROPERTY) {
        PropertyIterator it(scope);
        for (object_id id : ids)
            for (it.set_object(id, false); !it.is_end(); it.next()) {
                if (!it.name_equals(property, group_name)) continue;
                it.load_value();
                seen.insert(it.value_text);
            }
    } else if (kind == FIELD_MATERIAL) {
        MaterialIterator it(scope);
        for (object_id id : ids) {
            it.set_object(id);
            for (; !it.is_end(); it.next())
                if (const char16_t* name = it.name()) seen.emplace(name);
        }
    } else if (is_field_kind(kind) && !ids.empty()) {
        ObjectInfoBuffer& infos = object_info_buffer(scope.memory(), ids.size());
        // The records come back in the order of ids, so infos[i] belongs to ids[i].
        host_api::get_object_info(handle, ids.data(), infos.data(), static_cast<std::int32_t>(ids.size()));
        UnicodeString text;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            info_field_text(handle, ids[i], infos[i], kind, text);
            seen.insert(text);
        }
    }
    std::vector<UnicodeString> values(seen.begin(), seen.end());
    std::sort(values.begin(), values.end());
    return values;
}

void fill_select_values(const QueryScope& scope, object_id id, bool group_name, std::vector<SelectFilter>& rows) {
    for (SelectFilter& row : rows) {
        // Every row is reset first, so a row that finds nothing, or every row when id is 0, ends
        // with has_value false and empty text.
        row.has_value = false;
        row.value.clear();
    }
    if (id == 0) return;
    const ardv_handle handle = scope.handle();
    PropertyIterator properties(scope);
    MaterialIterator materials(scope);
    viewer::ObjectInfo info{};
    // The record is read at most once per call, at the first row of kinds 1 to 4, and shared by
    // the later rows of those kinds.
    bool info_read = false;
    for (SelectFilter& row : rows) {
        UnicodeString& t = row.value;
        if (row.kind >= FIELD_NAME && row.kind <= FIELD_USER_TAG) {
            if (!info_read) host_api::get_object_info(handle, &id, &info, 1);
            info_read = true;
            info_field_text(handle, id, info, row.kind, t);
            row.has_value = true;
        } else if (row.kind == FIELD_MATERIAL) {
            materials.set_object(id);
            // An object without materials leaves the row without a value; one whose material names
            // are all null still gets has_value true with empty text.
            if (materials.is_empty()) continue;
            for (; !materials.is_end(); materials.next())
                if (const char16_t* name = materials.name()) append_line(t, u"\r\n", name);
            row.has_value = true;
        } else if (row.kind == FIELD_PROPERTY) {
            // has_value turns true only once a property of the row's name is found.
            for (properties.set_object(id, false); !properties.is_end(); properties.next()) {
                if (!properties.name_equals(row.property, group_name)) continue;
                properties.load_value();
                append_line(t, u"\n", properties.value_text);
                row.has_value = true;
            }
        }
    }
}
