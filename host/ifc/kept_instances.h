#pragma once
// What the reading of the instances keeps of those that later steps of the mapping use
// (material definitions, properties, property sets and element quantities), so that those
// steps need not read the file's text again: the text can be given back as soon as the
// instances are read. Every kept record holds its number of attributes too, for the warning
// that reading it would give where it is used.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/model.h"
#include "host/ifc/mapped_array.h"
#include "host/ifc/record_reader.h"
#include "host/ifc/step_file.h"

namespace host::ifc {

// What is kept of an entity: a material's name, the parts of another material definition (in
// its first or third attribute), a property, or the items of a property set or element quantity.
enum class KeptKind : uint8_t {
    none, material, material_parts_at_0, material_parts_at_2, property, property_set, element_quantity
};
KeptKind kept_kind(std::string_view entity);

// A range of names (first, count + 1; 0: not worked out yet).
struct NameRange {
    uint32_t first = 0, count_plus_one = 0;
};

struct KeptMaterial {
    Text name;            // a material's
    uint32_t first = 0;   // the parts, in refs()
    uint32_t count = 0;
    uint32_t attributes = 0;
    NameRange names;      // the names it gives, worked out once by the mapping
};

struct KeptProperty {
    Property property;
    uint32_t attributes = 0;
};

struct KeptSet {
    Text name;
    uint32_t first = 0;   // its items, each once, in refs()
    uint32_t count = 0;
    uint32_t named = 0;   // the items it names, repeats included
    uint32_t attributes = 0;
    uint32_t raw_name = 0;  // when it repeats items and its name is a string: the raw name's index + 1
    uint32_t plan = 0;      // the mapping's: its model index + 1 once planned
};

class KeptInstances {
public:
    // Room for the instances of `file`, read in blocks of `block` instances; `kinds` per type index.
    void prepare(const StepFile& file, size_t block, std::vector<KeptKind> kinds);
    KeptKind kind_of(const StepInstance& inst) const {
        return inst.type < kinds_.size() ? kinds_[inst.type] : KeptKind::none;
    }
    // Reads and keeps the instance at position `at` (by the one thread that reads its block),
    // without its warnings.
    void keep(RecordReader& reader, const StepInstance& inst, size_t at);

    // What is kept of the instance at position `at` (null when nothing, or not of that kind).
    KeptMaterial* material(size_t at);
    const KeptProperty* property(size_t at) const;
    KeptSet* set(size_t at);
    // A kept list of references of the instance at position `at`.
    std::span<const uint64_t> refs(size_t at, uint32_t first, uint32_t count) const {
        return std::span<const uint64_t>(blocks_[at / block_].refs).subspan(first, count);
    }
    const std::string& raw_name(size_t at, const KeptSet& set) const { return blocks_[at / block_].names[set.raw_name - 1]; }

private:
    struct Block {
        std::vector<KeptMaterial> materials;
        std::vector<KeptProperty> properties;
        std::vector<KeptSet> sets;
        std::vector<uint64_t> refs;
        std::vector<std::string> names;
    };
    uint32_t slot(size_t at, KeptKind kind) const;

    const StepFile* file_ = nullptr;
    size_t block_ = 1;
    std::vector<KeptKind> kinds_;
    std::vector<Block> blocks_;
    MappedArray<uint32_t> slots_;  // per instance position: the index + 1 of its record in its block's
};

} // namespace host::ifc
