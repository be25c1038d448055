#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/ifc/load_arena.h"
#include "host/ifc/mapped_array.h"

namespace {

using host::ifc::LoadArena;
using host::ifc::MappedArray;

// Arrays grown in turn in one arena (each growth but the last array's moves it, until they pass
// a huge page and move out to room of their own), in an arena that fills up on the way, and an
// array that takes its room before the arena is offered: every value stays, and zeroed room
// reads as zeros even where another array's values lay next to it.
TEST(host_ifc_LoadArena, ArraysKeepTheirValuesInAndOutOfTheArena) {
    for (const size_t arena_bytes : {size_t{64} << 20, size_t{0}, size_t{2} << 20}) {
        MappedArray<uint64_t> before;
        before.push_back(7);
        LoadArena arena(arena_bytes);
        const LoadArena::Scope scope(&arena);
        std::vector<MappedArray<uint64_t>> arrays(3);
        constexpr uint64_t kCount = 300000;  // 2.4 MB an array
        for (uint64_t i = 0; i < kCount; ++i)
            for (size_t a = 0; a < arrays.size(); ++a) arrays[a].push_back(i * 3 + a);
        for (uint64_t i = 0; i < 1000; ++i) before.push_back(i);
        MappedArray<uint32_t> zeros;
        zeros.assign_zero(kCount);
        for (size_t a = 0; a < arrays.size(); ++a) {
            ASSERT_EQ(arrays[a].size(), kCount);
            for (uint64_t i = 0; i < kCount; ++i) ASSERT_EQ(arrays[a][i], i * 3 + a) << arena_bytes;
        }
        for (uint64_t i = 0; i < kCount; ++i) ASSERT_EQ(zeros[i], 0u);
        ASSERT_EQ(before.size(), 1001u);
        EXPECT_EQ(before[0], 7u);
        EXPECT_EQ(before[1000], 999u);
        EXPECT_FALSE(arena.owns(before.begin()));
    }
}

} // namespace
