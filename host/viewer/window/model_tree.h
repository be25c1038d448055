#pragma once
// The viewer's model tree: the spatial structure from the children relations (project > site >
// building > storey > elements), each object exactly once even when the relations loop or list an
// object twice; the objects the projects do not reach have a node of their own ("outside"). Built
// once per model, in time linear in the objects and relations.
#include <cstdint>
#include <span>
#include <vector>

#include "host/core/model.h"

namespace viewer_app {

struct ModelTree {
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    // The top level (object indexes): the projects, or every root when the model has no project.
    std::vector<uint32_t> roots;
    // The tops of what the projects do not reach, shown under the "outside" node (empty when none
    // or when the model has no project); outside_count: every object below that node.
    std::vector<uint32_t> outside;
    size_t outside_count = 0;
    // Per object index: the parent's index (kNone at the top level and the tops of `outside`).
    std::vector<uint32_t> parent;
    // Per object index: its children in the tree, in the model's order.
    std::span<const uint32_t> children_of(uint32_t index) const {
        return {children_.data() + begin_[index], children_.data() + begin_[index + 1]};
    }
    bool is_outside(uint32_t index) const { return in_outside_[index]; }

    std::vector<uint32_t> begin_, children_;
    std::vector<bool> in_outside_;
};

ModelTree build_model_tree(const host::Model& model);

}  // namespace viewer_app
