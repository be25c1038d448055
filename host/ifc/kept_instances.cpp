#include "host/ifc/kept_instances.h"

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
    if (entity == "IFCPROPERTYSET") return KeptKind::property_set;
    if (entity == "IFCELEMENTQUANTITY") return KeptKind::element_quantity;
    if (entity.starts_with("IFCPROPERTY") || entity.starts_with("IFCQUANTITY") || entity == "IFCCOMPLEXPROPERTY")
        return KeptKind::property;
    return KeptKind::none;
}

void KeptInstances::prepare(const StepFile& file, size_t block, std::vector<KeptKind> kinds) {
    file_ = &file;
    block_ = block;
    kinds_ = std::move(kinds);
    blocks_.assign((file.instances().size() + block - 1) / block, Block());
    slots_.assign_zero(file.instances().size());
}

void KeptInstances::keep(RecordReader& reader, const StepInstance& inst, size_t at) {
    const KeptKind kind = kind_of(inst);
    if (kind == KeptKind::none || !reader.read_quietly(inst)) return;
    const StepRecord& rec = reader.rec();
    Block& block = blocks_[at / block_];
    const auto attributes = static_cast<uint32_t>(rec.size());
    const auto first = static_cast<uint32_t>(block.refs.size());
    switch (kind) {
        case KeptKind::material:
            block.materials.push_back({reader.text_of(rec[0]), first, 0, attributes, {}});
            slots_[at] = static_cast<uint32_t>(block.materials.size());
            break;
        case KeptKind::material_parts_at_0:
        case KeptKind::material_parts_at_2:
            reader.refs_of(rec[kind == KeptKind::material_parts_at_0 ? 0 : 2], block.refs);
            block.materials.push_back({nullptr, first, static_cast<uint32_t>(block.refs.size() - first), attributes, {}});
            slots_[at] = static_cast<uint32_t>(block.materials.size());
            break;
        case KeptKind::property:
            block.properties.push_back({reader.property(inst), attributes});
            slots_[at] = static_cast<uint32_t>(block.properties.size());
            break;
        case KeptKind::property_set:
        case KeptKind::element_quantity: {
            KeptSet set;
            set.name = reader.text_of(rec[2]);
            set.attributes = attributes;
            set.first = first;
            set.named = static_cast<uint32_t>(reader.append_unique_refs(rec[kind == KeptKind::property_set ? 4 : 5], block.refs));
            set.count = static_cast<uint32_t>(block.refs.size() - first);
            if (set.named > set.count && rec[2].kind == StepValue::Kind::String) {
                block.names.emplace_back(rec[2].text);
                set.raw_name = static_cast<uint32_t>(block.names.size());
            }
            block.sets.push_back(set);
            slots_[at] = static_cast<uint32_t>(block.sets.size());
            break;
        }
        case KeptKind::none: break;
    }
}

uint32_t KeptInstances::slot(size_t at, KeptKind kind) const {
    if (at >= slots_.size() || kind_of(file_->instances()[at]) != kind) return 0;
    return slots_[at];
}

KeptMaterial* KeptInstances::material(size_t at) {
    const KeptKind kind = at < slots_.size() ? kind_of(file_->instances()[at]) : KeptKind::none;
    if (kind != KeptKind::material && kind != KeptKind::material_parts_at_0 && kind != KeptKind::material_parts_at_2)
        return nullptr;
    const uint32_t s = slots_[at];
    return s ? &blocks_[at / block_].materials[s - 1] : nullptr;
}

const KeptProperty* KeptInstances::property(size_t at) const {
    const uint32_t s = slot(at, KeptKind::property);
    return s ? &blocks_[at / block_].properties[s - 1] : nullptr;
}

KeptSet* KeptInstances::set(size_t at) {
    const KeptKind kind = at < slots_.size() ? kind_of(file_->instances()[at]) : KeptKind::none;
    if (kind != KeptKind::property_set && kind != KeptKind::element_quantity) return nullptr;
    const uint32_t s = slots_[at];
    return s ? &blocks_[at / block_].sets[s - 1] : nullptr;
}

} // namespace host::ifc
