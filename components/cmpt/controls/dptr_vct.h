#pragma once
// Dptr_vct: the library's growable array of pointers. It never owns its items: clearing or
// destroying it frees the array only.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "components/cmpt/controls/out_of_memory.h"

// qsort-style comparator: two pointers to elements of the array.
using Dptr_compare = int (*)(const void*, const void*);

template <typename T>
class Dptr_vct {
public:
    T* items = nullptr;
    unsigned count = 0;
    unsigned capacity = 0;
    int grow_step = 1;
    int spare = 0;                      // kept for layout; nothing reads it
    Dptr_compare compare = nullptr;     // the last comparator given to sort

    explicit Dptr_vct(int step = 1) { init(step); }
    ~Dptr_vct() { clear(); }
    Dptr_vct(const Dptr_vct&) = delete;
    Dptr_vct& operator=(const Dptr_vct&) = delete;

    // Empty vector without array; a grow step of 0 counts as 1. Does not free an existing array.
    void init(int step) {
        items = nullptr;
        count = capacity = 0;
        grow_step = step == 0 ? 1 : step;
        spare = 0;
    }

    // Appends the item (the capacity goes 1, 3, 9, 27 ... with grow step 1) and returns the new count.
    unsigned add(T item) {
        if (count >= capacity) grow(count == 0 ? static_cast<unsigned>(grow_step) : 2 * count);
        items[count] = item;
        return ++count;
    }

    // Adds `by` slots, zero-filled. Throws std::bad_alloc when the memory is not there.
    void grow(unsigned by) {
        if (by > std::numeric_limits<unsigned>::max() - capacity) fatalOutOfMemory();
        unsigned new_capacity = capacity + by;
        if (new_capacity == 0) return;
        void* block = std::realloc(static_cast<void*>(items), sizeof(T) * static_cast<size_t>(new_capacity));
        if (!block) fatalOutOfMemory();
        items = static_cast<T*>(block);
        std::memset(static_cast<void*>(items + capacity), 0, sizeof(T) * static_cast<size_t>(by));
        capacity = new_capacity;
    }

    // Sorts whole elements with qsort (not stable).
    void sort(Dptr_compare cmp) {
        compare = cmp;
        if (cmp && count > 1) std::qsort(static_cast<void*>(items), count, sizeof(T), cmp);
    }

    void clear() {
        std::free(static_cast<void*>(items));
        items = nullptr;
        count = capacity = 0;
        spare = 0;
    }

    T& operator[](unsigned i) { return items[i]; }
    const T& operator[](unsigned i) const { return items[i]; }
};
