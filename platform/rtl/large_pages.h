#pragma once
// Room for large buffers filled at once (a model being read; a run over every object: records,
// id lists, result rows): tens or hundreds of megabytes at a million objects. Fresh memory is
// mapped and cleared by the system page by page on first touch, and at 4 KB a page that costs a
// first run several times its repeat; these buffers ask for 2 MB pages where the system offers
// them, so the first touch is hundreds of times fewer faults. Where it does not, they are plain
// memory.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

// Asks for large pages in the part of [data, data + bytes) that no page of them has been touched
// in yet; a hint (nothing happens for small ranges or where the system has none).
void prefer_large_pages(const void* data, std::size_t bytes);

// Asks for large pages in the whole large pages within [data, data + bytes) and brings in every
// page of the range at once (one call instead of a fault for every 4 KB), for a range the caller
// is about to write. Call it before the memory is written.
void prepare_pages(const void* data, std::size_t bytes);

// A new vector of `count` value-initialised elements whose pages are brought in at once (see
// prepare_pages): for a table about to be filled.
template <class T>
std::vector<T> prepared_vector(std::size_t count) {
    std::vector<T> v;
    v.reserve(count);
    prepare_pages(v.data(), count * sizeof(T));
    v.resize(count);
    return v;
}

// Makes room for `count` elements in `buffer`, asking large pages for a new room. The elements
// are kept only when the room is large enough already (a new room starts empty).
template <class T, class A>
void reserve_large(std::vector<T, A>& buffer, std::size_t count) {
    if (buffer.capacity() >= count) return;
    std::vector<T, A>().swap(buffer);
    buffer.reserve(count);
    prefer_large_pages(buffer.data(), buffer.capacity() * sizeof(T));
}

// Room for `count` elements in `buffer` (see reserve_large), its pages brought in at once (see
// prepare_pages): for a list that a later run fills and that should not meet fresh memory then.
template <class T, class A>
void prepare_room(std::vector<T, A>& buffer, std::size_t count) {
    reserve_large(buffer, count);
    prepare_pages(buffer.data(), count * sizeof(T));
}

// The size of a large page.
inline constexpr std::size_t kLargePage = std::size_t{2} << 20;

// Whether the system gives large pages to memory that asks for them (it may give none at all).
bool large_pages_offered();

// A block of `bytes` (a whole number of large pages) aligned on a large page, untouched; null
// when the system has no room. Given back with free_large_block.
void* take_large_block(std::size_t bytes);
void free_large_block(void* block, std::size_t bytes) noexcept;
// Tells the system that a block's contents are no longer needed: it may take the pages back when
// it runs short (they then read as zeros), and until then a new use of the block finds them
// mapped, with no fault and no clearing. The block stays its owner's.
void rest_large_block(void* block, std::size_t bytes) noexcept;

// An allocator whose rooms of a megabyte or more are whole large pages of their own (smaller
// ones come from the heap): a buffer that keeps its room between runs pays its first touch in
// large pages from its first byte.
template <class T>
struct large_page_allocator {
    using value_type = T;

    large_page_allocator() = default;
    template <class U>
    large_page_allocator(const large_page_allocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (!in_large_pages(n)) return std::allocator<T>().allocate(n);
        void* block = take_large_block(block_bytes(n));
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (in_large_pages(n)) free_large_block(p, block_bytes(n));
        else std::allocator<T>().deallocate(p, n);
    }
    friend bool operator==(const large_page_allocator&, const large_page_allocator&) { return true; }

private:
    static bool in_large_pages(std::size_t n) { return n >= (kLargePage / 2) / sizeof(T); }
    static std::size_t block_bytes(std::size_t n) { return (n * sizeof(T) + kLargePage - 1) / kLargePage * kLargePage; }
};
