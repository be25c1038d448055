#pragma once
// Heap memory brought in ahead of a small load's model. The model lives on the heap in many
// small pieces (objects, property lists, texts); the heap grows for them a page at a time, and
// each fresh page costs a fault on first touch, far more under a hypervisor than the work done
// in it. HeapWarmth takes room from the heap before the load allocates anything else (so the
// room is fresh memory at the heap's end, not room the reading freed again), and once the load
// knows how much its model will take, brings that much of it in with one call per run of
// blocks and frees the blocks: the model's allocations then land in pages that are there
// already. A small block taken after them and kept until the warmth ends stops the freed room
// from being handed back to the system before the model uses it.
//
// Only a hint: the load works the same whether the room is reused or not.
#include <cstddef>
#include <vector>

namespace host::ifc {

class HeapWarmth {
public:
    // Takes up to `bytes` of heap for the calling thread's allocations; nothing for 0.
    explicit HeapWarmth(size_t bytes);
    ~HeapWarmth();
    HeapWarmth(const HeapWarmth&) = delete;
    HeapWarmth& operator=(const HeapWarmth&) = delete;

    // Brings in the first `bytes` of the room taken (at most all of it) and frees the room for
    // the allocations to come. Once; later calls do nothing.
    void bring_in(size_t bytes);

    // The blocks the room is taken in: under the size the heap hands out from its own pages
    // (larger ones would be mappings of their own, given back when freed).
    static constexpr size_t kBlock = size_t{96} << 10;

private:
    std::vector<void*> blocks_;
    void* keep_ = nullptr;
};

} // namespace host::ifc
