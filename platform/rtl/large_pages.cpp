#include "platform/rtl/large_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// A range smaller than this holds at most one whole large page: not worth a system call.
constexpr std::size_t kWorthAsking = 2 * kLargePage;

// Gives `advice` for the whole pages of `page` bytes within [data, data + bytes).
void advise_whole_pages(const void* data, std::size_t bytes, std::uintptr_t page, int advice) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1), last = (begin + bytes) & ~(page - 1);
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, advice);
}

}  // namespace

void prefer_large_pages(const void* data, std::size_t bytes) {
    if (!data || bytes < kWorthAsking) return;
    advise_whole_pages(data, bytes, kLargePage, MADV_HUGEPAGE);
}

void prepare_pages(const void* data, std::size_t bytes) {
    advise_whole_pages(data, bytes, kLargePage, MADV_HUGEPAGE);
    // The pages wholly within the range (the first and last may hold other data as well).
    advise_whole_pages(data, bytes, 4096, MADV_POPULATE_WRITE);
    // Mapped for the system is not yet mapped for this program's accesses everywhere (a virtual
    // machine may map each page again on its first touch): every page is read once.
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    unsigned char sum = 0;
    for (std::uintptr_t page = (begin + 4095) & ~std::uintptr_t{4095}; page + 4096 <= begin + bytes; page += 4096)
        sum = static_cast<unsigned char>(sum + *reinterpret_cast<const volatile unsigned char*>(page));
    (void)sum;
}

bool large_pages_offered() {
    static const bool offered = [] {
        std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
        if (!f) return false;
        char line[128] = {};
        const bool read = std::fgets(line, sizeof line, f) != nullptr;
        std::fclose(f);
        return read && (std::strstr(line, "[always]") || std::strstr(line, "[madvise]"));
    }();
    return offered;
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
