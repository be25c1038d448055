#pragma once
// Room for the large buffers of a run over every object (records, id lists, result rows): tens
// or hundreds of megabytes at a million objects. Fresh memory is mapped and cleared by the system
// page by page on first touch, and at 4 KB a page that costs a first run several times its
// repeat; these buffers ask for 2 MB pages where the system offers them, so the first touch is
// hundreds of times fewer faults. Where it does not, they are plain memory.
#include <cstddef>
#include <vector>

// Asks for large pages in the part of [data, data + bytes) that no page of them has been touched
// in yet; a hint (nothing happens for small ranges or where the system has none).
void prefer_large_pages(const void* data, std::size_t bytes);

// Makes room for `count` elements in `buffer`, asking large pages for a new room. The elements
// are kept only when the room is large enough already (a new room starts empty).
template <class T, class A>
void reserve_large(std::vector<T, A>& buffer, std::size_t count) {
    if (buffer.capacity() >= count) return;
    std::vector<T, A>().swap(buffer);
    buffer.reserve(count);
    prefer_large_pages(buffer.data(), buffer.capacity() * sizeof(T));
}

// A block of `bytes` (a whole number of large pages: see large_block_size) aligned on a large
// page, untouched; null when the system has no room. Given back with free_large_block.
void* take_large_block(std::size_t bytes);
void free_large_block(void* block, std::size_t bytes) noexcept;
// The size of a large page (the unit of take_large_block).
inline constexpr std::size_t kLargePage = std::size_t{2} << 20;
