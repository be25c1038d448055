#include "plugin/query/grouping_engine.h"

#include <algorithm>

#include "platform/rtl/large_pages.h"
#include "plugin/host_api.h"
#include "plugin/query/material_iterator.h"
#include "plugin/query/pointer_slots.h"
#include "plugin/query/property_iterator.h"
#include "plugin/query/value_text.h"

namespace {

using Groups = std::map<UnicodeString, std::vector<object_id>>;

void add_to(Groups& groups, const UnicodeString& key, object_id id) {
    auto it = groups.find(key);
    if (it == groups.end()) it = groups.emplace(key, std::vector<object_id>{}).first;
    it->second.push_back(id);
}

// The code units a group's key is given room for when a grouping is prepared.
constexpr std::size_t kKeyUnits = 16;

// The host gives equal texts at one address: the objects are first numbered by the address of
// their text (each text then read once), placed by that number into one list, and the groups go
// into the map in key order at its end. Two addresses of one text share a group, its objects in
// list order as always. The lists are the scope's memory, kept between runs (large pages; see
// prepare_grouping), so a first run pays for little more fresh memory than a repeat.
void group_by_info(const QueryScope& scope, std::int32_t field, const std::vector<object_id>& ids, GroupList& list) {
    auto& [number_of, placed, numbers, addresses, counts, ends, order, keys, entity_texts, positions] =
        scope.memory().grouping;
    ObjectInfoBuffer& infos = object_info_buffer(scope.memory(), ids.size());
    if (!ids.empty())
        host_api::get_object_info(scope.handle(), ids.data(), infos.data(), static_cast<std::int32_t>(ids.size()));
    reserve_large(number_of, ids.size());
    number_of.resize(ids.size());
    numbers.clear();
    addresses.clear();
    counts.clear();
    const void* previous = nullptr;
    std::uint32_t previous_number = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const viewer::ObjectInfo& info = infos[i];
        const void* address = field == GROUP_BY_ENTITY ? static_cast<const void*>(info.entity)
                              : field == GROUP_BY_NAME ? static_cast<const void*>(info.name)
                                                       : static_cast<const void*>(info.description);
        if (i == 0 || address != previous) {
            bool added = false;
            previous_number = numbers.number(address, added);
            previous = address;
            if (added) {
                addresses.push_back(address);
                counts.push_back(0);
            }
        }
        number_of[i] = previous_number;
        ++counts[previous_number];
    }
    // The positions of each address's objects, in list order, one run after the other.
    ends.resize(addresses.size());
    std::uint32_t total = 0;
    for (std::size_t n = 0; n < addresses.size(); ++n) ends[n] = total += counts[n];
    reserve_large(placed, ids.size());
    placed.resize(ids.size());
    for (std::size_t i = ids.size(); i-- > 0;) placed[--ends[number_of[i]]] = static_cast<std::uint32_t>(i);
    // The keys are read where the host keeps them (a text is made for each group only once the
    // groups stand in order); an entity's text is made here.
    keys.resize(addresses.size());
    if (field == GROUP_BY_ENTITY) entity_texts.resize(addresses.size());
    for (std::size_t n = 0; n < addresses.size(); ++n) {
        if (field == GROUP_BY_ENTITY) {
            entity_texts[n] = entity_text(static_cast<const char*>(addresses[n]));
            keys[n] = entity_texts[n];
        } else if (const auto* text = static_cast<const char16_t*>(addresses[n])) {
            keys[n] = text;
        } else {
            keys[n] = {};
        }
    }
    order.resize(addresses.size());
    for (std::uint32_t n = 0; n < order.size(); ++n) order[n] = n;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    // Every object stands in one group: the groups fill the members one after the other, their
    // keys the key texts (room for every text, more than the groups of equal texts need).
    if (list.members.size() < ids.size()) list.members.resize(ids.size());
    object_id* group = list.members.data();
    std::size_t key_units = 0;
    for (const std::u16string_view key : keys) key_units += key.size();
    if (list.key_texts.size() < key_units) list.key_texts.resize(key_units);
    char16_t* key_text = list.key_texts.data();
    for (std::size_t k = 0; k < order.size();) {
        // ends[n] is now where the run of address n starts.
        const std::uint32_t first = order[k];
        const std::uint32_t* run = placed.data() + ends[first];
        std::size_t next = k + 1;
        while (next < order.size() && keys[order[next]] == keys[first]) ++next;
        std::size_t size = counts[first];
        if (next == k + 1) {
            for (std::uint32_t m = 0; m < counts[first]; ++m) group[m] = ids[run[m]];
        } else {
            positions.clear();
            for (std::size_t j = k; j < next; ++j) {
                const std::uint32_t* more = placed.data() + ends[order[j]];
                positions.insert(positions.end(), more, more + counts[order[j]]);
            }
            std::sort(positions.begin(), positions.end());
            size = positions.size();
            for (std::size_t m = 0; m < size; ++m) group[m] = ids[positions[m]];
        }
        const std::u16string_view key = keys[first];
        std::copy(key.begin(), key.end(), key_text);
        list.groups.emplace_back(std::u16string_view(key_text, key.size()), std::span<const object_id>(group, size));
        key_text += key.size();
        group += size;
        k = next;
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
                       GroupList& list) {
    PropertyIterator it(scope);
    for (object_id id : ids) {
        bool found = false;
        for (it.set_object(id, false); !it.is_end(); it.next()) {
            if (!it.name_equals(request.text, request.group_name)) continue;
            it.load_value();
            add_to(list.by_key, it.value_text, id);
            found = true;
        }
        if (!found) list.without.push_back(id);
    }
}

} // namespace

void run_grouping(const QueryScope& scope, const GroupRequest& request, GroupList& list) {
    list.groups.clear();
    list.without.clear();
    list.by_key.clear();
    if (request.text.empty()) return;
    std::vector<object_id> chosen;
    const std::vector<object_id>& ids = scope.objects_to_read(chosen, request.only_active, request.only_visible, false, false);
    switch (request.item_index) {
    case GROUP_BY_NAME:
    case GROUP_BY_DESCRIPTION:
    case GROUP_BY_ENTITY: return group_by_info(scope, request.item_index, ids, list);
    case GROUP_BY_USER_TAG: group_by_user_tag(scope, ids, list.by_key); break;
    case GROUP_BY_MATERIAL: group_by_material(scope, ids, list.by_key); break;
    default: group_by_property(scope, request, ids, list); break;
    }
    list.groups.reserve(list.by_key.size());
    for (const auto& [key, members] : list.by_key) list.groups.emplace_back(key, members);
}

GroupRun run_grouping(const QueryScope& scope, const GroupRequest& request) {
    GroupList list;
    run_grouping(scope, request, list);
    GroupRun run;
    for (auto& [key, members] : list.groups)
        run.groups.emplace_hint(run.groups.end(), UnicodeString(key), std::vector<object_id>(members.begin(), members.end()));
    run.without = std::move(list.without);
    return run;
}

void prepare_grouping(const QueryScope& scope, std::size_t objects, GroupList& list) {
    // The room may move: no view into it stays.
    list.groups.clear();
    list.without.clear();
    list.by_key.clear();
    prepare_room(list.members, objects);
    if (list.members.size() < objects) list.members.resize(objects);
    prepare_room(list.groups, objects / 4);  // as many groups as texts (see below)
    // Their keys: room for texts of a few words; longer ones grow it.
    prepare_room(list.key_texts, objects / 4 * kKeyUnits);
    if (list.key_texts.size() < objects / 4 * kKeyUnits) list.key_texts.resize(objects / 4 * kKeyUnits);
    prepare_object_info_buffer(scope.memory(), objects);
    InfoScratch& scratch = scope.memory().grouping;
    prepare_room(scratch.number_of, objects);
    prepare_room(scratch.placed, objects);
    // Room for a text per four objects (a grouping by name finds about that many); more grows it.
    // The address table still grows with its texts (one made larger than they need would only
    // spread them over more cache lines), in room brought in here.
    const std::size_t texts = objects / 4;
    scratch.numbers.prepare(texts);
    prepare_room(scratch.addresses, texts);
    for (InfoScratch::Positions* list : {&scratch.counts, &scratch.ends, &scratch.order}) prepare_room(*list, texts);
    prepare_room(scratch.keys, texts);
}
