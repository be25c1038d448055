#pragma once
// A growable array of plain values: on the heap while small, then in a memory mapping of its
// own, whole huge pages backed by huge pages where the system allows, so the indexes of a model
// file cost a few page faults instead of one per 4 KB (a fault costs far more than clearing the
// page, under a hypervisor most of all) and growing never copies (the kernel extends or moves
// the mapping). During a small load, arrays take their room from the load's arena instead
// (LoadArena), side by side in a few huge pages.
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "host/ifc/load_arena.h"

namespace host::ifc {

template <class T> class MappedArray {
    static_assert(std::is_trivially_copyable_v<T>);
    static constexpr size_t kFirst = size_t{4} << 10;      // a small file's index stays small
    static constexpr size_t kMapFrom = size_t{64} << 10;
    static constexpr size_t kHugePage = size_t{2} << 20;

public:
    MappedArray() = default;
    MappedArray(const MappedArray&) = delete;
    MappedArray& operator=(const MappedArray&) = delete;
    MappedArray(MappedArray&& other) noexcept { swap(other); }
    MappedArray& operator=(MappedArray&& other) noexcept {
        MappedArray(std::move(other)).swap(*this);
        return *this;
    }
    ~MappedArray() { release(); }

    void swap(MappedArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(used_, other.used_);
        std::swap(bytes_, other.bytes_);
        std::swap(arena_, other.arena_);
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity_bytes() const { return bytes_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

    void push_back(const T& value) {
        if ((size_ + 1) * sizeof(T) > bytes_) grow((size_ + 1) * sizeof(T));
        // copied whole (an assignment of a value with bit-fields reads the new place first)
        std::memcpy(static_cast<void*>(data_ + size_++), &value, sizeof(T));
        used_ = std::max(used_, size_);
    }

    // Appends a value-initialised value and answers it, for its fields to be set where it lies
    // (a value built apart and copied whole is read back while its fields are still being
    // written, which costs the processor a stall each time).
    T& emplace_back() {
        if ((size_ + 1) * sizeof(T) > bytes_) grow((size_ + 1) * sizeof(T));
        T* value = ::new (static_cast<void*>(data_ + size_++)) T();
        used_ = std::max(used_, size_);
        return *value;
    }

    void append(const T* values, size_t n) {
        if ((size_ + n) * sizeof(T) > bytes_) grow((size_ + n) * sizeof(T));
        if (n) std::memcpy(static_cast<void*>(data_ + size_), values, n * sizeof(T));
        size_ += n;
        used_ = std::max(used_, size_);
    }

    // Sets the size to n, every value zero. Only what was in use before is cleared: beyond it
    // lies memory never touched, still the zero memory the kernel gave.
    void assign_zero(size_t n) {
        if (n * sizeof(T) > bytes_) grow(n * sizeof(T), true);
        if (const size_t used = std::min(n, used_)) std::memset(static_cast<void*>(data_), 0, used * sizeof(T));
        size_ = n;
        used_ = std::max(used_, n);
    }

    // Makes room for n values in all, so that pushing up to n grows nothing (room that is never
    // written costs no memory).
    void reserve(size_t n) {
        if (n * sizeof(T) > bytes_) grow(n * sizeof(T), true);
    }

    // Drops the values from n on.
    void truncate(size_t n) { size_ = std::min(size_, n); }

    void clear() { MappedArray().swap(*this); }

private:
    // Small arrays live on the heap (zeroed, so that untouched values read as zero there too);
    // from kMapFrom on, in a mapping of their own of whole huge pages.
    // Growing value by value doubles the room; a size set at once gets just what it needs.
    void grow(size_t needed, bool exact = false) {
        size_t bytes = bytes_ ? bytes_ : kFirst;
        while (bytes < needed) bytes *= 2;
        if (exact) bytes = std::max<size_t>((needed + 4095) / 4096 * 4096, bytes_);
        if (LoadArena* arena = data_ ? arena_ : LoadArena::current(); arena && grow_in(*arena, exact ? needed : bytes))
            return;
        if (bytes >= kMapFrom) bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* p = nullptr;
        if (bytes < kMapFrom) {
            p = std::calloc(bytes, 1);
            if (!p) throw std::bad_alloc();
            if (data_) std::memcpy(p, data_, bytes_);
            if (!arena_) std::free(data_);
            arena_ = nullptr;
        } else {
            p = bytes_ >= kMapFrom && !arena_ ? ::mremap(data_, bytes_, bytes, MREMAP_MAYMOVE)
                                   : ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            ::madvise(p, bytes, MADV_HUGEPAGE);
            if (arena_) {  // out of the full arena
                std::memcpy(p, data_, bytes_);
                arena_ = nullptr;
            } else if (bytes_ && bytes_ < kMapFrom) {  // from the heap into the mapping
                std::memcpy(p, data_, bytes_);
                std::free(data_);
            }
        }
        data_ = static_cast<T*>(p);
        bytes_ = bytes;
    }

    // Room for `bytes` in the arena (the values' room is the arena's, or there are none yet):
    // where the values lie when theirs is its last room, else new room there with the values
    // copied (the old room stays unused). False when it is full, and for values that would
    // move there once they fill a huge page: they move to a mapping of their own, which grows
    // without copies and leaves no used room behind.
    bool grow_in(LoadArena& arena, size_t bytes) {
        if (data_ && arena.extend(data_, bytes_, bytes)) {
            bytes_ = bytes;
            return true;
        }
        if (data_ && bytes >= kHugePage) return false;
        void* p = arena.take(bytes);
        if (!p) return false;
        if (data_) std::memcpy(p, data_, bytes_);
        data_ = static_cast<T*>(p);
        bytes_ = bytes;
        arena_ = &arena;
        return true;
    }

    void release() {
        if (!arena_) {  // the arena's room goes with the arena
            if (bytes_ >= kMapFrom) ::munmap(data_, bytes_);
            else std::free(data_);
        }
        data_ = nullptr;
        bytes_ = 0;
        arena_ = nullptr;
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t used_ = 0;  // the most values ever in use
    size_t bytes_ = 0;
    LoadArena* arena_ = nullptr;  // the arena the room came from; null for room of its own
};

} // namespace host::ifc
