#include "platform/rtl/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

// A range smaller than this holds at most one whole large page: not worth a system call.
constexpr std::size_t kWorthAsking = 2 * kLargePage;

}  // namespace

void prefer_large_pages(const void* data, std::size_t bytes) {
    if (!data || bytes < kWorthAsking) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void prepare_pages(const void* data, std::size_t bytes) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    // The pages wholly within the range (the first and last may hold other data as well).
    constexpr std::uintptr_t kPage = 4096;
    const std::uintptr_t from = (begin + kPage - 1) & ~(kPage - 1), to = (begin + bytes) & ~(kPage - 1);
    if (from < to) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

void* take_large_block(std::size_t bytes) {
    // Mapped with a large page to spare, then the unaligned ends given back.
    void* mapped = mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (begin + kLargePage - 1) & ~(kLargePage - 1);
    if (aligned > begin) munmap(mapped, aligned - begin);
    const std::uintptr_t end = begin + bytes + kLargePage;
    if (end > aligned + bytes) munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void free_large_block(void* block, std::size_t bytes) noexcept {
    if (block) munmap(block, bytes);
}

void rest_large_block(void* block, std::size_t bytes) noexcept {
    if (block) madvise(block, bytes, MADV_FREE);
}
