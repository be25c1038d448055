// A standalone fuzz driver (for compilers without libFuzzer): mutates the reader's seeds at
// random, a given number of inputs, and feeds every mutant to LLVMFuzzerTestOneInput. A number
// rather than a time makes the same inputs on every machine (fuzzing by hand: a large --runs).
//   <program> [--runs N] [--seed N]
#include "fuzz_driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

void fuzz_check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// Values that counts, lengths, kinds and operators are most likely to trip over.
constexpr std::int32_t kInteresting[] = {0, 1, 2, -1, -2, 4, 5, 6, 9, 19, 20, 21, 255, 256, 0x7FFF,
                                         0x8000, 0xFFFF, 0x10000, 0x3FFFFFFF, 0x40000000, 0x7FFFFFFF,
                                         INT32_MIN};

void put_int32(Bytes& b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

void mutate(Bytes& b, std::mt19937_64& rng) {
    auto pick = [&](std::size_t n) { return n ? static_cast<std::size_t>(rng() % n) : 0; };
    const int rounds = 1 + static_cast<int>(rng() % 4);
    for (int r = 0; r < rounds; ++r) {
        switch (rng() % 8) {
        case 0: if (!b.empty()) b[pick(b.size())] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;
        case 1: if (!b.empty()) b[pick(b.size())] = static_cast<std::uint8_t>(rng()); break;
        case 2: put_int32(b, pick(b.size()), kInteresting[pick(std::size(kInteresting))]); break;
        case 3: b.resize(pick(b.size() + 1)); break;
        case 4: b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size() + 1)), static_cast<std::uint8_t>(rng())); break;
        case 5: if (!b.empty()) b.erase(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size()))); break;
        case 6: {  // repeat a slice, as a longer list would
            if (b.size() < 2) break;
            const std::size_t from = pick(b.size()), len = 1 + pick(std::min<std::size_t>(b.size() - from, 64));
            const Bytes slice(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + len));
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size() + 1)), slice.begin(), slice.end());
            break;
        }
        default: {  // aligned int32 fields are where the counts live
            if (b.size() < 4) break;
            put_int32(b, pick(b.size() / 4) * 4, kInteresting[pick(std::size(kInteresting))]);
            break;
        }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    std::size_t max_runs = 100000;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs")) max_runs = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    std::mt19937_64 rng(seed);
    const std::vector<Bytes> seeds = fuzz_seeds();
    for (const Bytes& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());

    std::size_t runs = 0;
    Bytes input;
    while (runs < max_runs) {
        for (int i = 0; i < 256; ++i, ++runs) {
            if (rng() % 4 == 0 || input.empty()) input = seeds[rng() % seeds.size()];
            mutate(input, rng);
            LLVMFuzzerTestOneInput(input.data(), input.size());
        }
    }
    std::printf("%zu inputs, no finding\n", runs);
    return 0;
}
