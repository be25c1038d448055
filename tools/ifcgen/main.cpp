// ifcgen: writes a generated IFC model of a plausible building.
//   ifcgen [--schema IFC2X3|IFC4] [--storeys N] [--rooms X Y] [--size MB] [--stats] OUTPUT.ifc
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/ifcgen/ifc_generator.h"

namespace {

// Prints the help to stderr and returns 2, so every caller can write `return usage();` and main
// exits with status 2 on bad arguments.
int usage() {
    std::cerr << "usage: ifcgen [--schema IFC2X3|IFC4] [--storeys N] [--rooms X Y] [--size MB] [--stats] OUTPUT.ifc\n"
                 "  --schema   IFC4 (default) or IFC2X3\n"
                 "  --storeys  storeys per building (default 2)\n"
                 "  --rooms    rooms of a storey along x and y (default 2 2)\n"
                 "  --size     add buildings until the file has at least MB megabytes\n"
                 "  --stats    print what the file holds\n";
    return 2;
}

// Accepts only whole decimal text from 1 to 100000: trailing characters ("12x"), an empty string
// (parses to 0) and 0 all fail, and `value` is left unchanged on failure.
bool positive(const char* text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 1 || v > 100000) return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    ifcgen::Options options;
    std::string output;
    bool stats_wanted = false;
    // An option without enough following values skips its branch and, since it starts with '-',
    // falls through to usage; "--rooms 3" at the end fails this way.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        int mb = 0;
        if (a == "--schema" && i + 1 < argc) {
            options.schema = argv[++i];
            if (options.schema != "IFC4" && options.schema != "IFC2X3") return usage();
        } else if (a == "--storeys" && i + 1 < argc) {
            if (!positive(argv[++i], options.storeys)) return usage();
        } else if (a == "--rooms" && i + 2 < argc) {
            if (!positive(argv[++i], options.rooms_x) || !positive(argv[++i], options.rooms_y)) return usage();
        } else if (a == "--size" && i + 1 < argc) {
            if (!positive(argv[++i], mb)) return usage();
            // Megabytes become bytes by shifting 20 bits, so --size 5 gives 5242880; even the
            // limit of 100000 fits easily in 64 bits.
            options.target_bytes = static_cast<uint64_t>(mb) << 20;
        } else if (a == "--stats") {
            stats_wanted = true;
        } else if (!a.empty() && a[0] != '-' && output.empty()) {
            output = a;
        } else {
            return usage();
        }
    }
    if (output.empty()) return usage();
    ifcgen::Stats stats;
    std::string error;
    // A write failure exits with 1, which is kept apart from the 2 for usage errors.
    if (!ifcgen::generate_file(options, output, stats, error)) {
        std::cerr << "ifcgen: " << error << "\n";
        return 1;
    }
    if (stats_wanted) {
        std::cout << "bytes " << stats.bytes << "\ninstances " << stats.instances << "\nobjects " << stats.objects
                  << "\nproperty-sets " << stats.property_sets << "\nproperties " << stats.properties
                  << "\nmaterials " << stats.materials << "\nchildren " << stats.children << "\n";
        // `entities` is a std::map, so the entity lines come out sorted by name.
        for (const auto& [entity, n] : stats.entities) std::cout << "entity " << entity << " " << n << "\n";
    }
    return 0;
}
