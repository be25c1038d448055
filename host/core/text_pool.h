#pragma once
// Interned, zero-terminated UTF-16 texts whose pointers stay valid for the pool's lifetime.
// Equal texts are stored once, which keeps repetitive model data (property names, values) small.
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace host {

class TextPool {
public:
    TextPool() = default;
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    // The stored copy of `text` (zero-terminated); equal texts give the same pointer.
    const char16_t* intern(std::u16string_view text);
    // Bytes held by the pool's blocks and index (for memory figures).
    size_t bytes() const;
    size_t size() const { return index_.size(); }

private:
    char16_t* allocate(size_t units);

    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    size_t block_used_ = 0;
    size_t block_size_ = 0;
    size_t total_units_ = 0;
    std::unordered_set<std::u16string_view> index_;
};

} // namespace host
