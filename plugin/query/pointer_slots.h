#pragma once
// Numbers given to the distinct pointers of a run in the order they first come (0, 1, 2, ...):
// the host hands out each text of its model at one address, so a run can tell texts it has
// seen before by their address, without reading them. A flat table probed in a row: one or two
// neighbouring slots per lookup, whatever the number of pointers.
#include <cstddef>
#include <cstdint>
#include <vector>

class PointerSlots {
public:
    // The pointer's number; `added` tells whether it was new (a null pointer is a pointer too).
    std::uint32_t number(const void* pointer, bool& added);
    std::size_t size() const { return count_; }

private:
    struct Slot {
        const void* pointer = nullptr;
        std::uint32_t number = 0;  // the number + 1; 0 for an empty slot
    };
    void grow();
    std::size_t first_slot(const void* pointer) const;

    std::vector<Slot> slots_;  // a power of two of them, at most half used
    std::size_t count_ = 0;
};
