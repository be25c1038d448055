#pragma once
// Smp_Node: the library's intrusive n-ary tree node (parent, first/last child, both siblings,
// owner record, level, flags). Smp_Tree: an optional owner record holding the node count and the
// first root. Roots of one tree are chained through their sibling links.
#include <cstdint>

#include "components/cmpt/controls/dptr_vct.h"

class Smp_Node;
class Smp_Tree;

// qsort-style comparator over the children: each argument points to a Smp_Node* element.
using Smp_compare = Dptr_compare;
// Called by clone / clone_tree with (source node, its copy).
using Smp_clone_callback = void (*)(Smp_Node* source, Smp_Node* copy);

// Flag bits of Smp_Node::flags.
enum : uint8_t {
    SMP_STATE_MASK = 0x03,   // 2-bit state value 0..3
    SMP_HIDDEN = 0x04,       // the node and its subtree are skipped in display order
    SMP_NO_SIGN = 0x08,      // children never shown, no expand/collapse sign
    SMP_EXPANDED = 0x10,
    SMP_CHECKED = 0x20,
};

class Smp_Node {
public:
    Smp_Node* parent = nullptr;
    Smp_Node* first_child = nullptr;
    Smp_Node* last_child = nullptr;
    Smp_Node* prev = nullptr;    // previous sibling (or previous root)
    Smp_Node* next = nullptr;    // next sibling (or next root)
    Smp_Tree* owner = nullptr;
    uint16_t level = 0;
    uint8_t flags = 0;

    Smp_Node() = default;
    Smp_Node(const Smp_Node&) = delete;
    Smp_Node& operator=(const Smp_Node&) = delete;

    // Virtual operations, in this order; derived classes keep them and add theirs after.
    // Deletes every child (each unlinks itself), then unlinks this node.
    virtual ~Smp_Node();
    // Sorts the children with a qsort-style comparator; recursive sorts the deeper levels first.
    virtual void sort(Smp_compare compare, bool recursive);
    // Copy of this node without links; null in the base class.
    virtual Smp_Node* clone(Smp_clone_callback callback);
    // Copy of the whole subtree (clone, callback, then the children's copies in order).
    virtual Smp_Node* clone_tree(Smp_clone_callback callback);
    virtual int get_state();
    virtual void set_state(uint8_t value);
    virtual int get_kind();
    virtual bool is_expanded();
    virtual Smp_Node* set_expanded(bool expanded);

    // The parent's last child; for a root, the last node of its sibling chain.
    Smp_Node* get_last_sibling();
    // Pre-order successor (first child, else get_next_branch()).
    Smp_Node* get_next();
    // First node after this node's whole subtree, or null.
    Smp_Node* get_next_branch();
    // Display-order successor: children only of expanded nodes without SMP_NO_SIGN, hidden
    // subtrees skipped.
    Smp_Node* get_next_visible();
    // Sets level and owner on the node and its subtree (children level + 1, ...); with an owner,
    // counts every visited node into it.
    void set_level(uint16_t new_level, Smp_Tree* new_owner);

    // Appends `node` as last child; a detached chain of siblings is appended whole. A node that
    // is still attached elsewhere (parent, previous sibling, or first root of an owner) is
    // unlinked first and moved alone. Returns node, or null (nothing changed) when node is null
    // or attaching it would make a node its own ancestor.
    Smp_Node* add_child(Smp_Node* node);
    // Inserts `node` directly after this node, under the same parent. A node that is still
    // attached is unlinked first. Returns node, or null when node is null, this node, or one of
    // this node's ancestors.
    Smp_Node* add_next(Smp_Node* node);
    // Appends `node` at the end of this node's sibling chain (same rules as add_next).
    Smp_Node* add_sibling(Smp_Node* node);
    // Detaches the node with its subtree (levels from 0, no owner), keeping the owner's count.
    void unlink();
    // Deletes the node with its whole subtree as `delete node` does (taken out of its tree, the
    // owner's count kept), but in one pass: the nodes go in pre-order, each with its links
    // cleared, so none is unlinked or relevelled on its own. A derived destructor sees its node
    // without children. Null does nothing.
    static void delete_tree(Smp_Node* node);

    Smp_Node* set_checked(bool checked);
    bool is_checked() const { return flags & SMP_CHECKED; }
    bool is_hidden() const { return flags & SMP_HIDDEN; }
    void set_state_bits(uint8_t value) { flags = static_cast<uint8_t>((flags & ~SMP_STATE_MASK) | value); }

    // True when the node has a parent or a sibling, or is the first root of an owner.
    bool is_attached() const;

    // The links the walks of this file have followed (next sibling, parent, first child) since
    // the module was loaded; trees are walked on one thread: work counted, so
    // that a test sets it beside the size of a tree and a walk that should be linear and is not
    // shows however fast the machine is.
    static std::uint64_t links_walked();

private:
    bool is_self_or_ancestor_of(const Smp_Node* node) const;
    // Takes the node out of its parent's child list or its root chain (the subtree stays on it).
    void take_out();
};

// Owner record of a tree: node count, first root, and a flag that stops unlink from keeping the
// count (attaching always counts).
class Smp_Tree {
public:
    int count = 0;
    Smp_Node* first_root = nullptr;
    int count_suspended = 0;

    // count = number of nodes of every root's subtree.
    void recount();
    // Sorts the children of every root, recursively; the roots keep their order.
    void sort(Smp_compare compare);
    // Appends a detached node (with its subtree) as the last root and counts it.
    Smp_Node* add_root(Smp_Node* node);
};
