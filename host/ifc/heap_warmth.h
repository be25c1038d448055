#pragma once
// Heap memory brought in ahead of a small load's model. The model lives on the heap in many
// small pieces (objects, property lists, texts); the heap grows for them a page at a time, and
// each fresh page costs a fault on first touch, far more under a hypervisor than the work done
// in it (a page brought in ahead still costs the hypervisor's own mapping on its first touch).
//
// For a model of some size, HeapWarmth puts the heap's next allocations on a large page: it takes
// room from the heap with a whole large page inside it, asks for that page and brings it in (one
// fault for 2 MB), then gives the room back from the page's start on, so that the heap hands out
// the model's allocations from there. The part of the room before the page stays taken (never
// touched) until the warmth ends, so the model does not start below the page.
//
// For a smaller model (or where the system offers no large pages), it takes room from the heap
// before the load allocates anything else (so the room is fresh memory at the heap's end, not
// room the reading freed again), and once the load knows how much its model will take, brings
// that much of it in with one call per run of blocks and frees the blocks: the model's
// allocations then land in pages that are there already. A small block taken after them and kept
// until the warmth ends stops the freed room from being handed back to the system before the
// model uses it.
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
    // the allocations to come. Once; later calls do nothing (nor do they after a large page).
    void bring_in(size_t bytes);

    // The blocks the room is taken in: under the size the heap hands out from its own pages
    // (larger ones would be mappings of their own, given back when freed).
    static constexpr size_t kBlock = size_t{96} << 10;
    // From this many bytes on the model's heap starts on a large page (fewer would cost fewer
    // page faults than the clearing of a large page).
    static constexpr size_t kLargeFrom = size_t{256} << 10;

    // Whether the heap's next allocations were put on a large page.
    bool on_large_page() const { return spacer_ != nullptr; }

private:
    bool start_on_large_page();

    std::vector<void*> blocks_;
    void* keep_ = nullptr;
    void* spacer_ = nullptr;  // the room before the large page
};

} // namespace host::ifc
