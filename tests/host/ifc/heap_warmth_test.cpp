#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "host/ifc/heap_warmth.h"
#include "platform/rtl/large_pages.h"

namespace {

using host::ifc::HeapWarmth;

// Room taken ahead of a model, none, in blocks and with a large page: what is allocated while
// the warmth stands, after its room is brought in and after it ends keeps its values (the
// sanitized build checks that the warmth frees what it took, once).
TEST(host_ifc_HeapWarmth, AllocationsKeepTheirValues) {
    for (const size_t bytes : {size_t{0}, size_t{200} << 10, size_t{1} << 20}) {
        std::vector<std::unique_ptr<uint32_t[]>> pieces;
        std::vector<size_t> sizes;
        auto allocate = [&](size_t count) {
            for (size_t i = 0; i < count; ++i) {
                const size_t n = 1 + (i * 7) % 300;
                pieces.push_back(std::make_unique<uint32_t[]>(n));
                for (size_t k = 0; k < n; ++k) pieces.back()[k] = static_cast<uint32_t>(pieces.size() * 1000 + k);
                sizes.push_back(n);
            }
        };
        {
            HeapWarmth warmth(bytes);
            EXPECT_EQ(warmth.on_large_page(), bytes >= HeapWarmth::kLargeFrom && large_pages_offered()) << bytes;
            allocate(2000);
            warmth.bring_in(bytes / 2);
            allocate(2000);
        }
        allocate(2000);
        for (size_t p = 0; p < pieces.size(); ++p)
            for (size_t k = 0; k < sizes[p]; ++k) ASSERT_EQ(pieces[p][k], (p + 1) * 1000 + k) << bytes;
    }
}

} // namespace
