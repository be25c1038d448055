#include "plugin/gui/result_nodes.h"

#include <new>

namespace {

// The storage of one class of rows: blocks of rows chained through their first slot, a list of
// the free rows, the count of the rows in use. Only the user-interface thread makes and deletes
// rows. Nothing here has a destructor, so rows deleted late in the process's exit still find it.
template <class Row>
struct row_store {
    union row_slot {
        row_slot* next;  // the next free row, or in a block's first slot the next block
        alignas(Row) unsigned char bytes[sizeof(Row)];
    };
    static constexpr std::size_t kBlockRows = 4096;
    row_slot* blocks = nullptr;
    row_slot* free_list = nullptr;
    std::size_t used = 0;
    int holds = 0;

    // A class derived from the row's has a size of its own and goes to the heap.
    void* take(std::size_t size) {
        if (size != sizeof(Row)) return ::operator new(size);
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
    void give_back(void* p, std::size_t size) {
        if (!p) return;
        if (size != sizeof(Row)) return ::operator delete(p);
        auto* s = static_cast<row_slot*>(p);
        s->next = free_list;
        free_list = s;
        --used;
        release_unused();
    }
    // The blocks go back to the heap when no row is left and no refill holds them.
    void release_unused() {
        if (used > 0 || holds > 0) return;
        while (blocks) {
            row_slot* next = blocks[0].next;
            delete[] blocks;
            blocks = next;
        }
        free_list = nullptr;
    }
};

constinit row_store<ObjNode> object_rows;
constinit row_store<PropertyNode> value_rows;

}  // namespace

void hold_row_blocks() {
    ++object_rows.holds;
    ++value_rows.holds;
}

void let_go_row_blocks() {
    --object_rows.holds;
    --value_rows.holds;
    object_rows.release_unused();
    value_rows.release_unused();
}

void* ObjNode::operator new(std::size_t size) { return object_rows.take(size); }

void ObjNode::operator delete(void* p, std::size_t size) noexcept { object_rows.give_back(p, size); }

void* PropertyNode::operator new(std::size_t size) { return value_rows.take(size); }

void PropertyNode::operator delete(void* p, std::size_t size) noexcept { value_rows.give_back(p, size); }
