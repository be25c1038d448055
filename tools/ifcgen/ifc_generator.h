#pragma once
// Generator of valid IFC files (IFC2X3 or IFC4) of a plausible building at any scale: a project,
// a site, buildings with storeys, each storey a grid of rooms (spaces) bounded by walls with
// openings filled by doors and windows, a floor slab and columns; wall types with their own
// property sets, property sets of every value type, quantities, materials, layer sets and
// (IFC4) constituent and profile sets, and names with non-ASCII characters.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace ifcgen {

struct Options {
    std::string schema = "IFC4";     // "IFC2X3" or "IFC4"
    int storeys = 2;                 // storeys per building
    int rooms_x = 2, rooms_y = 2;    // the room grid of a storey
    // When above 0: buildings of `storeys` storeys are added until the file has at least this
    // many bytes (the last storey written completes the file).
    uint64_t target_bytes = 0;
};

// What a generated file holds, counted as the generator writes it.
struct Stats {
    uint64_t bytes = 0;
    uint64_t instances = 0;
    uint64_t objects = 0;            // the project and every product
    uint64_t property_sets = 0;      // property sets and quantity sets attached to objects, per object
    uint64_t properties = 0;         // their properties and quantities, per object
    uint64_t materials = 0;          // material names attached to objects, per object
    uint64_t children = 0;           // child links of the structure tree
    std::map<std::string, uint64_t> entities;  // objects per STEP entity name
};

// Writes the file to `out`; false when writing failed.
bool generate(const Options& options, std::FILE* out, Stats& stats);
// Writes the file to `path`; false with `error` set when it cannot be written.
bool generate_file(const Options& options, const std::string& path, Stats& stats, std::string& error);

} // namespace ifcgen
