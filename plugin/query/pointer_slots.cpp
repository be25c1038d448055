#include "plugin/query/pointer_slots.h"

#include <algorithm>

std::size_t PointerSlots::first_slot(const void* pointer) const {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(pointer) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & (slots_.size() - 1);
}

std::uint32_t PointerSlots::number(const void* pointer, bool& added) {
    if ((count_ + 1) * 2 > slots_.size()) rebuild(slots_.empty() ? 64 : slots_.size() * 2);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = first_slot(pointer);
    for (; used(slots_[at]); at = (at + 1) & mask) {
        if (slots_[at].pointer == pointer) {
            added = false;
            return slots_[at].number - 1;
        }
    }
    slots_[at] = Slot{pointer, static_cast<std::uint32_t>(++count_), round_};
    added = true;
    return slots_[at].number - 1;
}

void PointerSlots::clear() {
    count_ = 0;
    // Once in 2^32 rounds the old marks would come back: then every slot is emptied.
    if (++round_ == 0) std::fill(slots_.begin(), slots_.end(), Slot{});
}

void PointerSlots::rebuild(std::size_t size) {
    std::vector<Slot, large_page_allocator<Slot>> old = std::move(slots_);
    slots_.assign(size, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (!used(s)) continue;
        std::size_t at = first_slot(s.pointer);
        while (used(slots_[at])) at = (at + 1) & mask;
        slots_[at] = s;
    }
}
