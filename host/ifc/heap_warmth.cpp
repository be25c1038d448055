#include "host/ifc/heap_warmth.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/rtl/large_pages.h"

namespace host::ifc {

namespace {

// Brings in the whole pages within [begin, end), for writing.
void bring_in_pages(std::uintptr_t begin, std::uintptr_t end) {
    constexpr std::uintptr_t kPage = 4096;
    begin = (begin + kPage - 1) & ~(kPage - 1);
    end &= ~(kPage - 1);
    if (begin < end) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

// Room that holds a whole large page wherever the heap places it.
constexpr size_t kRoom = 2 * kLargePage + 4096;

// The heap maps a block as large as the room on its own (and gives it back when it is freed)
// until the process has freed one such block; from then on it serves blocks up to that size from
// its own pages and keeps twice that much free room before giving any back. The first warmth of a
// process sets the heap so at once, which spares mapping, clearing and giving back such a block
// first; the heap keeps these settings from then on.
void serve_rooms_from_heap() {
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, static_cast<int>(kRoom + HeapWarmth::kBlock));
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * (kRoom + HeapWarmth::kBlock)));
        return true;
    }();
    (void)done;
}

} // namespace

HeapWarmth::HeapWarmth(size_t bytes) {
    if (bytes >= kLargeFrom && start_on_large_page()) return;
    const size_t count = bytes / kBlock;
    if (count == 0) return;
    blocks_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        void* block = std::malloc(kBlock);
        if (!block) break;
        blocks_.push_back(block);
    }
    keep_ = std::malloc(1);
}

bool HeapWarmth::start_on_large_page() {
    if (!large_pages_offered()) return false;
    serve_rooms_from_heap();
    void* room = std::malloc(kRoom);
    if (!room) return false;
    const auto at = reinterpret_cast<std::uintptr_t>(room);
    const std::uintptr_t page = (at + 64 + kLargePage - 1) & ~std::uintptr_t{kLargePage - 1};
    prepare_pages(reinterpret_cast<void*>(page), kLargePage);  // asks for the large page, brings it in
    // The room ends where the page starts now: the rest is the heap's again, its first free room.
    void* spacer = std::realloc(room, page - at);
    spacer_ = spacer ? spacer : room;
    return true;
}

void HeapWarmth::bring_in(size_t bytes) {
    // Blocks the heap placed one after another are brought in by one call.
    std::uintptr_t run_begin = 0, run_end = 0;
    for (void* block : blocks_) {
        if (bytes == 0) break;
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        const size_t part = std::min(bytes, kBlock);
        bytes -= part;
        if (run_end && at >= run_end && at - run_end <= 64) {
            run_end = at + part;
            continue;
        }
        bring_in_pages(run_begin, run_end);
        run_begin = at;
        run_end = at + part;
    }
    bring_in_pages(run_begin, run_end);
    for (void* block : blocks_) std::free(block);
    blocks_.clear();
}

HeapWarmth::~HeapWarmth() {
    for (void* block : blocks_) std::free(block);
    std::free(keep_);
    std::free(spacer_);
}

} // namespace host::ifc
