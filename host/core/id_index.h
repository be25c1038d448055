#pragma once
// The positions of a model's objects by id: one flat table of slots probed in a row, so a lookup
// reads one or two neighbouring slots instead of following a chain of separately allocated
// nodes, however many objects the model has.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/sdk/ardenview_sdk.h"

namespace host {

class IdIndex {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    // The position stored for the id; npos when none.
    size_t find(object_id id) const;
    // Stores the position of an id that is not in the index yet.
    void insert(object_id id, size_t position);
    // Makes room for `count` ids in all without growing again.
    void reserve(size_t count);
    size_t size() const { return count_; }
    size_t bytes() const { return slots_.capacity() * sizeof(Slot); }

private:
    struct Slot {
        object_id id = 0;
        uint64_t position = 0;  // the position + 1; 0 for an empty slot
    };
    size_t first_slot(object_id id) const;
    void rehash(size_t slots);

    std::vector<Slot> slots_;  // a power of two of them, at most half used
    size_t count_ = 0;
};

} // namespace host
