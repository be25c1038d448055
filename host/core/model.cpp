#include "host/core/model.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "platform/rtl/large_pages.h"
#include "platform/rtl/unicode_string.h"

namespace host {

namespace {

// Ids looked at from the one found last before a search by blocks (rising ids) or the index;
// blocks looked at by their fences before a search of all fences.
constexpr size_t kNearIds = 8;
constexpr size_t kNearBlocks = 8;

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
    if (!ids_rise_ || (!ids_.empty() && id <= ids_.back())) {
        if (const size_t at = position(id, last_found_.load(std::memory_order_relaxed)); at != IdIndex::npos)
            return objects_[at];
    }
    return add_new_object(id);
}

Object& Model::add_new_object(object_id id) {
    if (!ids_rise_ || (!ids_.empty() && id <= ids_.back())) {
        if (ids_rise_) {
            ids_rise_ = false;
            index_.reserve(std::max(ids_.capacity(), ids_.size() + 1));
            for (size_t i = 0; i < ids_.size(); ++i) index_.insert(ids_[i], i);
        }
        index_.insert(id, objects_.size());
    }
    if (ids_.size() % kFenceStep == 0) fences_.push_back(id);
    ids_.push_back(id);
    Object& o = objects_.emplace_back();
    o.id = id;
    return o;
}

void Model::reserve(size_t objects, size_t sets, size_t properties) {
    if (objects > objects_.capacity()) {
        objects_.reserve(objects);
        prepare_pages(objects_.data() + objects_.size(), (objects_.capacity() - objects_.size()) * sizeof(Object));
    }
    if (objects > ids_.capacity()) {
        ids_.reserve(objects);
        prepare_pages(ids_.data() + ids_.size(), (ids_.capacity() - ids_.size()) * sizeof(object_id));
    }
    fences_.reserve(objects / kFenceStep + 1);
    if (!ids_rise_) index_.reserve(objects);
    if (sets > property_sets_.capacity()) {
        property_sets_.reserve(sets);
        prepare_pages(property_sets_.data() + property_sets_.size(),
                      (property_sets_.capacity() - property_sets_.size()) * sizeof(StoredSet));
    }
    if (properties > properties_.capacity()) {
        grow_properties(properties);
        prepare_pages(properties_.data() + properties_.size(),
                      (properties_.capacity() - properties_.size()) * sizeof(Property));
    }
}

void Model::grow_properties(size_t capacity) {
    // A new room, with large pages asked for before it is written.
    std::vector<Property> larger;
    larger.reserve(capacity);
    prefer_large_pages(larger.data(), larger.capacity() * sizeof(Property));
    larger.assign(properties_.begin(), properties_.end());
    properties_.swap(larger);
}

const Object* Model::find_from_last(object_id id) const {
    if (ids_.empty()) return nullptr;
    const size_t at = position(id, std::min(last_found_.load(std::memory_order_relaxed), ids_.size() - 1));
    if (at == IdIndex::npos) return nullptr;
    last_found_.store(at, std::memory_order_relaxed);
    return &objects_[at];
}

size_t Model::position(object_id id, size_t from) const {
    if (ids_.empty()) return IdIndex::npos;
    if (ids_rise_) return rising_position(id, std::min(from, ids_.size() - 1));
    const size_t near_end = std::min(ids_.size(), from + kNearIds);
    for (size_t k = from; k < near_end; ++k)
        if (ids_[k] == id) return k;
    return index_.find(id);
}

size_t Model::rising_position(object_id id, size_t from) const {
    // Counting, not searching: the number of ids below the one sought in a short run of them
    // gives its place without a branch that the processor guesses wrong, and the reads of a run
    // have no order among them, so that they are made at once.
    const object_id* ids = ids_.data();
    const object_id* fences = fences_.data();
    const size_t n = ids_.size();
    if (ids[from] == id) return from;
    size_t block;
    if (ids[from] < id) {
        // The ids just after `from` (one or two cache lines): a walk over a scattered part of
        // the model, such as one group's objects, mostly finds its next id among them.
        const size_t near = std::min(kNearIds, n - from - 1);
        size_t below = 0;
        for (size_t k = 1; k <= near; ++k) below += ids[from + k] < id;
        if (below < near || from + near + 1 == n) {
            const size_t at = from + 1 + below;
            return at < n && ids[at] == id ? at : IdIndex::npos;
        }
        // The blocks just after, by their fences (a small table that stays in the cache), then
        // the rest of the fences.
        const size_t first = from / kFenceStep;
        const size_t ahead = std::min(kNearBlocks, fences_.size() - first - 1);
        size_t passed = 0;
        for (size_t b = 1; b <= ahead; ++b) passed += fences[first + b] <= id;
        if (passed < ahead) {
            block = first + passed;
        } else {
            const object_id* rest = fences + first + ahead + 1;
            block = static_cast<size_t>(std::upper_bound(rest, fences + fences_.size(), id) - fences) - 1;
        }
    } else {
        const size_t after = static_cast<size_t>(std::upper_bound(fences, fences + from / kFenceStep + 1, id) - fences);
        if (after == 0) return IdIndex::npos;  // below the first id
        block = after - 1;
    }
    const size_t start = block * kFenceStep;
    const size_t end = std::min(n, start + kFenceStep);
    size_t at = start;
    for (size_t k = start; k < end; ++k) at += ids[k] < id;
    return at < end && ids[at] == id ? at : IdIndex::npos;
}

bool Model::select(Object& o, bool on) {
    if (o.selected.on_ == on) return false;
    o.selected.on_ = on;
    if (on) {
        const auto at = static_cast<uint32_t>(&o - objects_.data());
        if (selected_tidy_ && !selected_.empty() && selected_.back() >= at) selected_tidy_ = false;
        selected_.push_back(at);
        ++selected_count_;
    } else {
        --selected_count_;
        selected_tidy_ = false;
        // Unselected objects are dropped from the list before they outnumber the selected ones.
        if (selected_.size() > 2 * selected_count_ + 64) selected_positions();
    }
    return true;
}

size_t Model::select_ids(const object_id* ids, size_t count) {
    size_t added = 0;
    for_each_of<true>(ids, count, [&](size_t, const Object* o) {
        if (o) added += select(objects_[static_cast<size_t>(o - objects_.data())], true);
    });
    return added;
}

void Model::clear_selection() {
    for (uint32_t at : selected_) objects_[at].selected.on_ = false;
    selected_.clear();
    selected_tidy_ = true;
    selected_count_ = 0;
}

const std::vector<uint32_t>& Model::selected_positions() const {
    if (!selected_tidy_) {
        std::erase_if(selected_, [&](uint32_t at) { return !objects_[at].selected; });
        std::sort(selected_.begin(), selected_.end());
        selected_.erase(std::unique(selected_.begin(), selected_.end()), selected_.end());
        selected_tidy_ = true;
    }
    return selected_;
}

uint32_t Model::add_property_set(PropertySet set) {
    const size_t first = properties_.size(), count = set.properties.size();
    if (first + count > UINT32_MAX) throw std::length_error("too many properties");
    if (first + count > properties_.capacity()) grow_properties(std::max(first + count, 2 * properties_.capacity()));
    properties_.insert(properties_.end(), set.properties.begin(), set.properties.end());
    property_sets_.push_back({set.name, static_cast<uint32_t>(first), static_cast<uint32_t>(count)});
    return static_cast<uint32_t>(property_sets_.size() - 1);
}

size_t Model::memory_bytes() const {
    size_t bytes = texts_.bytes() + objects_.capacity() * sizeof(Object) +
                   (ids_.capacity() + fences_.capacity()) * sizeof(object_id) + index_.bytes() +
                   property_sets_.capacity() * sizeof(StoredSet) + properties_.capacity() * sizeof(Property);
    for (const Object& o : objects_)
        bytes += o.property_sets.capacity() * 4 + o.materials.capacity() * sizeof(Text) +
                 o.children.capacity() * sizeof(object_id);
    return bytes;
}

} // namespace host
