/*
 * Reserves whole large pages once and hands out room from the front, rounded to 64 bytes, under a
 * lock. Only the room handed out last can grow in place.
 */
#include "host/ifc/load_arena.h"

#include "platform/rtl/large_pages.h"

namespace host::ifc {

thread_local LoadArena* LoadArena::current_ = nullptr;

LoadArena::LoadArena(size_t bytes) {
    const size_t size = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    block_ = size ? take_large_block(size) : nullptr;
    // A failed reservation leaves the size at 0, so every take returns null.
    size_ = block_ ? size : 0;
}

LoadArena::~LoadArena() { free_large_block(block_, size_); }

void* LoadArena::take(size_t bytes) {
    const size_t need = rounded(bytes);
    std::lock_guard<std::mutex> hold(lock_);
    if (need > size_ - used_) return nullptr;
    void* p = static_cast<char*>(block_) + used_;
    used_ += need;
    return p;
}

bool LoadArena::extend(void* data, size_t bytes, size_t wanted) {
    std::lock_guard<std::mutex> hold(lock_);
    const size_t start = static_cast<size_t>(static_cast<char*>(data) - static_cast<char*>(block_));
    // Grows only when `data`'s rounded end is exactly the used mark.
    if (start + rounded(bytes) != used_ || rounded(wanted) > size_ - start) return false;
    used_ = start + rounded(wanted);
    return true;
}

} // namespace host::ifc
