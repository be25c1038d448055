#include "host/ifc/heap_warmth.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace host::ifc {

namespace {

// Brings in the whole pages within [begin, end), for writing.
void bring_in_pages(std::uintptr_t begin, std::uintptr_t end) {
    constexpr std::uintptr_t kPage = 4096;
    begin = (begin + kPage - 1) & ~(kPage - 1);
    end &= ~(kPage - 1);
    if (begin < end) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

} // namespace

HeapWarmth::HeapWarmth(size_t bytes) {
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
}

} // namespace host::ifc
