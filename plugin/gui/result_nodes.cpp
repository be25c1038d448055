#include "plugin/gui/result_nodes.h"

#include <memory>
#include <new>

namespace {

// The storage of the object rows: blocks of rows, a list of the free ones, the count of the
// rows in use. Only the user-interface thread makes and deletes rows.
struct row_store {
    static constexpr std::size_t kBlockRows = 4096;
    union slot {
        slot* next_free;
        alignas(ObjNode) unsigned char bytes[sizeof(ObjNode)];
    };
    std::vector<std::unique_ptr<slot[]>> blocks;
    slot* free_list = nullptr;
    std::size_t used = 0;

    void* take() {
        if (!free_list) {
            blocks.emplace_back(new slot[kBlockRows]);
            slot* block = blocks.back().get();
            for (std::size_t i = kBlockRows; i-- > 0;) {
                block[i].next_free = free_list;
                free_list = &block[i];
            }
        }
        slot* s = free_list;
        free_list = s->next_free;
        ++used;
        return s;
    }
    void give_back(void* p) {
        auto* s = static_cast<slot*>(p);
        s->next_free = free_list;
        free_list = s;
        if (--used == 0) {
            free_list = nullptr;
            blocks.clear();
        }
    }
};

row_store& rows() {
    static row_store store;
    return store;
}

}  // namespace

void* ObjNode::operator new(std::size_t size) {
    if (size != sizeof(ObjNode)) return ::operator new(size);
    return rows().take();
}

void ObjNode::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size != sizeof(ObjNode)) return ::operator delete(p);
    rows().give_back(p);
}
