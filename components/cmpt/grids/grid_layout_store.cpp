/*
 * A record list searched linearly by name; add does not check for an existing name, and the base
 * changed() stores nothing.
 */
#include "components/cmpt/grids/grid_layout_store.h"

namespace config {

Grid* Grids::find(const UnicodeString& name) {
    for (const auto& g : grids_)
        if (g->name == name) return g.get();
    return nullptr;
}

Grid* Grids::add(const UnicodeString& name) {
    grids_.push_back(std::make_unique<Grid>());
    grids_.back()->name = name;
    return grids_.back().get();
}

void Grids::changed(const Grid&) {}

}  // namespace config
