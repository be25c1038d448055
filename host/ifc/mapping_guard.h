#pragma once
// Keeps a read-only file mapping from killing the process when the file shrinks underneath it.
// Touching a mapped page past the file's new end raises SIGBUS; while a mapping is guarded, that
// fault is answered by putting a page of zeros in place of the lost one and marking the mapping
// damaged, and the reader goes on over zeros (every read of the text is bounds-checked, so it ends
// in a parse error or a short model, which the caller discards once it sees the mark).
// Faults anywhere else go to the handler that was there before.
#include <cstddef>

namespace host::ifc {

class MappingGuard {
public:
    MappingGuard() = default;
    MappingGuard(const MappingGuard&) = delete;
    MappingGuard& operator=(const MappingGuard&) = delete;
    ~MappingGuard() { release(); }

    // Guards [begin, begin + size); false when every slot is taken (the caller then copies instead).
    bool guard(const void* begin, size_t size);
    void release();
    // Whether a page of the range was lost since guard().
    bool damaged() const;

private:
    int slot_ = -1;
};

} // namespace host::ifc
