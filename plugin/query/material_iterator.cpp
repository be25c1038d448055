/*
 * Walks the material names of one object: set_object fills a reused buffer in one host call when
 * the buffer has room, and only a full buffer leads to a count query and a refill. next and name
 * then step through the filled records.
 */
#include "plugin/query/material_iterator.h"

#include <algorithm>

#include "plugin/host_api.h"
#include "plugin/query/host_lists.h"

namespace {
constexpr std::size_t kInitialMaterials = 100;
}

MaterialIterator::MaterialIterator(const QueryScope& scope)
    : handle(scope.handle()), materials(kInitialMaterials) {}

void MaterialIterator::set_object(object_id id) {
    index = 0;
    const auto capacity = static_cast<std::int32_t>(materials.size());
    count = clamp_host_count(host_api::get_object_materials(handle, id, materials.data(), capacity), capacity);
    // A fill below capacity is the whole list: for example 3 materials into 100 slots give count 3
    // and no second call.
    if (count < capacity) return;
    // The buffer is full: there may be more.
    const std::int32_t total = std::max(host_api::get_object_materials(handle, id, nullptr, 0), std::int32_t{0});
    if (total <= capacity) return;
    materials.resize(static_cast<std::size_t>(total));
    std::fill(materials.begin(), materials.end(), viewer::Material{});
    count = clamp_host_count(host_api::get_object_materials(handle, id, materials.data(), total), total);
}

void MaterialIterator::next() { index = std::min(index + 1, count); }

const char16_t* MaterialIterator::name() const {
    return index < count ? materials[static_cast<std::size_t>(index)].name : nullptr;
}
