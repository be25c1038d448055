#include "plugin/query/pointer_slots.h"

std::size_t PointerSlots::first_slot(const void* pointer) const {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(pointer) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & (slots_.size() - 1);
}

std::uint32_t PointerSlots::number(const void* pointer, bool& added) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = first_slot(pointer);
    for (; slots_[at].number != 0; at = (at + 1) & mask) {
        if (slots_[at].pointer == pointer) {
            added = false;
            return slots_[at].number - 1;
        }
    }
    slots_[at] = Slot{pointer, static_cast<std::uint32_t>(++count_)};
    added = true;
    return slots_[at].number - 1;
}

void PointerSlots::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.number == 0) continue;
        std::size_t at = first_slot(s.pointer);
        while (slots_[at].number != 0) at = (at + 1) & mask;
        slots_[at] = s;
    }
}
