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
#include "host/ifc/recent_records.h"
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
    // Room for the instances of `file`, read in blocks of `block` instances by up to `threads`
    // threads; `kinds` per type index.
    void prepare(const StepFile& file, size_t block, size_t threads, std::vector<KeptKind> kinds);
    KeptKind kind_of(const StepInstance& inst) const {
        return inst.type < kinds_.size() ? kinds_[inst.type] : KeptKind::none;
    }
    // Thread `thread` reads block `block` next (its instances one after another, by keep()).
    void begin_block(size_t thread, size_t block);
    // Reads and keeps the instance at position `at` of the thread's block, without its warnings.
    void keep(size_t thread, RecordReader& reader, const StepInstance& inst, size_t at);

    // What is kept of the instance at position `at` (null when nothing, or not of that kind).
    KeptMaterial* material(size_t at);
    const KeptProperty* property(size_t at) const;
    KeptSet* set(size_t at);
    // A kept list of references of the instance at position `at`.
    std::span<const uint64_t> refs(size_t at, uint32_t first, uint32_t count) const {
        const Block& block = blocks_[at / block_];
        return std::span<const uint64_t>(stores_[block.store].refs.begin() + block.refs + first, count);
    }
    const std::string& raw_name(size_t at, const KeptSet& set) const {
        const Block& block = blocks_[at / block_];
        return stores_[block.store].names[block.names + set.raw_name - 1];
    }

private:
    // The records of one thread, block after block (in memory of huge pages: they are many).
    struct Store {
        MappedArray<KeptMaterial> materials;
        MappedArray<KeptProperty> properties;
        MappedArray<KeptSet> sets;
        MappedArray<uint64_t> refs;
        std::vector<std::string> names;
        std::vector<uint64_t> listed;
        RecentRecords<KeptProperty> recent;  // the properties kept lately
    };
    // Where a block's records start in the store of the thread that read it.
    struct Block {
        size_t store = 0;
        size_t materials = 0, properties = 0, sets = 0, refs = 0, names = 0;
    };
    // The text of the instance at `at` from the '(' of its parameters to the last ';' before the
    // next instance: its parameters and its end (and any comment after it); empty for the last.
    std::string_view record_text(size_t at) const;
    // The record of the instance at `at` in `records` (of its block's store), when it is of `kind`.
    template <class T> T* record(size_t at, KeptKind kind, MappedArray<T> Store::*records, size_t Block::*first) const;

    const StepFile* file_ = nullptr;
    size_t block_ = 1;
    std::vector<KeptKind> kinds_;
    std::vector<Block> blocks_;
    mutable std::vector<Store> stores_;
    MappedArray<uint32_t> slots_;  // per instance position: the index + 1 of its record in its block's
};

} // namespace host::ifc
