#pragma once
// The viewer's in-memory building model: objects with their texts, states, property sets,
// materials and children. Every text is interned in the model's pool, so the pointers the host
// hands to plug-ins stay valid until the model is replaced.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/id_index.h"
#include "host/core/text_pool.h"
#include "host/sdk/ardenview_sdk.h"

namespace host {

using Text = const char16_t*;  // interned text; null when the model has none

struct Property {
    Text name = nullptr;
    int32_t type = ARDV_VALUE_TEXT;  // ardv_value_type
    Text text = nullptr;             // type text; null for a property without a value
    double number = 0.0;             // types real, integer and boolean
};

// A property set as a reader builds it and hands it to Model::add_property_set.
struct PropertySet {
    Text name = nullptr;
    std::vector<Property> properties;
};

// A property set as the model keeps it: its properties lie in one table with those of the sets
// added before and after it. Valid until the next set is added.
struct PropertySetView {
    Text name = nullptr;
    std::span<const Property> properties;
};

// Whether an object is selected: read as a bool; set only through Model::select, which keeps
// the positions of the selected objects, so that clearing or listing the selection touches those
// objects and not the whole model.
class SelectedFlag {
public:
    operator bool() const { return on_; }

private:
    friend class Model;
    bool on_ = false;
};

struct Object {
    object_id id = 0;
    const char* entity = nullptr;     // upper-case STEP name, interned; null when none
    Text name = nullptr;
    Text description = nullptr;
    int32_t visibility = 1;           // 0 hidden, 1 shown, 2 transparent
    bool active = true;
    SelectedFlag selected;
    bool has_geometry = false;
    int32_t tag = 0;                  // the user tag
    std::vector<uint32_t> property_sets;  // indexes into Model::property_sets(), in order
    std::vector<Text> materials;          // in order; a name may be null
    std::vector<object_id> children;
};

class Model {
public:
    Model() = default;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // The schema named in the file ("IFC2X3", "IFC4"), empty for a model built in code.
    std::string schema;
    // How long reading the file took (parse and mapping), in milliseconds; 0 for a model built in code.
    int64_t load_ms = 0;
    // The file the model was read from; empty for a model built in code.
    std::string file;

    Text text(std::u16string_view value) { return texts_.intern(value); }
    // The pool itself, for several threads building the model at once (TextPool::intern_shared).
    TextPool& text_pool() { return texts_; }
    Text text_utf8(std::string_view value);

    // The interned upper-case STEP name of an entity, registering its schema spelling
    // ("IFCWALL", "IfcWall"); the schema name defaults to the STEP name.
    const char* entity(std::string_view step_name, std::u16string_view schema_name = {});
    // The schema spelling of an interned entity name; null for an unknown pointer.
    Text entity_type_name(const char* entity) const;

    // Appends an object (ids are unique: adding an existing id returns the existing object).
    Object& add_object(object_id id);
    // The same for an id the caller knows the model does not hold yet (no look-up first).
    Object& add_new_object(object_id id);
    // Makes room for `objects` objects, `sets` property sets and `properties` properties of
    // sets in all (a reader that knows how many it will add).
    void reserve(size_t objects, size_t sets, size_t properties = 0);
    // The object of an id; null when none. Plug-ins mostly ask object after object in model
    // order (all of them, or a part such as one group's), so the search starts at the object
    // found last.
    Object* find(object_id id) { return const_cast<Object*>(std::as_const(*this).find(id)); }
    const Object* find(object_id id) const {
        // The object found last again (its sets, then its properties), or the one after it (a
        // walk in model order).
        const size_t last = last_found_.load(std::memory_order_relaxed);
        if (last + 1 < ids_.size()) {
            if (ids_[last] == id) return &objects_[last];
            if (ids_[last + 1] == id) {
                last_found_.store(last + 1, std::memory_order_relaxed);
                return &objects_[last + 1];
            }
        }
        return find_from_last(id);
    }

    // Calls f(i, object or null) for each of the `count` ids in order: a batch request. Asked
    // over a scattered part of a large model (one group's objects), object after object would
    // each be a wait on memory; so the objects of a run of ids are found first, and each is asked
    // for a little before its turn (not those that follow the one before: the processor reads
    // a plain walk ahead by itself).
    // With `kWrite`, f changes the objects and they are asked for to be written.
    template <bool kWrite = false, class F> void for_each_of(const object_id* ids, size_t count, F&& f) const;

    // --- selection ---
    // Selects or unselects the object (one of this model's); answers whether that changed it.
    bool select(Object& o, bool on);
    // Selects the objects of the ids (those the model has); answers how many were not selected.
    size_t select_ids(const object_id* ids, size_t count);
    // Unselects every selected object.
    void clear_selection();
    size_t selected_count() const { return selected_count_; }
    // The selected objects' positions, rising (model order).
    const std::vector<uint32_t>& selected_positions() const;

    // Adds a property set to the shared table and answers its index.
    uint32_t add_property_set(PropertySet set);
    PropertySetView property_set(uint32_t index) const {
        const StoredSet& set = property_sets_[index];
        return {set.name, {properties_.data() + set.first, set.count}};
    }
    size_t property_set_count() const { return property_sets_.size(); }
    // The properties of all sets together.
    size_t property_count() const { return properties_.size(); }

    // Objects are added only by add_object (the lookups keep their ids beside them).
    std::vector<Object>& objects() { return objects_; }
    const std::vector<Object>& objects() const { return objects_; }

    // Calls f(object) for the object and, when recursive, its descendants (each object once).
    template <class F> void for_tree(object_id id, bool recursive, F&& f);

    size_t memory_bytes() const;

private:
    const Object* find_from_last(object_id id) const;
    // The position of an id in ids_ (the search from `from` when the ids rise, else the index).
    size_t position(object_id id, size_t from) const;
    size_t rising_position(object_id id, size_t from) const;

    TextPool texts_;
    std::vector<Object> objects_;
    // The objects' ids in model order, eight to a cache line: a lookup reads these, not the
    // objects. A file's objects mostly come with rising ids; then a lookup looks at the ids just
    // after the object found last (a walk in model order, over all objects or a scattered part),
    // else finds the id's block by the fences, and the index is made only when an id comes that
    // does not rise.
    std::vector<object_id> ids_;
    bool ids_rise_ = true;
    // Every kFenceStep-th id (the first of each block of ids_); used while the ids rise.
    static constexpr size_t kFenceStep = 32;
    std::vector<object_id> fences_;
    IdIndex index_;  // every id, once ids_rise_ is false
    // Positions of the selected objects; unsorted, and an unselected object may stay listed (or
    // be listed twice after it is selected again) until the list is tidied.
    mutable std::vector<uint32_t> selected_;
    mutable bool selected_tidy_ = true;  // rising, each selected object once, no other
    size_t selected_count_ = 0;
    mutable std::atomic<size_t> last_found_{0};  // position of the object found last
    // The sets, each naming its run of properties_: the properties of the sets one after the
    // other in the order they were added, so that a walk over the objects in model order reads
    // them as one stream (a list of its own for each set would lie wherever the heap put it).
    struct StoredSet {
        Text name = nullptr;
        uint32_t first = 0;
        uint32_t count = 0;
    };
    std::vector<StoredSet> property_sets_;
    std::vector<Property> properties_;
    void grow_properties(size_t capacity);
    std::unordered_map<std::string, Text> entity_names_;  // interned STEP name -> schema spelling
};

template <bool kWrite, class F> void Model::for_each_of(const object_id* ids, size_t count, F&& f) const {
    constexpr size_t kRun = 256, kAhead = 16;
    const Object* found[kRun];
    for (size_t start = 0; start < count; start += kRun) {
        const size_t n = std::min(kRun, count - start);
        for (size_t k = 0; k < n; ++k) found[k] = find(ids[start + k]);
        for (size_t k = 0; k < n; ++k) {
            if (k + kAhead < n) {
                const Object *ahead = found[k + kAhead], *before = found[k + kAhead - 1];
                if (ahead && (!before || ahead != before + 1)) {
                    __builtin_prefetch(&ahead->entity, kWrite);
                    __builtin_prefetch(&ahead->tag, kWrite);
                }
            }
            f(start + k, found[k]);
        }
    }
}

template <class F> void Model::for_tree(object_id id, bool recursive, F&& f) {
    std::vector<object_id> stack{id};
    std::unordered_map<object_id, bool> seen;
    while (!stack.empty()) {
        const object_id cur = stack.back();
        stack.pop_back();
        if (!seen.emplace(cur, true).second) continue;
        Object* o = find(cur);
        if (!o) continue;
        f(*o);
        if (recursive) stack.insert(stack.end(), o->children.rbegin(), o->children.rend());
    }
}

} // namespace host
