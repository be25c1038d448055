#include "plugin/query/pointer_slots.h"

#include <algorithm>

std::size_t PointerSlots::first_slot(const void* pointer, std::size_t mask) {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(pointer) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & mask;
}

std::uint32_t PointerSlots::number(const void* pointer, bool& added) {
    if ((count_ + 1) * 2 > slots_.size()) rebuild(slots_.empty() ? 64 : slots_.size() * 2);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = first_slot(pointer, mask);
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

void PointerSlots::prepare(std::size_t pointers) {
    std::size_t size = 64;
    while (size < pointers * 2) size *= 2;
    // A table given new room starts empty (the next pointer rebuilds it).
    for (Slots* table : {&slots_, &spare_}) {
        reserve_large(*table, size);
        prepare_pages(table->data(), size * sizeof(Slot));
    }
    clear();
}

void PointerSlots::rebuild(std::size_t size) {
    // Into the spare room (new memory only when it is too small), the old table becoming the spare.
    spare_.assign(size, Slot{});
    const std::size_t mask = spare_.size() - 1;
    for (const Slot& s : slots_) {
        if (!used(s)) continue;
        std::size_t at = first_slot(s.pointer, mask);
        while (used(spare_[at])) at = (at + 1) & mask;
        spare_[at] = s;
    }
    slots_.swap(spare_);
}
