#pragma once
// Room for the working arrays of one small load, taken from a single reservation of large pages
// sized from the file. Each array of its own would take (and clear) a large page of its own, or
// grow through the heap a 4 KB page fault at a time; here they lie side by side, so the whole
// load touches a few large pages. Room is handed out from the front and never handed out again
// (so it is always fresh, zeroed memory); the reservation is given back whole when the arena
// goes. An array that finds the arena full takes memory of its own as usual.
//
// The arena is offered to the MappedArrays that a thread starts while a Scope of it stands on
// that thread; an array that took room from it keeps growing there from any thread.
#include <cstddef>
#include <mutex>

namespace host::ifc {

class LoadArena {
public:
    // Reserves `bytes` (rounded up to whole large pages); an arena without room when the system
    // has none to give.
    explicit LoadArena(size_t bytes);
    ~LoadArena();
    LoadArena(const LoadArena&) = delete;
    LoadArena& operator=(const LoadArena&) = delete;

    // Zeroed room for `bytes`; null when the arena cannot hold them.
    void* take(size_t bytes);
    // Grows the room at `data` from `bytes` to `wanted` where it lies, when it is the room
    // handed out last and the arena holds the rest; false otherwise.
    bool extend(void* data, size_t bytes, size_t wanted);
    bool owns(const void* data) const {
        return data >= block_ && static_cast<const char*>(data) < static_cast<const char*>(block_) + size_;
    }

    // Offers the arena to the arrays this thread starts until the scope ends.
    class Scope {
    public:
        explicit Scope(LoadArena* arena) : before_(current_) { current_ = arena; }
        ~Scope() { current_ = before_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadArena* before_;
    };
    // The arena offered to this thread's new arrays; null when none.
    static LoadArena* current() { return current_; }

private:
    static size_t rounded(size_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; }
    static constexpr size_t kAlign = 64;
    static thread_local LoadArena* current_;

    std::mutex lock_;
    void* block_ = nullptr;
    size_t size_ = 0;
    size_t used_ = 0;
};

} // namespace host::ifc
