/*
 * Sorts entity names into kinds of kept record and keeps, per reading thread, the parsed records
 * that later steps of the mapping use. prepare sets up one Block per `block` instances, one Store
 * per thread and one zeroed slot per instance. Before a thread keeps the instances of a block,
 * begin_block notes where that block's records start in the thread's store. keep appends records
 * to the store and puts in slots_ each record's index + 1, counted from its block's start. record
 * goes back from a position through its block to the store; a slot of 0 means nothing was kept.
 */
#include "host/ifc/kept_instances.h"

#include <cstring>

namespace host::ifc {

KeptKind kept_kind(std::string_view entity) {
    if (entity == "IFCMATERIAL") return KeptKind::material;
    if (entity == "IFCMATERIALLIST" || entity == "IFCMATERIALLAYERSETUSAGE" || entity == "IFCMATERIALLAYERSET" ||
        entity == "IFCMATERIALLAYER" || entity == "IFCMATERIALLAYERWITHOFFSETS" || entity == "IFCMATERIALPROFILESETUSAGE" ||
        entity == "IFCMATERIALPROFILESETUSAGETAPERING")
        return KeptKind::material_parts_at_0;
    if (entity == "IFCMATERIALCONSTITUENTSET" || entity == "IFCMATERIALCONSTITUENT" || entity == "IFCMATERIALPROFILESET" ||
        entity == "IFCMATERIALPROFILE" || entity == "IFCMATERIALPROFILEWITHOFFSETS")
        return KeptKind::material_parts_at_2;
    // These exact matches come before the prefix tests because "IFCPROPERTYSET" also starts with
    // "IFCPROPERTY" and would otherwise be kept as a property.
    if (entity == "IFCPROPERTYSET") return KeptKind::property_set;
    if (entity == "IFCELEMENTQUANTITY") return KeptKind::element_quantity;
    if (entity.starts_with("IFCPROPERTY") || entity.starts_with("IFCQUANTITY") || entity == "IFCCOMPLEXPROPERTY")
        return KeptKind::property;
    return KeptKind::none;
}

void KeptInstances::prepare(const StepFile& file, size_t block, size_t threads, std::vector<KeptKind> kinds) {
    file_ = &file;
    block_ = block;
    kinds_ = std::move(kinds);
    // Rounds up: 10 instances in blocks of 4 make 3 blocks.
    blocks_.assign((file.instances().size() + block - 1) / block, Block());
    stores_.clear();
    stores_.resize(threads);
    // Every slot starts at 0, which record() reads as nothing kept.
    slots_.assign_zero(file.instances().size());
}

void KeptInstances::begin_block(size_t thread, size_t block) {
    const Store& store = stores_[thread];
    // The sizes of the store's arrays at this point are the block's bases, so slots and `first`
    // values inside the block count from here.
    blocks_[block] = {thread, store.materials.size(), store.properties.size(), store.sets.size(), store.refs.size(),
                      store.names.size()};
}

std::string_view KeptInstances::record_text(size_t at) const {
    const auto& instances = file_->instances();
    // The last instance has no next offset to bound its text, so it gets an empty view.
    if (at + 1 >= instances.size()) return {};
    const size_t begin = instances[at].offset, next = instances[at + 1].offset;
    const char* start = file_->text().data() + begin;
    // Searches backwards from the next instance's start for the last ';'; with none found, the
    // view is empty.
    const auto* end = next > begin ? static_cast<const char*>(memrchr(start, ';', next - begin)) : nullptr;
    return end ? std::string_view(start, static_cast<size_t>(end - start)) : std::string_view();
}

void KeptInstances::keep(size_t thread, RecordReader& reader, const StepInstance& inst, size_t at) {
    const KeptKind kind = kind_of(inst);
    if (kind == KeptKind::none) return;
    Store& store = stores_[thread];
    const Block& block = blocks_[at / block_];
    // A property written as one kept lately is that property.
    const std::string_view text = kind == KeptKind::property ? record_text(at) : std::string_view();
    // A property of the same type and text as one kept lately is copied without parsing; its slot
    // points at the new copy, not at the earlier one.
    if (const KeptProperty* seen = kind == KeptKind::property ? store.recent.find(inst.type, text) : nullptr) {
        store.properties.push_back(*seen);
        slots_[at] = static_cast<uint32_t>(store.properties.size() - block.properties);
        return;
    }
    // When the record cannot be read, nothing is kept and the slot stays 0.
    if (!reader.read_quietly(inst)) return;
    const StepRecord& rec = reader.rec();
    const auto attributes = static_cast<uint32_t>(rec.size());
    // Relative to the block's refs base; refs() adds the base back.
    const auto first = static_cast<uint32_t>(store.refs.size() - block.refs);
    store.listed.clear();
    // Each record is filled where it is kept.
    switch (kind) {
        case KeptKind::material: {
            KeptMaterial& material = store.materials.emplace_back();
            material.name = reader.text_of(rec[0]);
            material.first = first;
            material.attributes = attributes;
            slots_[at] = static_cast<uint32_t>(store.materials.size() - block.materials);
            break;
        }
        case KeptKind::material_parts_at_0:
        case KeptKind::material_parts_at_2: {
            reader.refs_of(rec[kind == KeptKind::material_parts_at_0 ? 0 : 2], store.listed);
            store.refs.append(store.listed.data(), store.listed.size());
            KeptMaterial& material = store.materials.emplace_back();
            material.first = first;
            material.count = static_cast<uint32_t>(store.listed.size());
            material.attributes = attributes;
            slots_[at] = static_cast<uint32_t>(store.materials.size() - block.materials);
            break;
        }
        case KeptKind::property: {
            KeptProperty& property = store.properties.emplace_back();
            reader.property(inst, property.property);
            property.attributes = attributes;
            // Remembered so that a later property with identical text takes the copy path above.
            store.recent.keep(inst.type, text, property);
            slots_[at] = static_cast<uint32_t>(store.properties.size() - block.properties);
            break;
        }
        case KeptKind::property_set:
        case KeptKind::element_quantity: {
            KeptSet& set = store.sets.emplace_back();
            set.name = reader.text_of(rec[2]);
            set.attributes = attributes;
            set.first = first;
            // The items are attribute 4 of a property set and attribute 5 of an element quantity.
            // `named` counts repeats, while `listed` holds each item once: items #5, #5, #7 give
            // named 3 and count 2.
            set.named = static_cast<uint32_t>(reader.append_unique_refs(rec[kind == KeptKind::property_set ? 4 : 5], store.listed));
            set.count = static_cast<uint32_t>(store.listed.size());
            store.refs.append(store.listed.data(), store.listed.size());
            // The raw name is stored only when items repeat and the name is a string; otherwise
            // raw_name stays 0.
            if (set.named > set.count && rec[2].kind == StepValue::Kind::String) {
                store.names.emplace_back(rec[2].text);
                set.raw_name = static_cast<uint32_t>(store.names.size() - block.names);
            }
            slots_[at] = static_cast<uint32_t>(store.sets.size() - block.sets);
            break;
        }
        case KeptKind::none: break;
    }
}

template <class T>
T* KeptInstances::record(size_t at, KeptKind kind, MappedArray<T> Store::*records, size_t Block::*first) const {
    // A position outside the file has no slot.
    if (at >= slots_.size()) return nullptr;
    const KeptKind of = kind_of(file_->instances()[at]);
    // A request for a material also accepts both kinds of material parts, and a request for a
    // property set also accepts an element quantity.
    const bool match = of == kind || (kind == KeptKind::material && (of == KeptKind::material_parts_at_0 ||
                                                                      of == KeptKind::material_parts_at_2)) ||
                       (kind == KeptKind::property_set && of == KeptKind::element_quantity);
    // A kind that does not match reads as slot 0, so the caller gets null.
    const uint32_t s = match ? slots_[at] : 0;
    if (!s) return nullptr;
    const Block& block = blocks_[at / block_];
    // The slot is the index + 1 from the block's base, so 1 is taken off.
    return &(stores_[block.store].*records)[block.*first + s - 1];
}

KeptMaterial* KeptInstances::material(size_t at) { return record(at, KeptKind::material, &Store::materials, &Block::materials); }

const KeptProperty* KeptInstances::property(size_t at) const {
    return record(at, KeptKind::property, &Store::properties, &Block::properties);
}

KeptSet* KeptInstances::set(size_t at) { return record(at, KeptKind::property_set, &Store::sets, &Block::sets); }

} // namespace host::ifc
