/*
 * Interns UTF-16 texts into sixteen shards, each an open-addressing hash table whose texts are
 * copied once into bump-allocated blocks that are never freed, so every returned pointer lasts as
 * long as the pool. The 64-bit hash picks the shard by its top kShardBits bits and the starting
 * slot by its low bits. Each slot also keeps the hash's low 32 bits as a tag, so most mismatches
 * fail before comparing characters. intern() takes no lock, while intern_shared() holds the
 * shard's lock. TextCache is a per-thread, direct-mapped memo in front of intern_shared().
 */
#include "host/core/text_pool.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/byte_hash.h"
#include "platform/rtl/large_pages.h"

namespace host {

namespace {

constexpr size_t kMinBlockUnits = 64;
constexpr size_t kBlockUnits = 64 * 1024;
// Must be a power of two: slot indexes are masked with size - 1, and grow() only doubles.
constexpr size_t kFirstSlots = 16;

uint64_t mix(uint64_t h) {
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

// Equal texts hash equal, and the top bits (the shard) and the low bits (the slot) both depend
// on every byte.
uint64_t hash_text(std::u16string_view text) { return mix(hash_bytes(text.data(), text.size() * sizeof(char16_t))); }

} // namespace

struct TextPool::Shard {
    struct Slot {
        // A null text marks an empty slot; entries are never removed, so a probe stops at the
        // first null.
        const char16_t* text = nullptr;
        uint32_t size = 0;
        uint32_t hash = 0;
    };

    std::mutex lock;
    std::vector<std::unique_ptr<char16_t[]>> blocks;
    size_t block_used = 0;
    size_t block_size = 0;
    size_t total_units = 0;
    std::vector<Slot> slots;  // open addressing, at most half full
    size_t count = 0;

    const char16_t* intern(std::u16string_view text, uint64_t hash) {
        if (slots.empty()) slots.resize(kFirstSlots);
        const auto tag = static_cast<uint32_t>(hash);
        size_t mask = slots.size() - 1;
        // Linear probing from hash & mask; it always ends, because the table is kept at most half
        // full.
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& s = slots[i];
            if (!s.text) break;
            if (s.hash == tag && s.size == text.size() && std::equal(text.begin(), text.end(), s.text)) return s.text;
        }
        // One extra unit for the zero terminator.
        char16_t* p = allocate(text.size() + 1);
        std::copy(text.begin(), text.end(), p);
        p[text.size()] = 0;
        // The table grows before inserting: with 16 slots, the ninth text (2 × 9 = 18 > 16) first
        // doubles it to 32, so the mask and start slot are taken again.
        if (2 * (count + 1) > slots.size()) grow();
        mask = slots.size() - 1;
        size_t i = hash & mask;
        while (slots[i].text) i = (i + 1) & mask;
        slots[i] = Slot{p, static_cast<uint32_t>(text.size()), tag};
        ++count;
        return p;
    }

    // Twice the slots; each text goes to where its hash puts it in the larger table.
    void grow() {
        std::vector<Slot> old = prepared_vector<Slot>(slots.size() * 2);
        old.swap(slots);
        const size_t mask = slots.size() - 1;
        for (const Slot& s : old) {
            if (!s.text) continue;
            // The full hash is recomputed from the stored text; the slot's tag is copied
            // unchanged.
            size_t i = hash_text({s.text, s.size}) & mask;
            while (slots[i].text) i = (i + 1) & mask;
            slots[i] = s;
        }
    }

    char16_t* allocate(size_t units) {
        // Block sizes follow the total so far: 64 units (total 0 clamped up), 64, 128, 256,
        // doubling to 64K; a text longer than that gets a block of its own size. The old block's
        // unused tail is abandoned.
        if (blocks.empty() || block_used + units > block_size) {
            // Blocks grow with the shard (a small model stays small), up to kBlockUnits.
            const size_t size = std::max(std::clamp(total_units, kMinBlockUnits, kBlockUnits), units);
            // The units are left uninitialised; intern writes every unit it takes.
            blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(size));
            block_size = size;
            block_used = 0;
            total_units += size;
        }
        char16_t* p = blocks.back().get() + block_used;
        block_used += units;
        return p;
    }
};

TextPool::TextPool() : shards_(std::make_unique<Shard[]>(size_t{1} << kShardBits)) {}
TextPool::~TextPool() = default;

// The top bits pick the shard, so the slot index, from the low bits, stays spread within each
// shard.
TextPool::Shard& TextPool::shard_of(uint64_t hash) const { return shards_[hash >> (64 - kShardBits)]; }

const char16_t* TextPool::intern(std::u16string_view text) {
    const uint64_t hash = hash_text(text);
    return shard_of(hash).intern(text, hash);
}

uint64_t TextPool::hash(std::u16string_view text) { return hash_text(text); }

const char16_t* TextPool::intern_shared(std::u16string_view text, uint64_t hash) {
    Shard& shard = shard_of(hash);
    std::lock_guard<std::mutex> hold(shard.lock);
    return shard.intern(text, hash);
}

const char16_t* TextCache::intern(std::u16string_view text) {
    const uint64_t hash = TextPool::hash(text);
    // The entry index comes from bits 20 to 31 of the hash (4096 entries).
    Entry& e = entries_[(hash >> 20) & (kEntries - 1)];
    const auto tag = static_cast<uint32_t>(hash);
    if (e.text && e.tag == tag && e.size == text.size() && std::equal(text.begin(), text.end(), e.text)) return e.text;
    // A miss overwrites the entry, so two texts sharing an index displace each other on every
    // call.
    e = Entry{pool_.intern_shared(text, hash), static_cast<uint32_t>(text.size()), tag};
    return e.text;
}

// Reads every shard without taking its lock. The count includes the unused tails of blocks.
size_t TextPool::bytes() const {
    size_t bytes = 0;
    for (size_t i = 0; i < (size_t{1} << kShardBits); ++i)
        bytes += shards_[i].total_units * sizeof(char16_t) + shards_[i].slots.size() * sizeof(Shard::Slot);
    return bytes;
}

size_t TextPool::size() const {
    size_t n = 0;
    for (size_t i = 0; i < (size_t{1} << kShardBits); ++i) n += shards_[i].count;
    return n;
}

} // namespace host
