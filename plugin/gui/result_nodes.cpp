#include "plugin/gui/result_nodes.h"

#include <new>

namespace {

// The storage of the object rows: blocks of rows chained through their first slot, a list of the
// free rows, the count of the rows in use. Only the user-interface thread makes and deletes rows.
// Nothing here has a destructor, so rows deleted late in the process's exit still find it.
union row_slot {
    row_slot* next;  // the next free row, or in a block's first slot the next block
    alignas(ObjNode) unsigned char bytes[sizeof(ObjNode)];
};

struct row_store {
    static constexpr std::size_t kBlockRows = 4096;
    row_slot* blocks = nullptr;
    row_slot* free_list = nullptr;
    std::size_t used = 0;

    void* take() {
        if (!free_list) {
            auto* block = new row_slot[kBlockRows + 1];
            block[0].next = blocks;
            blocks = block;
            for (std::size_t i = kBlockRows; i > 0; --i) {
                block[i].next = free_list;
                free_list = &block[i];
            }
        }
        row_slot* s = free_list;
        free_list = s->next;
        ++used;
        return s;
    }
    void give_back(void* p) {
        auto* s = static_cast<row_slot*>(p);
        s->next = free_list;
        free_list = s;
        if (--used > 0) return;
        // The last row went: the blocks go back to the heap.
        while (blocks) {
            row_slot* next = blocks[0].next;
            delete[] blocks;
            blocks = next;
        }
        free_list = nullptr;
    }
};

constinit row_store store;

}  // namespace

void* ObjNode::operator new(std::size_t size) {
    if (size != sizeof(ObjNode)) return ::operator new(size);
    return store.take();
}

void ObjNode::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size != sizeof(ObjNode)) return ::operator delete(p);
    store.give_back(p);
}
