/*
 * Maps ids to positions by open addressing: an id starts at a mixed slot and probes forward to the
 * next empty one, where find also stops. Slots store position plus one so zero marks empty, and
 * insert doubles the table before it is half full, so an empty slot is always reached.
 */
#include "host/core/id_index.h"

#include "platform/rtl/large_pages.h"

namespace host {

size_t IdIndex::first_slot(object_id id) const {
    // Ids are often dense runs of numbers: mixing spreads them over the whole table.
    uint64_t h = id * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    return static_cast<size_t>(h) & (slots_.size() - 1);
}

size_t IdIndex::find(object_id id) const {
    if (slots_.empty()) return npos;
    const size_t mask = slots_.size() - 1;
    for (size_t at = first_slot(id);; at = (at + 1) & mask) {
        const Slot& s = slots_[at];
        // No method here clears a slot, so an id stored anywhere would lie before the first empty
        // slot on its probe path.
        if (s.position == 0) return npos;
        if (s.id == id) return static_cast<size_t>(s.position - 1);
    }
}

void IdIndex::insert(object_id id, size_t position) {
    // The first insert makes 16 slots. With 8 ids in 16 slots, the ninth gives (8 + 1) * 2 = 18 >
    // 16, so the table doubles to 32.
    if ((count_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 16 : slots_.size() * 2);
    const size_t mask = slots_.size() - 1;
    size_t at = first_slot(id);
    while (slots_[at].position != 0) at = (at + 1) & mask;
    slots_[at] = Slot{id, static_cast<uint64_t>(position) + 1};
    ++count_;
}

void IdIndex::reserve(size_t count) {
    size_t slots = 16;
    while (slots < count * 2) slots *= 2;
    if (slots > slots_.size()) rehash(slots);
}

void IdIndex::rehash(size_t slots) {
    std::vector<Slot> old = std::move(slots_);
    slots_ = prepared_vector<Slot>(slots);
    // This is zeroed because insert counts each moved slot again.
    count_ = 0;
    for (const Slot& s : old)
        if (s.position != 0) insert(s.id, static_cast<size_t>(s.position - 1));
}

} // namespace host
