// The plug-in object's share of the model: the list of all object ids, the two field-name
// lists that the windows offer in their field choosers, and the state filter over the list
// (the query scope's).
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "plugin/plugin.h"
#include "plugin/query/host_lists.h"
#include "plugin/query/property_iterator.h"
#include "plugin/query/text_hash.h"

namespace {

// The five field texts that lead both name lists.
void add_field_texts(const PluginTexts& texts, std::vector<UnicodeString>& list) {
    list.push_back(texts.name);
    list.push_back(texts.description);
    list.push_back(texts.entity);
    list.push_back(texts.user_tag);
    list.push_back(texts.material_name);
}

using NameSet = std::unordered_set<UnicodeString, UnicodeStringHash, UnicodeStringEqual>;

// The five field texts, then the names ascending by UTF-16 code units (std::u16string compares
// unit by unit; no locale plays a part).
std::vector<UnicodeString> sorted_names(const PluginTexts& texts, const NameSet& names) {
    std::vector<UnicodeString> list;
    list.reserve(names.size() + 5);
    add_field_texts(texts, list);
    list.insert(list.end(), names.begin(), names.end());
    std::sort(list.begin() + 5, list.end());
    return list;
}

} // namespace

void Plugin::collect_property_names() {
    if (!property_names.empty()) return;
    fetch_all_objects(handle, objects);

    // Distinct names first (a model repeats the same few names on every object), sorted once.
    // A grouped name is kept as its set's name and a pointer to the property name in `bare`
    // (nodes of a hash set stay where they are), so the joined text is built once per pair.
    NameSet bare;
    std::unordered_map<UnicodeString, std::unordered_set<const UnicodeString*>, UnicodeStringHash,
                       UnicodeStringEqual> by_set;
    PropertyIterator it(query_scope());
    for (object_id id : objects) {
        std::unordered_set<const UnicodeString*>* names_of_set = nullptr;
        std::int32_t set_index = -1;
        for (it.set_object(id, false); !it.is_end(); it.next()) {
            if (!names_of_set || it.current_set_index() != set_index) {
                set_index = it.current_set_index();
                names_of_set = &by_set[it.set_name];
            }
            names_of_set->insert(&*bare.insert(it.property_name).first);
        }
    }
    NameSet grouped;
    for (const auto& [set_name, names] : by_set)
        for (const UnicodeString* name : names) grouped.insert(set_name + u" | " + *name);
    property_names = sorted_names(texts, bare);
    grouped_property_names = sorted_names(texts, grouped);
}

void Plugin::get_objects(std::vector<object_id>& result, bool only_active, bool only_visible,
                         bool only_selected, bool geometric) const {
    query_scope().get_objects(result, only_active, only_visible, only_selected, geometric);
}
