#pragma once
// The viewer's model tree: the spatial structure from the children relations (project > site >
// building > storey > elements) as indented lines in display order.
#include <string>
#include <vector>

#include "host/core/model.h"

namespace viewer_app {

struct TreeLine {
    object_id id = 0;
    int level = 0;
    std::u16string text;  // "IfcWall  Wall 1"
};

// The roots are the objects nobody lists as a child (a project first); each object appears once
// even when the relations loop. Objects beyond `limit` lines are left out.
std::vector<TreeLine> model_tree_lines(const host::Model& model, size_t limit = 100000);
// "IfcWall  Name" (the name alone when the entity is unknown, the entity alone without a name).
std::u16string object_label(const host::Model& model, const host::Object& o);

}  // namespace viewer_app
