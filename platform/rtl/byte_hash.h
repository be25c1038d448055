#pragma once
// A fast hash of a short run of bytes (a name, a text, a record), eight at a time: equal bytes
// hash equal, and every bit of the result depends on every byte. For tables of texts a program
// reads, not for keys chosen to collide.
#include <cstddef>
#include <cstdint>
#include <cstring>

// The `n` (at most eight) bytes at `p` as one word, the first in the lowest byte, gathered byte by
// byte: bytes copied into a word are read back whole right after they were written, which stalls
// the processor.
inline uint64_t gather_bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    uint64_t w = 0;
    for (std::size_t i = 0; i < n; ++i) w |= uint64_t{b[i]} << (8 * i);
    return w;
}

inline uint64_t hash_bytes(const void* data, std::size_t n, uint64_t seed = 0) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = (seed + 1) * 0x9E3779B97F4A7C15ull ^ n;
    for (; n >= 8; n -= 8, p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    h = (h ^ gather_bytes(p, n)) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 32);
}
