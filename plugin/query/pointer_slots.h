#pragma once
// Numbers given to the distinct pointers of a run in the order they first come (0, 1, 2, ...):
// the host hands out each text of its model at one address, so a run can tell texts it has
// seen before by their address, without reading them. A flat table probed in a row: one or two
// neighbouring slots per lookup, whatever the number of pointers. A table kept for many runs is
// cleared in one step.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rtl/large_pages.h"

class PointerSlots {
public:
    // The pointer's number; `added` tells whether it was new (a null pointer is a pointer too).
    std::uint32_t number(const void* pointer, bool& added);
    std::size_t size() const { return count_; }
    // Forgets every pointer (numbering starts again at 0); the table keeps its room.
    void clear();
    // Forgets every pointer and brings in the room of the tables up to `pointers` pointers grow
    // through (see large_pages.h), so that a first run finds it mapped as a repeat does. The
    // table itself still grows with the pointers it is given.
    void prepare(std::size_t pointers);

private:
    struct Slot {
        const void* pointer = nullptr;
        std::uint32_t number = 0;  // the number + 1; 0 for an empty slot
        std::uint32_t round = 0;   // the slot is empty unless this is the table's round
    };
    bool used(const Slot& s) const { return s.number != 0 && s.round == round_; }
    // A table of `size` slots (a power of two) holding the pointers of this round.
    void rebuild(std::size_t size);
    static std::size_t first_slot(const void* pointer, std::size_t mask);

    using Slots = std::vector<Slot, large_page_allocator<Slot>>;
    Slots slots_;  // a power of two of them, at most half used
    Slots spare_;  // the room the table grows into: the one before the last growth
    std::size_t count_ = 0;
    std::uint32_t round_ = 0;  // clear starts a new round instead of emptying every slot
};
