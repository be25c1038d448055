#include "host/core/model.h"

#include "platform/rtl/unicode_string.h"

namespace host {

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
    if (auto it = index_.find(id); it != index_.end()) return objects_[it->second];
    index_.emplace(id, objects_.size());
    Object& o = objects_.emplace_back();
    o.id = id;
    return o;
}

void Model::reserve(size_t objects, size_t sets) {
    objects_.reserve(objects);
    index_.reserve(objects);
    property_sets_.reserve(sets);
}

Object* Model::find(object_id id) {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &objects_[it->second];
}

const Object* Model::find(object_id id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &objects_[it->second];
}

uint32_t Model::add_property_set(PropertySet set) {
    property_sets_.push_back(std::move(set));
    return static_cast<uint32_t>(property_sets_.size() - 1);
}

size_t Model::memory_bytes() const {
    size_t bytes = texts_.bytes() + objects_.capacity() * sizeof(Object) +
                   index_.bucket_count() * sizeof(void*) + index_.size() * 32 +
                   property_sets_.capacity() * sizeof(PropertySet);
    for (const Object& o : objects_)
        bytes += o.property_sets.capacity() * 4 + o.materials.capacity() * sizeof(Text) +
                 o.children.capacity() * sizeof(object_id);
    for (const PropertySet& s : property_sets_) bytes += s.properties.capacity() * sizeof(Property);
    return bytes;
}

} // namespace host
