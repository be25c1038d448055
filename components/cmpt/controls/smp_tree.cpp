#include "components/cmpt/controls/smp_tree.h"

#include <memory>

namespace {

// Trees live on the user-interface thread, so a plain count serves: a locked add on every step
// of a walk would stall the walk's memory reads behind it, and a count per thread would give the
// module thread-local storage, which the threads' tables still point into once the plug-in that
// carries this file is unloaded.
std::uint64_t t_links_walked = 0;

void walked(std::uint64_t links) { t_links_walked += links; }

}  // namespace

std::uint64_t Smp_Node::links_walked() { return t_links_walked; }

Smp_Node::~Smp_Node() {
    // Each child unlinks itself, so the first child changes on every round.
    while (first_child) delete first_child;
    // A node that delete_tree deletes has no links left to undo.
    if (parent || prev || next || owner) unlink();
}

void Smp_Node::sort(Smp_compare compare, bool recursive) {
    if (!compare || !first_child) return;
    if (first_child == last_child) {
        if (recursive) first_child->sort(compare, recursive);
        return;
    }
    Dptr_vct<Smp_Node*> children(1);
    for (Smp_Node* child = first_child; child; child = child->next) {
        if (recursive && child->first_child) child->sort(compare, recursive);
        children.add(child);
    }
    children.sort(compare);
    const unsigned n = children.count;
    first_child = children[0];
    first_child->prev = nullptr;
    for (unsigned i = 1; i < n; ++i) {
        children[i]->prev = children[i - 1];
        children[i - 1]->next = children[i];
    }
    last_child = children[n - 1];
    last_child->next = nullptr;
}

Smp_Node* Smp_Node::clone(Smp_clone_callback) { return nullptr; }

Smp_Node* Smp_Node::clone_tree(Smp_clone_callback callback) {
    // A node without a copy ends the copy of its subtree: there is nothing to attach the
    // children's copies to.
    std::unique_ptr<Smp_Node> copy(clone(callback));
    if (!copy) return nullptr;
    if (callback) callback(this, copy.get());
    for (Smp_Node* child = first_child; child; child = child->next) {
        if (Smp_Node* child_copy = child->clone_tree(callback)) copy->add_child(child_copy);
    }
    return copy.release();
}

int Smp_Node::get_state() { return flags & SMP_STATE_MASK; }

void Smp_Node::set_state(uint8_t value) { set_state_bits(value); }

int Smp_Node::get_kind() { return 0; }

bool Smp_Node::is_expanded() { return flags & SMP_EXPANDED; }

Smp_Node* Smp_Node::set_expanded(bool expanded) {
    if (expanded)
        flags |= SMP_EXPANDED;
    else
        flags &= static_cast<uint8_t>(~SMP_EXPANDED);
    return this;
}

Smp_Node* Smp_Node::set_checked(bool checked) {
    if (checked)
        flags |= SMP_CHECKED;
    else
        flags &= static_cast<uint8_t>(~SMP_CHECKED);
    return this;
}

Smp_Node* Smp_Node::get_last_sibling() {
    if (parent) return parent->last_child;
    Smp_Node* last = this;
    std::uint64_t steps = 0;
    for (; last->next; ++steps) last = last->next;
    walked(steps);
    return last;
}

Smp_Node* Smp_Node::get_next() {
    if (!first_child) return get_next_branch();
    walked(1);
    return first_child;
}

Smp_Node* Smp_Node::get_next_branch() {
    std::uint64_t steps = 1;
    for (Smp_Node* n = this; n; n = n->parent, ++steps)
        if (n->next) {
            walked(steps);
            return n->next;
        }
    walked(steps);
    return nullptr;
}

Smp_Node* Smp_Node::get_next_visible() {
    Smp_Node* result;
    if (flags & SMP_NO_SIGN)
        result = get_next_branch();
    else
        result = is_expanded() ? get_next() : get_next_branch();
    while (result && (result->flags & SMP_HIDDEN)) result = result->get_next_branch();
    return result;
}

void Smp_Node::set_level(uint16_t new_level, Smp_Tree* new_owner) {
    // Pre-order walk of this node's subtree, without recursion.
    Smp_Node* n = this;
    uint16_t lvl = new_level;
    std::uint64_t steps = 0;
    for (;; ++steps) {
        n->level = lvl;
        n->owner = new_owner;
        if (new_owner) ++new_owner->count;
        if (n->first_child) {
            n = n->first_child;
            ++lvl;
            continue;
        }
        while (n != this && !n->next) {
            n = n->parent;
            --lvl;
            ++steps;
        }
        if (n == this) {
            walked(steps);
            return;
        }
        n = n->next;
    }
}

bool Smp_Node::is_attached() const {
    return parent || prev || next || (owner && owner->first_root == this);
}

bool Smp_Node::is_self_or_ancestor_of(const Smp_Node* node) const {
    std::uint64_t steps = 0;
    for (const Smp_Node* a = node; a; a = a->parent, ++steps)
        if (a == this) {
            walked(steps);
            return true;
        }
    walked(steps);
    return false;
}

Smp_Node* Smp_Node::add_child(Smp_Node* node) {
    if (!node || node->is_self_or_ancestor_of(this)) return nullptr;
    if (node->parent || node->prev || (node->owner && node->owner->first_root == node)) {
        node->unlink();
    } else if (node->next) {
        // A detached chain is attached whole: it must not hold this node's root.
        const Smp_Node* top = this;
        while (top->parent) top = top->parent;
        for (const Smp_Node* c = node->next; c; c = c->next)
            if (c == top) return nullptr;
    }
    node->parent = this;
    if (last_child) {
        node->prev = last_child;
        last_child->next = node;
    } else {
        first_child = node;
    }
    const uint16_t child_level = static_cast<uint16_t>(level + 1);
    for (Smp_Node* c = node;; c = c->next) {
        c->parent = this;
        c->set_level(child_level, owner);
        if (!c->next) {
            last_child = c;
            break;
        }
    }
    return node;
}

Smp_Node* Smp_Node::add_next(Smp_Node* node) {
    if (!node || node->is_self_or_ancestor_of(this)) return nullptr;
    if (node->is_attached()) node->unlink();
    node->parent = parent;
    node->prev = this;
    if (next) {
        next->prev = node;
        node->next = next;
    } else if (parent) {
        parent->last_child = node;
    }
    next = node;
    node->set_level(level, owner);
    return node;
}

Smp_Node* Smp_Node::add_sibling(Smp_Node* node) {
    if (!node || node->is_self_or_ancestor_of(this)) return nullptr;
    if (node->is_attached()) node->unlink();
    return get_last_sibling()->add_next(node);
}

void Smp_Node::take_out() {
    if (prev)
        prev->next = next;
    else if (parent)
        parent->first_child = next;
    else if (owner && owner->first_root == this)
        owner->first_root = next;
    if (next)
        next->prev = prev;
    else if (parent)
        parent->last_child = prev;
    next = prev = parent = nullptr;
}

void Smp_Node::unlink() {
    take_out();
    if (owner && !owner->count_suspended) {
        if (first_child)
            owner->recount();
        else
            --owner->count;
    }
    set_level(0, nullptr);
}

void Smp_Node::delete_tree(Smp_Node* node) {
    if (!node) return;
    node->take_out();
    Smp_Tree* tree = node->owner;
    int deleted = 0;
    // The nodes still to go are chained through their sibling links: a node's children are put
    // in front of the rest before it goes.
    Smp_Node* work = node;
    while (work) {
        Smp_Node* n = work;
        work = n->next;
        if (n->first_child) {
            n->last_child->next = work;
            work = n->first_child;
        }
        n->first_child = n->last_child = n->parent = n->prev = n->next = nullptr;
        n->owner = nullptr;
        delete n;
        ++deleted;
    }
    if (tree && !tree->count_suspended) tree->count -= deleted;
}

void Smp_Tree::recount() {
    count = 0;
    for (Smp_Node* n = first_root; n; n = n->get_next()) ++count;
}

void Smp_Tree::sort(Smp_compare compare) {
    for (Smp_Node* root = first_root; root; root = root->next) root->sort(compare, true);
}

Smp_Node* Smp_Tree::add_root(Smp_Node* node) {
    if (!node) return nullptr;
    if (first_root) return first_root->add_sibling(node);
    if (node->is_attached()) node->unlink();
    first_root = node;
    node->set_level(0, this);
    return node;
}
