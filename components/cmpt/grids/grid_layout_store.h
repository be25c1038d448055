#pragma once
// The store of column layouts that an application hands to its column grids
// (VO_column_grid::GridsConfig; the library never sets it). It holds one config::Grid record per
// grid id: the columns in display order with their id text, width and hidden state, whether the
// shared free width was on, and the one-row list mode. The grid finds and adds records and tells
// the store when it changed one. config::MemoryGrids keeps the records for the run;
// config::RegistryGrids (grid_layout_registry.h) keeps them in the per-user registry store.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/unicode_string.h"

namespace config {

struct GridColumn {
    std::string id;  // the VO_column's Id
    int width = 0;
    bool hidden = false;
};

struct Grid {
    UnicodeString name;             // the grid's Id
    bool align_col_on = false;      // the align column of the set-up record was in use
    std::uint8_t reserved = 0;      // kept as read, never used by the grid
    bool one_row_list = false;
    std::vector<GridColumn> columns;  // in display order
};

class Grids {
public:
    virtual ~Grids() = default;
    // The record of a grid (exact comparison of the name), or null.
    Grid* find(const UnicodeString& name);
    // A new record with the name, appended.
    Grid* add(const UnicodeString& name);
    // The grid filled or corrected the record; a store that persists writes it here.
    virtual void changed(const Grid& g);
    int count() const { return static_cast<int>(grids_.size()); }
    Grid* item(int index) const { return grids_.at(static_cast<size_t>(index)).get(); }

protected:
    std::vector<std::unique_ptr<Grid>> grids_;
};

// The records for as long as the object lives.
class MemoryGrids : public Grids {};

}  // namespace config
