#include "host/core/text_pool.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {
constexpr size_t kMinBlockUnits = 1024;
constexpr size_t kBlockUnits = 64 * 1024;
}

char16_t* TextPool::allocate(size_t units) {
    if (blocks_.empty() || block_used_ + units > block_size_) {
        // Blocks grow with the pool (1K units first, at most kBlockUnits), so a small model
        // stays small.
        const size_t size = std::max(std::clamp(total_units_, kMinBlockUnits, kBlockUnits), units);
        blocks_.push_back(std::make_unique<char16_t[]>(size));
        block_size_ = size;
        block_used_ = 0;
        total_units_ += size;
    }
    char16_t* p = blocks_.back().get() + block_used_;
    block_used_ += units;
    return p;
}

const char16_t* TextPool::intern(std::u16string_view text) {
    if (auto it = index_.find(text); it != index_.end()) return it->data();
    char16_t* p = allocate(text.size() + 1);
    std::copy(text.begin(), text.end(), p);
    p[text.size()] = 0;
    index_.insert(std::u16string_view(p, text.size()));
    return p;
}

size_t TextPool::bytes() const {
    return total_units_ * sizeof(char16_t) + index_.bucket_count() * sizeof(void*) +
           index_.size() * (sizeof(std::u16string_view) + 2 * sizeof(void*));
}

} // namespace host
