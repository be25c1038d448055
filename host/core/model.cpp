#include "host/core/model.h"

#include <algorithm>
#include <utility>

#include "platform/rtl/large_pages.h"
#include "platform/rtl/unicode_string.h"

namespace host {

namespace {

// Objects looked at from the one found last before the id table is asked: a walk over a part of
// the model in its order (one group's objects) mostly finds its next object among them.
constexpr size_t kNearObjects = 8;

}  // namespace

Text Model::text_utf8(std::string_view value) { return texts_.intern(Utf8ToUtf16(value)); }

const char* Model::entity(std::string_view step_name, std::u16string_view schema_name) {
    auto it = entity_names_.find(std::string(step_name));
    if (it == entity_names_.end()) {
        const Text schema = schema_name.empty() ? text_utf8(step_name) : text(schema_name);
        it = entity_names_.emplace(std::string(step_name), schema).first;
    }
    return it->first.c_str();
}

Text Model::entity_type_name(const char* entity) const {
    if (!entity) return nullptr;
    auto it = entity_names_.find(entity);
    return it == entity_names_.end() ? nullptr : it->second;
}

Object& Model::add_object(object_id id) {
    if (const size_t at = index_.find(id); at != IdIndex::npos) return objects_[at];
    return add_new_object(id);
}

Object& Model::add_new_object(object_id id) {
    index_.insert(id, objects_.size());
    Object& o = objects_.emplace_back();
    o.id = id;
    return o;
}

void Model::reserve(size_t objects, size_t sets) {
    if (objects > objects_.capacity()) {
        objects_.reserve(objects);
        prepare_pages(objects_.data() + objects_.size(), (objects_.capacity() - objects_.size()) * sizeof(Object));
    }
    index_.reserve(objects);
    if (sets > property_sets_.capacity()) {
        property_sets_.reserve(sets);
        prepare_pages(property_sets_.data() + property_sets_.size(),
                          (property_sets_.capacity() - property_sets_.size()) * sizeof(PropertySet));
    }
}

Object* Model::find(object_id id) { return const_cast<Object*>(std::as_const(*this).find(id)); }

const Object* Model::find(object_id id) const {
    const size_t last = last_found_.load(std::memory_order_relaxed);
    size_t at = IdIndex::npos;
    const size_t near_end = std::min(objects_.size(), last + kNearObjects);
    for (size_t k = last; k < near_end; ++k) {
        if (objects_[k].id == id) {
            at = k;
            break;
        }
    }
    if (at == IdIndex::npos) at = index_.find(id);
    if (at == IdIndex::npos) return nullptr;
    last_found_.store(at, std::memory_order_relaxed);
    return &objects_[at];
}

uint32_t Model::add_property_set(PropertySet set) {
    property_sets_.push_back(std::move(set));
    return static_cast<uint32_t>(property_sets_.size() - 1);
}

size_t Model::memory_bytes() const {
    size_t bytes = texts_.bytes() + objects_.capacity() * sizeof(Object) +
                   index_.bytes() +
                   property_sets_.capacity() * sizeof(PropertySet);
    for (const Object& o : objects_)
        bytes += o.property_sets.capacity() * 4 + o.materials.capacity() * sizeof(Text) +
                 o.children.capacity() * sizeof(object_id);
    for (const PropertySet& s : property_sets_) bytes += s.properties.capacity() * sizeof(Property);
    return bytes;
}

} // namespace host
