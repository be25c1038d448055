/*
 * Turns the model's child lists into a tree in which each object has exactly one place. Project
 * objects are placed first, depth first, then objects nobody lists, then what only loops reach.
 * Builder records each object's parent and the (parent, child) edges in placing order.
 * build_model_tree then marks the part outside the projects and packs the edges into per-parent
 * ranges of children_, delimited by begin_.
 */
#include "host/viewer/window/model_tree.h"

#include <cstring>

namespace viewer_app {

namespace {

struct Builder {
    const host::Model& model;
    std::vector<uint32_t> parent;
    std::vector<bool> placed, listed;  // listed: some object names it as a child
    std::vector<std::pair<uint32_t, uint32_t>> edges;  // (parent, child) in placing order

    uint32_t index_of(object_id id) const {
        const host::Object* o = model.find(id);
        // The index is the object's position in the objects array, found by pointer difference; an
        // id the model cannot find gives kNone, and its relation is dropped.
        return o ? static_cast<uint32_t>(o - model.objects().data()) : ModelTree::kNone;
    }

    // Places the object and, depth first, every unplaced object below it.
    void place(uint32_t top) {
        // The stack holds (object, parent) pairs, and children are pushed in reverse so that the
        // first child pops first, keeping the model's order. An object pushed twice is placed only
        // by its first pop, so duplicate or looping relations still give it a single node.
        std::vector<std::pair<uint32_t, uint32_t>> stack{{top, ModelTree::kNone}};
        while (!stack.empty()) {
            const auto [i, p] = stack.back();
            stack.pop_back();
            if (placed[i]) continue;
            placed[i] = true;
            parent[i] = p;
            if (p != ModelTree::kNone) edges.emplace_back(p, i);
            const auto& children = model.objects()[i].children;
            for (auto c = children.rbegin(); c != children.rend(); ++c) {
                const uint32_t ci = index_of(*c);
                if (ci != ModelTree::kNone && !placed[ci]) stack.emplace_back(ci, i);
            }
        }
    }
};

}  // namespace

ModelTree build_model_tree(const host::Model& model) {
    const auto& objects = model.objects();
    const uint32_t n = static_cast<uint32_t>(objects.size());
    Builder b{model, std::vector<uint32_t>(n, ModelTree::kNone), std::vector<bool>(n), std::vector<bool>(n), {}};
    for (const host::Object& o : objects)
        for (object_id c : o.children)
            if (const uint32_t ci = b.index_of(c); ci != ModelTree::kNone && ci != b.index_of(o.id)) b.listed[ci] = true;

    ModelTree tree;
    for (uint32_t i = 0; i < n; ++i)
        if (objects[i].entity && std::strcmp(objects[i].entity, "IFCPROJECT") == 0) {
            tree.roots.push_back(i);
            b.place(i);
        }
    const bool structured = !tree.roots.empty();
    // Without a project, the unreached objects form the top level itself; with one, they go under
    // the outside node.
    std::vector<uint32_t>& others = structured ? tree.outside : tree.roots;
    const size_t first_other = b.edges.size();
    // Roots nobody lists as a child, then what only loops reach (each loop from its first object).
    for (bool loops : {false, true})
        for (uint32_t i = 0; i < n; ++i)
            if (!b.placed[i] && (loops || !b.listed[i])) {
                // Example: if A lists B and B lists A, neither is unlisted, so the first pass
                // skips both; the second pass makes A a top, with B below it.
                others.push_back(i);
                b.place(i);
            }

    tree.in_outside_.assign(n, false);
    if (structured) {
        for (uint32_t i : tree.outside) tree.in_outside_[i] = true;
        // Everything placed after the projects is outside: the tops pushed here and, through the
        // edges added since first_other, every object below them.
        for (size_t e = first_other; e < b.edges.size(); ++e) tree.in_outside_[b.edges[e].second] = true;
        tree.outside_count = tree.outside.size() + (b.edges.size() - first_other);
    }
    // Children grouped by parent, each group in placing order (which is the model's order).
    tree.begin_.assign(n + 1, 0);
    // Counting sort: count the children per parent at p+1, turn the counts into start offsets with
    // prefix sums, then drop each edge into its parent's next slot. Example: edges (0,1), (0,2),
    // (2,3) with n=4 give begin_ 0,2,2,3,3 and children_ 1,2,3.
    for (const auto& [p, c] : b.edges) ++tree.begin_[p + 1];
    for (uint32_t i = 0; i < n; ++i) tree.begin_[i + 1] += tree.begin_[i];
    tree.children_.resize(b.edges.size());
    std::vector<uint32_t> fill(tree.begin_.begin(), tree.begin_.end() - 1);
    for (const auto& [p, c] : b.edges) tree.children_[fill[p]++] = c;
    tree.parent = std::move(b.parent);
    return tree;
}

}  // namespace viewer_app
