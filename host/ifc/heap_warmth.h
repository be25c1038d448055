#pragma once
// Heap memory brought in ahead of a small load. The model a load builds lives on the heap in
// many small pieces (objects, property lists, texts); the heap grows for them a page at a time,
// and each fresh page costs a fault on first touch, far more under a hypervisor than the work
// done in it. HeapWarmth takes the room the load is expected to need from the heap in a few
// blocks, brings all their pages in with one call per run of blocks, and frees the blocks
// again: the load's own allocations then land in pages that are there already. A small block
// taken after them and kept until the warmth ends stops the freed room from being handed back
// to the system before the load uses it.
//
// Only a hint: the load works the same whether the room is reused or not.
#include <cstddef>

namespace host::ifc {

class HeapWarmth {
public:
    // Brings in about `bytes` of heap for the calling thread's allocations; nothing for 0.
    explicit HeapWarmth(size_t bytes);
    ~HeapWarmth();
    HeapWarmth(const HeapWarmth&) = delete;
    HeapWarmth& operator=(const HeapWarmth&) = delete;

    // The blocks the room is taken in: under the size the heap hands out from its own pages
    // (larger ones would be mappings of their own, given back when freed).
    static constexpr size_t kBlock = size_t{32} << 10;

private:
    void* keep_ = nullptr;
};

} // namespace host::ifc
