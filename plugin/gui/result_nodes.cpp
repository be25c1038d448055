#include "plugin/gui/result_nodes.h"

#include <algorithm>
#include <new>

#include "platform/rtl/large_pages.h"

namespace {

// The storage of one class of rows: blocks of rows chained through their first slot, a list of
// the freed rows, the unused end of the newest block, the count of the rows in use. A block is a
// large page (a million rows touch a few hundred of them rather than a hundred thousand small
// ones, see large_pages.h). When the last row goes, the blocks rest as spares (their pages left
// to the system to take back if it runs short), so that the next fill, the first one after a
// window is shown again, finds them mapped. Only the user-interface thread makes and deletes
// rows. Nothing here has a destructor, so rows deleted late in the process's exit still find it.
template <class Row>
struct row_store {
    union row_slot {
        row_slot* next;  // the next free row, or in a block's first slot the next block
        alignas(Row) unsigned char bytes[sizeof(Row)];
    };
    static constexpr std::size_t kBlockBytes = kLargePage;
    static constexpr std::size_t kBlockSlots = kBlockBytes / sizeof(row_slot);
    row_slot* blocks = nullptr;
    row_slot* free_list = nullptr;
    row_slot* fresh = nullptr;  // the newest block's rows never taken, up to its end
    row_slot* fresh_end = nullptr;
    std::size_t used = 0;
    int holds = 0;
    // The resting blocks (outside them: a page taken back reads as zeros).
    void** spares = nullptr;
    std::size_t spare_count = 0, spare_room = 0;

    // A class derived from the row's has a size of its own and goes to the heap.
    void* take(std::size_t size) {
        if (size != sizeof(Row)) return ::operator new(size);
        row_slot* s = free_list;
        if (s) {
            free_list = s->next;
        } else {
            if (fresh == fresh_end) add_block();
            s = fresh++;
        }
        ++used;
        return s;
    }
    void add_block() {
        auto* block = static_cast<row_slot*>(spare_count > 0 ? spares[--spare_count] : take_large_block(kBlockBytes));
        if (!block) throw std::bad_alloc();
        block[0].next = blocks;
        blocks = block;
        fresh = block + 1;
        fresh_end = block + kBlockSlots;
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
    // The blocks rest when no row is left and no refill holds them.
    void release_unused() {
        if (used > 0 || holds > 0 || !blocks) return;
        std::size_t count = 0;
        for (row_slot* b = blocks; b; b = b[0].next) ++count;
        // Without room for them all the blocks go back to the system.
        if (!room_for_spares(count)) return free_blocks();
        while (blocks) {
            row_slot* next = blocks[0].next;
            rest_large_block(blocks, kBlockBytes);
            spares[spare_count++] = blocks;
            blocks = next;
        }
        free_list = fresh = fresh_end = nullptr;
    }
    bool room_for_spares(std::size_t more) {
        if (spare_count + more <= spare_room) return true;
        auto** room = new (std::nothrow) void*[spare_count + more];
        if (!room) return false;
        std::copy(spares, spares + spare_count, room);
        delete[] spares;
        spares = room;
        spare_room = spare_count + more;
        return true;
    }
    // Resting blocks for `count` rows, brought in.
    void prepare(std::size_t count) {
        const std::size_t needed = (count + kBlockSlots - 2) / (kBlockSlots - 1);
        if (spare_count < needed && room_for_spares(needed - spare_count)) {
            while (spare_count < needed) {
                void* block = take_large_block(kBlockBytes);
                if (!block) break;
                spares[spare_count++] = block;
            }
        }
        // The blocks taken first are the last ones.
        for (std::size_t i = spare_count - std::min(needed, spare_count); i < spare_count; ++i)
            prepare_pages(spares[i], kBlockBytes);
    }
    void free_blocks() {
        while (blocks) {
            row_slot* next = blocks[0].next;
            free_large_block(blocks, kBlockBytes);
            blocks = next;
        }
        free_list = fresh = fresh_end = nullptr;
    }
    // The resting blocks and their list go back to the system, and the blocks too when no row is
    // left in them.
    void free_unused() {
        if (used == 0) free_blocks();
        for (std::size_t i = 0; i < spare_count; ++i) free_large_block(spares[i], kBlockBytes);
        delete[] spares;
        spares = nullptr;
        spare_count = spare_room = 0;
    }
};

constinit row_store<ObjNode> object_rows;
constinit row_store<PropertyNode> value_rows;
constinit row_store<GroupObjNode> group_rows;

}  // namespace

void hold_row_blocks() {
    ++object_rows.holds;
    ++value_rows.holds;
    ++group_rows.holds;
}

void let_go_row_blocks() {
    --object_rows.holds;
    --value_rows.holds;
    --group_rows.holds;
    object_rows.release_unused();
    value_rows.release_unused();
    group_rows.release_unused();
}

void free_row_blocks() {
    object_rows.free_unused();
    value_rows.free_unused();
    group_rows.free_unused();
}

void prepare_rows(std::size_t objects, std::size_t groups) {
    object_rows.prepare(objects);
    group_rows.prepare(groups);
}

void* ObjNode::operator new(std::size_t size) { return object_rows.take(size); }

void ObjNode::operator delete(void* p, std::size_t size) noexcept { object_rows.give_back(p, size); }

void* GroupObjNode::operator new(std::size_t size) { return group_rows.take(size); }

void GroupObjNode::operator delete(void* p, std::size_t size) noexcept { group_rows.give_back(p, size); }

void* PropertyNode::operator new(std::size_t size) { return value_rows.take(size); }

void PropertyNode::operator delete(void* p, std::size_t size) noexcept { value_rows.give_back(p, size); }

// The row's flag and the value's length share the end of the tree node's room.
static_assert(sizeof(PropertyNode) <= sizeof(Smp_Node) + 2 * sizeof(void*));
