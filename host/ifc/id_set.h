#pragma once
// A set of instance numbers, for keeping the first of every number of a list: open addressing
// in a table twice the size of what it holds, so a list that names a few instances many times
// costs a look-up an item and no more memory than the few.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace host::ifc {

class IdSet {
public:
    // Empties the set (a large table is given back).
    void clear() {
        if (slots_.size() > kSmall) slots_ = {};
        else std::fill(slots_.begin(), slots_.end(), kFree);
        count_ = 0;
    }
    // Adds `id`; false when it was there.
    bool insert(uint64_t id) {
        if (2 * (count_ + 1) > slots_.size()) grow();
        for (size_t i = slot(id);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i] == id) return false;
            if (slots_[i] == kFree) {
                slots_[i] = id;
                ++count_;
                return true;
            }
        }
    }

private:
    static constexpr uint64_t kFree = ~uint64_t{0};  // no instance has this number (they stay below 2^60)
    static constexpr size_t kSmall = 1024;

    size_t slot(uint64_t id) const {
        return static_cast<size_t>((id * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
    }
    void grow() {
        std::vector<uint64_t> old(std::max<size_t>(32, 2 * slots_.size()), kFree);
        old.swap(slots_);
        count_ = 0;
        for (uint64_t id : old)
            if (id != kFree) insert(id);
    }

    std::vector<uint64_t> slots_;
    size_t count_ = 0;
};

// Keeps the first of every id, in order: short lists by comparison, long ones through `seen`.
inline void remove_repeats(std::vector<uint64_t>& ids, IdSet& seen) {
    auto kept = ids.begin();
    if (ids.size() <= 16) {
        for (auto it = ids.begin(); it != ids.end(); ++it)
            if (std::find(ids.begin(), kept, *it) == kept) *kept++ = *it;
    } else {
        seen.clear();
        for (auto it = ids.begin(); it != ids.end(); ++it)
            if (seen.insert(*it)) *kept++ = *it;
    }
    ids.erase(kept, ids.end());
}

} // namespace host::ifc
