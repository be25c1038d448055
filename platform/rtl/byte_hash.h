#pragma once
// A fast hash of a short run of bytes (a name, a text, a record), eight at a time: equal bytes
// hash equal, and every bit of the result depends on every byte. For tables of texts a program
// reads, not for keys chosen to collide.
#include <cstddef>
#include <cstdint>
#include <cstring>

inline uint64_t hash_bytes(const void* data, std::size_t n, uint64_t seed = 0) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = (seed + 1) * 0x9E3779B97F4A7C15ull ^ n;
    for (; n >= 8; n -= 8, p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    uint64_t tail = 0;
    if (n) std::memcpy(&tail, p, n);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 32);
}
