/*
 * Tests the intrusive tree in smp_tree.h, whose nodes link through parent, first and last child
 * and prev and next sibling pointers, and carry an absolute level and an owning Smp_Tree that
 * records the first root and a node count. NamedNode gives each node a name, so a walk can be
 * compared as a space-separated string. It also counts its destructions, so the tests can see how
 * much one delete took down. check_tree re-derives every link invariant after each change, and
 * Sample builds a fixed two-root tree that each test starts from and frees in its destructor. A
 * final test covers growth, sorting and clearing of the Dptr_vct pointer vector.
 */
#include "components/cmpt/controls/smp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A node with a name; counts its destructions and copies itself in clone.
class NamedNode : public Smp_Node {
public:
    explicit NamedNode(std::string n) : name(std::move(n)) {}
    // A static counter, so a test can check how many nodes a single delete reached; SetUp resets
    // it before each test.
    ~NamedNode() override { ++destroyed; }
    // Copies only the name and the flags and ignores the callback; the clone test shows that
    // clone_tree itself links the copies and reports each source and copy pair to the callback.
    Smp_Node* clone(Smp_clone_callback) override {
        auto* copy = new NamedNode(name);
        copy->flags = flags;
        return copy;
    }
    std::string name;
    static inline int destroyed = 0;
};

NamedNode* N(const char* name) { return new NamedNode(name); }
// The static_cast does no check, so only nodes built as NamedNode may reach it; a plain Smp_Node
// must never be named.
const std::string& name_of(const Smp_Node* n) { return static_cast<const NamedNode*>(n)->name; }

// A qsort-style comparator: a and b point at slots of an array of Smp_Node pointers, hence the
// double indirection, and the result is std::string::compare on the names.
int by_name(const void* a, const void* b) {
    const auto* x = *static_cast<Smp_Node* const*>(a);
    const auto* y = *static_cast<Smp_Node* const*>(b);
    return name_of(x).compare(name_of(y));
}

// Swapping the arguments reverses the order, so B sorts before A.
int by_name_desc(const void* a, const void* b) { return by_name(b, a); }

// Names met by a walk with `step`, starting at `start`.
std::string walk(Smp_Node* start, Smp_Node* (Smp_Node::*step)()) {
    std::string out;
    // The pointer to member lets one helper trace get_next, get_next_visible or any other step. A
    // space is added only after the first name, so R then A gives "R A".
    for (Smp_Node* n = start; n; n = (n->*step)()) out += (out.empty() ? "" : " ") + name_of(n);
    return out;
}

// Names of the children of `parent`, in sibling order.
std::string children(const Smp_Node* parent) {
    std::string out;
    for (const Smp_Node* c = parent->first_child; c; c = c->next) out += (out.empty() ? "" : " ") + name_of(c);
    return out;
}

// Checks every link invariant of the tree whose first root is `root` and returns the node count.
int check_tree(Smp_Node* root, Smp_Tree* owner = nullptr) {
    int count = 0;
    if (root) {
        // Only the first root must lack a prev, because the roots are chained as siblings that
        // have no parent and sit on level 0.
        EXPECT_EQ(root->prev, nullptr);
    }
    for (Smp_Node* r = root; r; r = r->next) {
        EXPECT_EQ(r->parent, nullptr);
        EXPECT_EQ(r->level, 0);
        if (r->next) {
            EXPECT_EQ(r->next->prev, r);
        }
    }
    // get_next is a pre-order walk across all the roots, so each node is visited once and count
    // ends as the tree's size.
    for (Smp_Node* n = root; n; n = n->get_next()) {
        ++count;
        EXPECT_EQ(n->owner, owner) << name_of(n);
        if (!n->first_child) {
            EXPECT_EQ(n->last_child, nullptr);
            continue;
        }
        EXPECT_EQ(n->first_child->prev, nullptr);
        EXPECT_EQ(n->last_child->next, nullptr);
        Smp_Node* last = nullptr;
        for (Smp_Node* c = n->first_child; c; c = c->next) {
            EXPECT_EQ(c->parent, n) << name_of(c);
            // Levels are absolute depths, so moving a subtree must renumber every node in it.
            EXPECT_EQ(c->level, n->level + 1) << name_of(c);
            EXPECT_EQ(c->prev, last) << name_of(c);
            last = c;
        }
        // After the sibling walk, last holds the final child, which is what last_child must
        // record.
        EXPECT_EQ(n->last_child, last);
    }
    if (owner) {
        EXPECT_EQ(owner->first_root, root);
        EXPECT_EQ(owner->count, count);
    }
    return count;
}

// R [A [A1 A2] B [B1] C [C1] D [D1]], second root S [S1]
struct Sample {
    // Members are initialised in declaration order before the constructor body runs, so every node
    // exists before the constructor links them.
    NamedNode *R = N("R"), *A = N("A"), *A1 = N("A1"), *A2 = N("A2"), *B = N("B"), *B1 = N("B1"),
              *C = N("C"), *C1 = N("C1"), *D = N("D"), *D1 = N("D1"), *S = N("S"), *S1 = N("S1");
    Smp_Tree tree;
    Sample() {
        // The resulting pre-order is R A A1 A2 B B1 C C1 D D1 S S1, twelve nodes in all.
        tree.add_root(R);
        R->add_child(A)->add_child(A1);
        A->add_child(A2);
        R->add_child(B)->add_child(B1);
        R->add_child(C)->add_child(C1);
        R->add_child(D)->add_child(D1);
        tree.add_root(S)->add_child(S1);
    }
    // Deleting a root frees its subtree and unlinks it, so first_root moves on to the next root
    // until the tree is empty.
    ~Sample() {
        while (tree.first_root) delete tree.first_root;
    }
    void expand_all() {
        // get_next returns null after S1, so this loop expands the nodes of both roots.
        for (Smp_Node* n = R; n; n = n->get_next()) n->set_expanded(true);
    }
};

class SmpTreeTest : public ::testing::Test {
protected:
    // The counter is static and shared by all tests, so it has to start from zero each time.
    void SetUp() override { NamedNode::destroyed = 0; }
};

TEST_F(SmpTreeTest, PreOrderWalkCrossesRootsAndEndsWithNull) {
    Sample s;
    EXPECT_EQ(check_tree(s.R, &s.tree), 12);
    EXPECT_EQ(walk(s.R, &Smp_Node::get_next), "R A A1 A2 B B1 C C1 D D1 S S1");
    EXPECT_EQ(s.S1->get_next(), nullptr);
    // get_next_branch skips the node's own subtree. A2 has no children and no next sibling, so the
    // walk climbs to A's sibling B; from D it climbs past R to the next root, S.
    EXPECT_EQ(s.A2->get_next_branch(), s.B);
    EXPECT_EQ(s.D->get_next_branch(), s.S);
    EXPECT_EQ(s.S->get_next_branch(), nullptr);
    EXPECT_EQ(s.A1->get_last_sibling(), s.A2);
    // The roots are siblings of each other, so R's last sibling is S.
    EXPECT_EQ(s.R->get_last_sibling(), s.S);
}

TEST_F(SmpTreeTest, DisplayOrderFollowsExpandedHiddenAndNoSignFlags) {
    struct Case {
        const char* what;
        void (*setup)(Sample&);
        const char* order;
    };
    const Case cases[] = {
        {"all collapsed", [](Sample&) {}, "R S"},
        {"root expanded", [](Sample& s) { s.R->set_expanded(true); }, "R A B C D S"},
        {"expanded all", [](Sample& s) { s.expand_all(); }, "R A A1 A2 B B1 C C1 D D1 S S1"},
        {"hidden subtrees skipped", [](Sample& s) {
             s.expand_all();
             // Hiding B drops both B and B1, while hiding A2 drops only A2.
             s.B->flags |= SMP_HIDDEN;
             s.A2->flags |= SMP_HIDDEN;
         }, "R A A1 C C1 D D1 S S1"},
        {"hidden last child continues at the ancestor's sibling", [](Sample& s) {
             s.expand_all();
             // D is R's last child, so after C1 the walk climbs out of R to the next root, S.
             s.D->flags |= SMP_HIDDEN;
         }, "R A A1 A2 B B1 C C1 S S1"},
        {"no sign hides children even when expanded", [](Sample& s) {
             s.expand_all();
             // SMP_NO_SIGN hides the children even though expand_all set the expanded flag: C1 and
             // S1 vanish, but C and S themselves stay.
             s.C->flags |= SMP_NO_SIGN;
             s.S->flags |= SMP_NO_SIGN;
         }, "R A A1 A2 B B1 C D D1 S"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh Sample, so flags set in one case cannot leak into the next.
        Sample s;
        c.setup(s);
        EXPECT_EQ(walk(s.R, &Smp_Node::get_next_visible), c.order) << c.what;
    }
}

TEST_F(SmpTreeTest, AddChildOfADetachedChainMakesEveryNodeAChild) {
    {
        NamedNode* P = N("P");
        NamedNode* Q = N("Q");
        P->add_child(Q);
        NamedNode *x = N("x"), *y = N("y"), *z = N("z");
        x->add_next(y)->add_next(z);  // detached chain x y z
        z->add_child(N("z1"))->add_child(N("z11"));
        // add_child on the head of a detached chain adopts the whole chain, so z becomes Q's last
        // child.
        EXPECT_EQ(Q->add_child(x), x);
        EXPECT_EQ(Q->last_child, z);
        EXPECT_EQ(walk(P, &Smp_Node::get_next), "P Q x y z z1 z11");
        // P is on level 0, Q on 1, z on 2, z1 on 3 and z11 on 4: the chain's levels are renumbered
        // from Q's.
        EXPECT_EQ(z->first_child->first_child->level, 4);
        check_tree(P);
        delete P;
    }
    // Deleting P alone reached all seven nodes: P, Q, x, y, z, z1 and z11.
    EXPECT_EQ(NamedNode::destroyed, 7);
}

TEST_F(SmpTreeTest, AddNextAndAddSiblingInsertAndKeepLevelsAndCounts) {
    Sample s;
    EXPECT_EQ(s.A->add_next(N("A+")), s.A->next);        // in the middle
    EXPECT_EQ(s.D->add_next(N("D+")), s.R->last_child);  // at the end: the last child moves
    // add_sibling appends after the last sibling, here A2, not directly after A1.
    s.A1->add_sibling(N("A3"));
    s.R->add_sibling(N("T"));  // a new last root, counted into the owner
    EXPECT_EQ(walk(s.R, &Smp_Node::get_next), "R A A1 A2 A3 A+ B B1 C C1 D D1 D+ S S1 T");
    // The twelve nodes plus A+, D+, A3 and T give 16.
    EXPECT_EQ(check_tree(s.R, &s.tree), 16);
}

TEST_F(SmpTreeTest, UnlinkKeepsTheOwnersCountAndFirstRoot) {
    Sample s;
    s.R->unlink();  // the first root goes: the next root takes its place, the owner recounts
    EXPECT_EQ(s.tree.first_root, s.S);
    EXPECT_EQ(check_tree(s.S, &s.tree), 2);
    // R and its nine descendants.
    EXPECT_EQ(check_tree(s.R), 10);  // the detached tree: levels from 0, no owner

    // add_root appends, so S stays the first root and the check starts from S.
    s.tree.add_root(s.R);
    EXPECT_EQ(check_tree(s.S, &s.tree), 12);
    s.A1->unlink();  // childless: one less
    EXPECT_EQ(s.tree.count, 11);
    EXPECT_EQ(s.A->first_child, s.A2);
    s.D1->unlink();  // an only child
    EXPECT_EQ(s.D->first_child, nullptr);
    EXPECT_EQ(s.D->last_child, nullptr);
    EXPECT_EQ(s.tree.count, 10);

    // While count_suspended is nonzero, unlink leaves count alone. recount rebuilds it afterwards:
    // 10 minus A and A2 gives 8.
    s.tree.count_suspended = 1;
    s.A->unlink();
    EXPECT_EQ(s.tree.count, 10);  // not kept while suspended
    s.tree.count_suspended = 0;
    s.tree.recount();
    EXPECT_EQ(check_tree(s.S, &s.tree), 8);
    // Unlinked nodes are out of Sample's reach, so they are freed here; deleting A also frees A2.
    delete s.A;
    delete s.A1;
    delete s.D1;
}

TEST_F(SmpTreeTest, MovingAnAttachedNodeKeepsBothTreesWhole) {
    Sample s;
    Smp_Tree other;
    NamedNode* O = N("O");
    other.add_root(O);

    EXPECT_EQ(O->add_child(s.B), s.B);  // B [B1] leaves R
    // R loses B and B1, so 12 - 2 = 10 remain.
    EXPECT_EQ(check_tree(s.R, &s.tree), 10);
    EXPECT_EQ(check_tree(O, &other), 3);

    // A1 leaves A and follows C1 under C.
    EXPECT_EQ(s.C1->add_next(s.A1), s.A1);  // within one tree
    EXPECT_EQ(s.R->add_sibling(s.A), s.A);  // A [A2] becomes the last root
    EXPECT_EQ(O->add_child(s.S), s.S);      // a root that is not the first moves over
    // R, which now holds C C1 A1 D D1, becomes O's last child, and the tree's first_root falls
    // back to A, the only root left.
    EXPECT_EQ(O->add_child(s.tree.first_root), s.R);  // so does the first root
    EXPECT_EQ(s.tree.first_root, s.A);
    EXPECT_EQ(check_tree(s.A, &s.tree), 2);
    EXPECT_EQ(walk(O, &Smp_Node::get_next), "O B B1 S S1 R C C1 A1 D D1");
    EXPECT_EQ(check_tree(O, &other), 11);
    while (other.first_root) delete other.first_root;
}

TEST_F(SmpTreeTest, AttachingANodeUnderItselfIsRefused) {
    Sample s;
    const std::string before = walk(s.R, &Smp_Node::get_next);
    // Each refused call returns nullptr and leaves every link as it was. A node cannot go under
    // itself or any of its descendants, whether as a child, a next or a sibling.
    EXPECT_EQ(s.A1->add_child(s.R), nullptr);
    EXPECT_EQ(s.A1->add_child(s.A), nullptr);
    EXPECT_EQ(s.A->add_child(s.A), nullptr);
    EXPECT_EQ(s.A1->add_next(s.A), nullptr);
    EXPECT_EQ(s.A1->add_sibling(s.R), nullptr);
    EXPECT_EQ(s.A->add_sibling(s.A), nullptr);
    EXPECT_EQ(s.A->add_child(nullptr), nullptr);
    EXPECT_EQ(walk(s.R, &Smp_Node::get_next), before);
    EXPECT_EQ(check_tree(s.R, &s.tree), 12);

    // A detached chain that holds the new parent's root.
    NamedNode *x = N("x"), *y = N("y"), *y1 = N("y1");
    x->add_next(y);
    y->add_child(y1);
    // Adopting x brings its whole chain, including y, which is y1's parent, so y would become its
    // own ancestor.
    EXPECT_EQ(y1->add_child(x), nullptr);
    EXPECT_EQ(walk(x, &Smp_Node::get_next), "x y y1");
    // delete takes a node's subtree but not its siblings, so y, with y1, is deleted on its own.
    delete x;
    delete y;
}

TEST_F(SmpTreeTest, SortOrdersManyChildrenAndDeeperLevelsFirst) {
    NamedNode* root = N("root");
    // A fixed seed gives the same names on every run. Every value falls in 100000..199999, so all
    // names have six digits and string order matches numeric order.
    std::mt19937 rng(7);
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) {
        names.push_back(std::to_string(rng() % 100000 + 100000));
        Smp_Node* child = root->add_child(new NamedNode(names.back()));
        // Every hundredth child, ten in all, gets three children added out of order.
        if (i % 100 == 0) {
            child->add_child(N("z"));
            child->add_child(N("m"));
            child->add_child(N("a"));
        }
    }
    std::sort(names.begin(), names.end());
    root->sort(by_name, true);
    // One root, 1000 children and 10 × 3 grandchildren make 1031.
    EXPECT_EQ(check_tree(root), 1031);
    std::vector<std::string> got;
    for (Smp_Node* c = root->first_child; c; c = c->next) {
        got.push_back(name_of(c));
        if (c->first_child) {
            EXPECT_EQ(children(c), "a m z");
        }
    }
    // The random draw may repeat a name, but since only names are compared, the order still
    // matches the sorted vector.
    EXPECT_EQ(got, names);

    root->sort(by_name_desc, false);  // not recursive: the grandchildren keep their order
    EXPECT_EQ(name_of(root->first_child), names.back());
    EXPECT_EQ(name_of(root->last_child), names.front());
    for (Smp_Node* c = root->first_child; c; c = c->next) {
        if (c->first_child) {
            EXPECT_EQ(name_of(c->first_child), "a");
        }
    }
    check_tree(root);
    delete root;
    EXPECT_EQ(NamedNode::destroyed, 1031);
}

TEST_F(SmpTreeTest, SortEdgeCases) {
    NamedNode* P = N("P");
    NamedNode* only = N("only");
    P->add_child(only);
    only->add_child(N("b"));
    only->add_child(N("a"));
    // With a null comparator, sort does nothing, even when asked to recurse.
    P->sort(nullptr, true);  // no comparator: nothing
    EXPECT_EQ(walk(P, &Smp_Node::get_next), "P only b a");
    P->sort(by_name, false);  // one child, not recursive: nothing below moves
    EXPECT_EQ(walk(P, &Smp_Node::get_next), "P only b a");
    // Recursion still happens when the level itself has only one child to order.
    P->sort(by_name, true);  // one child: recurses into it
    EXPECT_EQ(walk(P, &Smp_Node::get_next), "P only a b");
    check_tree(P);
    delete P;
}

TEST_F(SmpTreeTest, TreeSortKeepsTheRootsInOrder) {
    Sample s;
    s.A->add_child(N("A0"));
    // Children are ordered descending at every depth, yet the roots keep their order, R before S,
    // although S would sort ahead of R descending.
    s.tree.sort(by_name_desc);
    EXPECT_EQ(walk(s.R, &Smp_Node::get_next), "R D D1 C C1 B B1 A A2 A1 A0 S S1");
    check_tree(s.R, &s.tree);
}

// Records each callback call, so the test can check the order of source and copy names.
std::vector<std::pair<std::string, std::string>> g_cloned;
void record_clone(Smp_Node* source, Smp_Node* copy) { g_cloned.emplace_back(name_of(source), name_of(copy)); }

TEST_F(SmpTreeTest, CloneTreeCopiesTheSubtreeDetached) {
    Sample s;
    s.A->set_expanded(true)->set_checked(true);
    g_cloned.clear();
    Smp_Node* copy = s.A->clone_tree(record_clone);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, s.A);
    EXPECT_EQ(walk(copy, &Smp_Node::get_next), "A A1 A2");
    EXPECT_EQ(check_tree(copy), 3);
    EXPECT_TRUE(copy->is_expanded());
    EXPECT_TRUE(copy->is_checked());
    const std::vector<std::pair<std::string, std::string>> expected = {{"A", "A"}, {"A1", "A1"}, {"A2", "A2"}};
    // One callback per node, in pre-order, each pairing a source with its copy.
    EXPECT_EQ(g_cloned, expected);
    EXPECT_EQ(check_tree(s.R, &s.tree), 12);  // the source is untouched
    delete copy;

    // The base class copies nothing and calls no callback.
    Smp_Node base;
    base.add_child(new Smp_Node);
    g_cloned.clear();
    // The base clone returns null, so clone_tree returns null and records no pair.
    EXPECT_EQ(base.clone_tree(record_clone), nullptr);
    EXPECT_TRUE(g_cloned.empty());
}

TEST_F(SmpTreeTest, DeletingANodeDeletesItsSubtreeOnceAndKeepsTheCount) {
    // Runs the same checks for a plain delete and for Smp_Node::delete_tree, which must behave
    // alike.
    void (*const ways[])(Smp_Node*) = {[](Smp_Node* n) { delete n; }, &Smp_Node::delete_tree};
    for (auto erase : ways) {
        NamedNode::destroyed = 0;
        Sample s;
        erase(s.C1);  // a leaf
        EXPECT_EQ(NamedNode::destroyed, 1);
        EXPECT_EQ(check_tree(s.R, &s.tree), 11);
        erase(s.A);  // A, A1, A2: a first child
        EXPECT_EQ(NamedNode::destroyed, 4);
        EXPECT_EQ(check_tree(s.R, &s.tree), 8);
        EXPECT_EQ(children(s.R), "B C D");
        erase(s.D);  // D, D1: a last child
        EXPECT_EQ(children(s.R), "B C");
        // R, B, B1 and C go now; with C1, A, A1, A2, D and D1 earlier, that makes 10.
        erase(s.R);  // R, B, B1, C: the first root
        EXPECT_EQ(NamedNode::destroyed, 10);
        EXPECT_EQ(check_tree(s.S, &s.tree), 2);
        // With the count suspended the owner keeps its count, as unlink does.
        s.tree.count_suspended = 1;
        erase(s.S1);
        // S1 is gone, but the count stays at 2 while it is suspended.
        EXPECT_EQ(s.tree.count, 2);
        s.tree.count_suspended = 0;
    }
    // delete_tree accepts null and does nothing with it.
    Smp_Node::delete_tree(nullptr);
}

TEST_F(SmpTreeTest, StateAndFlagBits) {
    Smp_Node n;
    // set_state replaces only the state bits and keeps flag bits such as SMP_HIDDEN and
    // SMP_CHECKED.
    n.flags = SMP_HIDDEN | SMP_CHECKED | 0x01;
    n.set_state(2);
    EXPECT_EQ(n.get_state(), 2);
    EXPECT_EQ(n.flags, SMP_HIDDEN | SMP_CHECKED | 0x02);
    EXPECT_EQ(n.set_expanded(true), &n);
    EXPECT_TRUE(n.is_expanded());
    EXPECT_EQ(n.set_checked(false), &n);
    EXPECT_EQ(n.flags, SMP_HIDDEN | SMP_EXPANDED | 0x02);
    n.set_expanded(false);
    EXPECT_FALSE(n.is_expanded());
    EXPECT_EQ(n.get_kind(), 0);
}

// Orders by pointer value, with the highest address first.
int by_address_desc(const void* a, const void* b) {
    auto x = *static_cast<Smp_Node* const*>(a);
    auto y = *static_cast<Smp_Node* const*>(b);
    return x < y ? 1 : (x > y ? -1 : 0);
}

TEST(DptrVct, GrowsByTriplingAndSortsWholePointers) {
    Dptr_vct<Smp_Node*> v(0);
    // A grow step of 0 given to the constructor becomes 1.
    EXPECT_EQ(v.grow_step, 1);
    std::vector<unsigned> capacities;
    std::vector<Smp_Node> nodes(10);
    for (auto& n : nodes) {
        unsigned before = v.capacity;
        v.add(&n);
        if (v.capacity != before) capacities.push_back(v.capacity);
    }
    // Capacity starts at the grow step of 1 and then triples each time it fills, so ten adds give
    // 1, 3, 9 and 27.
    EXPECT_EQ(capacities, (std::vector<unsigned>{1, 3, 9, 27}));
    EXPECT_EQ(v.count, 10u);
    // Slot 10 lies within the capacity of 27 and still reads as null.
    EXPECT_EQ(v.items[10], nullptr);  // the new tail is zero-filled

    // Every element keeps its full pointer value through the sort.
    v.sort(by_address_desc);
    EXPECT_EQ(v.compare, &by_address_desc);
    // std::vector stores nodes contiguously, so descending addresses put nodes[9] first.
    for (unsigned i = 0; i < v.count; ++i) EXPECT_EQ(v[i], &nodes[9 - i]);

    // A request whose capacity would overflow unsigned throws std::bad_alloc and leaves the
    // capacity at 27.
    EXPECT_THROW(v.grow(0xFFFFFFFFu), std::bad_alloc);  // the capacity would wrap
    EXPECT_EQ(v.capacity, 27u);
    v.clear();
    EXPECT_EQ(v.items, nullptr);
    EXPECT_EQ(v.count, 0u);
    EXPECT_EQ(v.capacity, 0u);
}

}  // namespace
