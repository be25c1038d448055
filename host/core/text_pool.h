#pragma once
// Interned, zero-terminated UTF-16 texts whose pointers stay valid for the pool's lifetime.
// Equal texts are stored once, which keeps repetitive model data (property names, values) small.
// The pool is split into shards by the text's hash, each with its own storage, table and lock,
// so that several threads building one model can intern at once (intern_shared).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace host {

class TextPool {
public:
    TextPool();
    ~TextPool();
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    // The stored copy of `text` (zero-terminated); equal texts give the same pointer.
    // One thread at a time.
    const char16_t* intern(std::u16string_view text);
    // The same, safe to call from several threads at once (but not beside intern()).
    const char16_t* intern_shared(std::u16string_view text) { return intern_shared(text, hash(text)); }
    const char16_t* intern_shared(std::u16string_view text, uint64_t hash);
    static uint64_t hash(std::u16string_view text);
    // Bytes held by the pool's blocks and tables (for memory figures).
    size_t bytes() const;
    size_t size() const;

private:
    struct Shard;
    static constexpr unsigned kShardBits = 4;

    Shard& shard_of(uint64_t hash) const;

    std::unique_ptr<Shard[]> shards_;
};

// One thread's memo of the texts it interned through intern_shared(): repeated texts (property
// names, common values) are answered without taking a shard's lock.
class TextCache {
public:
    explicit TextCache(TextPool& pool) : pool_(pool), entries_(kEntries) {}
    const char16_t* intern(std::u16string_view text);

private:
    static constexpr size_t kEntries = 4096;
    struct Entry {
        const char16_t* text = nullptr;
        uint32_t size = 0;
        uint32_t tag = 0;
    };
    TextPool& pool_;
    std::vector<Entry> entries_;
};

} // namespace host
