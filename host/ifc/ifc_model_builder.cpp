#include "host/ifc/ifc_model_builder.h"

#include <algorithm>
#include <unordered_map>

#include "host/ifc/step_record.h"
#include "host/ifc/step_string.h"
#include "host/ifc/value_text.h"

namespace host::ifc {

namespace {

using Kind = StepValue::Kind;

// What an entity means to the mapping.
enum class Role : uint8_t {
    none, object, aggregates, contained, voids, defines_by_properties, defines_by_type, associates_material
};

Role relation_role(std::string_view name) {
    if (name == "IFCRELAGGREGATES") return Role::aggregates;
    if (name == "IFCRELCONTAINEDINSPATIALSTRUCTURE") return Role::contained;
    if (name == "IFCRELVOIDSELEMENT") return Role::voids;
    if (name == "IFCRELDEFINESBYPROPERTIES") return Role::defines_by_properties;
    if (name == "IFCRELDEFINESBYTYPE") return Role::defines_by_type;
    if (name == "IFCRELASSOCIATESMATERIAL") return Role::associates_material;
    return Role::none;
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != b[i]) return false;
    }
    return true;
}

// Links from an instance (object or type) to other instances, in file order; sorted once by the
// first id (stable), then looked up by binary search.
class LinkTable {
public:
    void add(uint64_t from, uint64_t to) { links_.emplace_back(from, to); }
    void finish() {
        std::stable_sort(links_.begin(), links_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    template <class F> void for_each(uint64_t from, F&& f) const {
        auto it = std::lower_bound(links_.begin(), links_.end(), from,
                                   [](const auto& link, uint64_t v) { return link.first < v; });
        for (; it != links_.end() && it->first == from; ++it) f(it->second);
    }
    bool contains(uint64_t from) const {
        auto it = std::lower_bound(links_.begin(), links_.end(), from,
                                   [](const auto& link, uint64_t v) { return link.first < v; });
        return it != links_.end() && it->first == from;
    }

private:
    std::vector<std::pair<uint64_t, uint64_t>> links_;
};

constexpr uint32_t kNoSet = 0xFFFFFFFFu;
// No instance has this number (they stay below 2^60).
constexpr uint64_t kNoRef = ~uint64_t{0};
// Marks a set link that stands for a relation with several sets (instance numbers stay below 2^60).
constexpr uint64_t kRelationLink = uint64_t{1} << 63;
// A material definition nests a few levels (usage, set, layer, material); deeper is hostile.
constexpr int kMaxMaterialDepth = 8;

// Keeps the first of every id, in order: short lists by comparison, long ones through a sorted
// (id, position) copy in `scratch`.
void remove_repeats(std::vector<uint64_t>& ids, std::vector<std::pair<uint64_t, uint32_t>>& scratch) {
    if (ids.size() <= 16) {
        auto kept = ids.begin();
        for (auto it = ids.begin(); it != ids.end(); ++it)
            if (std::find(ids.begin(), kept, *it) == kept) *kept++ = *it;
        ids.erase(kept, ids.end());
        return;
    }
    scratch.clear();
    for (size_t i = 0; i < ids.size(); ++i) scratch.emplace_back(ids[i], static_cast<uint32_t>(i));
    std::sort(scratch.begin(), scratch.end());
    size_t first_of_run = 0;
    for (size_t i = 1; i < scratch.size(); ++i) {  // a repeat: its id marked with a free value
        if (scratch[i].first != scratch[first_of_run].first) first_of_run = i;
        else ids[scratch[i].second] = kNoRef;
    }
    std::erase(ids, kNoRef);
}

class Builder {
public:
    Builder(const StepFile& file, const SchemaTable& schema, Model& model, BuildReport& report,
            const std::function<void(double)>& progress, bool check_attributes)
        : file_(file), schema_(schema), model_(model), report_(report), progress_(progress),
          check_attributes_(check_attributes) {}

    void run() {
        classify_types();
        const auto& instances = file_.instances();
        const size_t n = instances.size();
        size_t object_count = 0;
        for (const StepInstance& inst : instances)
            object_count += inst.type < roles_.size() && roles_[inst.type] == Role::object;
        model_.objects().reserve(object_count);
        for (size_t i = 0; i < n; ++i) {
            const StepInstance& inst = instances[i];
            if (inst.type < roles_.size() && roles_[inst.type] == Role::object) add_object(inst);
            report_progress(i, n, 0.0, 0.5);
        }
        for (size_t i = 0; i < n; ++i) {
            const StepInstance& inst = instances[i];
            if (inst.type < roles_.size() && roles_[inst.type] > Role::object) relation(inst, roles_[inst.type]);
            report_progress(i, n, 0.5, 0.3);
        }
        links_left_ = std::max<size_t>(file_.text().size() / 4, 1u << 16);
        set_index_.assign_zero(n);
        material_index_.assign_zero(n);
        own_sets_.finish();
        own_materials_.finish();
        type_of_.finish();
        std::vector<Object>& objects = model_.objects();
        for (size_t i = 0; i < objects.size(); ++i) {
            attach_sets_and_materials(objects[i]);
            report_progress(i, objects.size(), 0.8, 0.2);
        }
    }

private:
    void report_progress(size_t i, size_t n, double base, double span) {
        if (progress_ && (i & 0xFFFF) == 0 && n) progress_(base + span * static_cast<double>(i) / static_cast<double>(n));
    }

    void warn(std::string message) { add_warning(report_, std::move(message)); }

    void classify_types() {
        roles_.resize(file_.type_count(), Role::none);
        entities_.resize(file_.type_count(), nullptr);
        attributes_.resize(file_.type_count(), 0);
        for (uint32_t t = 0; t < file_.type_count(); ++t) {
            const std::string_view name = file_.type_name(t);
            const EntityInfo* info = find_entity(schema_, name);
            if (info && check_attributes_) attributes_[t] = info->attributes;
            if (info && info->is_object) {
                roles_[t] = Role::object;
                entities_[t] = model_.entity(info->step_name, info->schema_name);
            } else {
                roles_[t] = relation_role(name);
            }
        }
    }

    // The instance of a reference; null (with a warning naming `from`) when it is not in the file.
    const StepInstance* resolve(uint64_t from, uint64_t id) {
        const StepInstance* inst = file_.find(id);
        if (!inst) warn("#" + std::to_string(from) + " refers to #" + std::to_string(id) + ", which is not in the file");
        return inst;
    }

    // Reads the parameters of an instance the mapping uses; warns when their number is not the
    // schema's (the values are taken by position all the same).
    bool read(const StepInstance& inst) {
        if (inst.type == StepFile::kComplexType || !rec_.read(file_.text(), inst.offset)) return false;
        if (const size_t expected = attributes_[inst.type]; expected && rec_.size() != expected)
            warn("#" + std::to_string(inst.id) + ": " + std::string(file_.type_name(inst.type)) + " has " +
                 std::to_string(rec_.size()) + " attributes, the schema " + schema_.name + " gives it " +
                 std::to_string(expected));
        return true;
    }

    Text text_of(const StepValue& v) {
        if (v.kind != Kind::String) return nullptr;
        buffer_.clear();
        decode_step_string(v.text, buffer_);
        return model_.text(buffer_);
    }

    // The references of a parameter that is one reference, a list of them or a typed list.
    void refs_of(const StepValue& v, std::vector<uint64_t>& out) {
        if (v.kind == Kind::Ref) out.push_back(v.ref);
        if (v.kind != Kind::List && v.kind != Kind::Typed) return;
        for (uint32_t i = 0; i < v.count; ++i) refs_of(rec_.child(v, i), out);
    }

    void add_object(const StepInstance& inst) {
        if (!read(inst)) return;
        Object& o = model_.add_object(inst.id);
        o.entity = entities_[inst.type];
        o.name = text_of(rec_[2]);
        o.description = text_of(rec_[3]);
        o.has_geometry = file_.type_name(inst.type) != "IFCPROJECT" && rec_[6].kind == Kind::Ref;
    }

    // A relation: `related` holds the ids on the many side, `one` the single id.
    void relation(const StepInstance& inst, Role role) {
        if (!read(inst)) return;
        related_.clear();
        uint64_t one = 0;
        const bool one_is_parent = role == Role::aggregates || role == Role::voids;
        if (role == Role::voids) {
            if (rec_[4].kind == Kind::Ref && rec_[5].kind == Kind::Ref) {
                one = rec_[4].ref;
                related_.push_back(rec_[5].ref);
            }
        } else if (role == Role::contained) {
            refs_of(rec_[4], related_);
            if (rec_[5].kind == Kind::Ref) one = rec_[5].ref;
        } else if (role == Role::defines_by_properties) {
            refs_of(rec_[4], related_);
            refs_of(rec_[5], sets_);
        } else {
            refs_of(rec_[one_is_parent ? 5 : 4], related_);
            if (rec_[one_is_parent ? 4 : 5].kind == Kind::Ref) one = rec_[one_is_parent ? 4 : 5].ref;
        }
        remove_repeats(related_, scratch_);
        if (role == Role::defines_by_properties) {
            // One set links to it directly; a list of sets is kept once, and the objects link
            // to the relation (so a long list for many objects costs no more than the file).
            remove_repeats(sets_, scratch_);
            std::erase_if(sets_, [&](uint64_t set) { return !resolve(inst.id, set); });
            uint64_t link = sets_.size() == 1 ? sets_.front() : inst.id | kRelationLink;
            if (sets_.size() > 1) relation_sets_.emplace(inst.id, sets_);
            if (!sets_.empty())
                for (uint64_t id : related_)
                    if (resolve(inst.id, id)) own_sets_.add(id, link);
            sets_.clear();
            return;
        }
        if (!one || !resolve(inst.id, one)) return;
        if (role == Role::defines_by_type || role == Role::associates_material) {
            for (uint64_t id : related_)
                if (resolve(inst.id, id)) (role == Role::defines_by_type ? type_of_ : own_materials_).add(id, one);
            return;
        }
        Object* parent = model_.find(one);
        for (uint64_t id : related_) {
            if (!resolve(inst.id, id)) continue;
            if (parent && model_.find(id) && id != one) parent->children.push_back(id);
        }
    }

    // The property sets: own in file order, then those of the type (its HasPropertySets, then
    // any related to it); each set once. Materials: own, else those of the type. Every set and
    // name an object is offered counts against the budget, repeats included.
    void attach_sets_and_materials(Object& o) {
        if (spent_) return;
        links_.clear();
        own_sets_.for_each(o.id, [&](uint64_t link) { links_.push_back(link); });
        remove_repeats(links_, scratch_);
        step_sets_.clear();
        for (uint64_t link : links_) append_sets(link, step_sets_);
        uint64_t type = 0;
        type_of_.for_each(o.id, [&](uint64_t t) { if (!type) type = t; });
        if (type) {
            const std::vector<uint64_t>& of_type = type_sets(type);
            if (spend(of_type.size())) step_sets_.insert(step_sets_.end(), of_type.begin(), of_type.end());
        }
        remove_repeats(step_sets_, scratch_);
        for (uint64_t set : step_sets_)
            if (const uint32_t index = property_set(o.id, set); index != kNoSet) o.property_sets.push_back(index);
        const uint64_t source = own_materials_.contains(o.id) ? o.id : type;
        if (source)
            own_materials_.for_each(source, [&](uint64_t m) {
                const auto [first, count] = materials(source, m);
                if (spend(count))
                    o.materials.insert(o.materials.end(), material_names_.begin() + first,
                                       material_names_.begin() + first + count);
            });
    }

    // The sets a link stands for (one set, or every set of a relation), while the budget lasts.
    void append_sets(uint64_t link, std::vector<uint64_t>& out) {
        if (!(link & kRelationLink)) {
            if (spend(1)) out.push_back(link);
            return;
        }
        const auto it = relation_sets_.find(link & ~kRelationLink);
        if (it != relation_sets_.end() && spend(it->second.size()))
            out.insert(out.end(), it->second.begin(), it->second.end());
    }

    // Takes `n` from the budget of set and material links the objects may get; false (with one
    // warning) once it is spent. A file whose lists multiply (every set for every object) could
    // otherwise ask for far more memory than its size.
    bool spend(size_t n) {
        if (!spent_ && n <= links_left_) {
            links_left_ -= n;
            return true;
        }
        if (!spent_) warn("the file links more property sets and materials to its objects than it can hold; the rest are left out");
        spent_ = true;
        return false;
    }

    // --- property sets ---

    // The sets of a type object: its HasPropertySets, then those related to it; each once and
    // only those in the file (worked out once for all its objects).
    const std::vector<uint64_t>& type_sets(uint64_t type) {
        if (auto it = type_sets_.find(type); it != type_sets_.end()) return it->second;
        std::vector<uint64_t> sets;
        const StepInstance* inst = file_.find(type);
        if (inst && read(*inst)) refs_of(rec_[5], sets);
        links_.clear();
        own_sets_.for_each(type, [&](uint64_t link) { links_.push_back(link); });
        remove_repeats(links_, scratch_);
        for (uint64_t link : links_) append_sets(link, sets);
        remove_repeats(sets, scratch_);
        std::erase_if(sets, [&](uint64_t set) { return !resolve(type, set); });
        return type_sets_.emplace(type, std::move(sets)).first->second;
    }

    // The model index of a property or quantity set; kNoSet for anything else (built once).
    uint32_t property_set(uint64_t from, uint64_t id) {
        const StepInstance* inst = resolve(from, id);
        if (!inst) return kNoSet;
        uint32_t& cached = set_index_[static_cast<size_t>(inst - file_.instances().begin())];
        if (cached) return cached == kNoSet ? kNoSet : cached - 1;
        uint32_t index = kNoSet;
        if (read(*inst)) {
            const std::string_view type = file_.type_name(inst->type);
            const bool pset = type == "IFCPROPERTYSET";
            if (pset || type == "IFCELEMENTQUANTITY") {
                PropertySet set;
                set.name = text_of(rec_[2]);
                items_.clear();
                refs_of(rec_[pset ? 4 : 5], items_);
                set.properties.reserve(items_.size());
                for (uint64_t item : items_) {
                    const StepInstance* p = resolve(id, item);
                    if (p && read(*p)) set.properties.push_back(property(*p));
                }
                index = model_.add_property_set(std::move(set));
            }
        }
        cached = index == kNoSet ? kNoSet : index + 1;
        return index;
    }

    Property property(const StepInstance& inst) {
        const std::string_view type = file_.type_name(inst.type);
        Property p;
        p.name = text_of(rec_[0]);
        if (type == "IFCPROPERTYSINGLEVALUE") {
            set_value(rec_[2], p);
        } else if (type == "IFCPROPERTYENUMERATEDVALUE" || type == "IFCPROPERTYLISTVALUE") {
            const StepValue& list = rec_[2];
            if (list.kind == Kind::List) {
                buffer_.clear();
                append_value_text(list, buffer_);
                p.text = model_.text(buffer_);
            }
        } else if (type.substr(0, 11) == "IFCQUANTITY" && rec_[3].kind != Kind::Null) {
            p.type = ARDV_VALUE_REAL;
            p.number = rec_[3].number;
        }
        return p;
    }

    // A measure value: text types are texts, IfcInteger and IfcCountMeasure integers, IfcBoolean
    // and IfcLogical booleans (unknown is false), every other measure a real.
    void set_value(const StepValue& v, Property& p) {
        const std::string_view measure = v.kind == Kind::Typed ? v.text : std::string_view();
        const StepValue& inner = v.kind == Kind::Typed ? rec_.child(v, 0) : v;
        switch (inner.kind) {
            case Kind::Null:
            case Kind::Derived:
                return;
            case Kind::Enum:
                if (iequals(measure, "IFCBOOLEAN") || iequals(measure, "IFCLOGICAL")) {
                    p.type = ARDV_VALUE_BOOLEAN;
                    p.number = iequals(inner.text, "T") ? 1.0 : 0.0;
                    return;
                }
                break;
            case Kind::Integer:
            case Kind::Real:
                p.type = iequals(measure, "IFCINTEGER") || iequals(measure, "IFCCOUNTMEASURE") ? ARDV_VALUE_INTEGER
                                                                                                : ARDV_VALUE_REAL;
                p.number = inner.number;
                return;
            default:
                break;
        }
        buffer_.clear();
        append_value_text(inner, buffer_);
        p.text = model_.text(buffer_);
    }

    // Appends a value as text (for joined lists and values that are neither numbers nor booleans).
    void append_value_text(const StepValue& v, std::u16string& out) {
        switch (v.kind) {
            case Kind::String: decode_step_string(v.text, out); break;
            case Kind::Typed: append_value_text(rec_.child(v, 0), out); break;
            case Kind::Integer:
            case Kind::Real: {
                const std::string s = number_text(v.number);
                out.append(s.begin(), s.end());
                break;
            }
            case Kind::Enum:
            case Kind::Binary: out.append(v.text.begin(), v.text.end()); break;
            case Kind::List:
                for (uint32_t i = 0; i < v.count; ++i) {
                    if (i) out += u", ";
                    append_value_text(rec_.child(v, i), out);
                }
                break;
            default: break;
        }
    }

    // --- materials ---

    // The names of a material definition, as a range of material_names_.
    std::pair<uint32_t, uint32_t> materials(uint64_t from, uint64_t id, int depth = 0) {
        const StepInstance* inst = file_.find(id);
        if (!inst || depth > kMaxMaterialDepth) {
            resolve(from, id);  // the warning
            return {0, 0};
        }
        auto& cached = material_index_[static_cast<size_t>(inst - file_.instances().begin())];
        if (cached.count_plus_one == 0) {
            cached.count_plus_one = 1;  // empty while it is worked out (a definition that contains itself)
            std::vector<Text> names;
            collect_materials(from, id, names, depth);
            const size_t first = material_names_.size();
            material_names_.insert(material_names_.end(), names.begin(), names.end());
            // the array does not move while a definition is worked out, so `cached` still stands
            cached = {static_cast<uint32_t>(first), static_cast<uint32_t>(names.size() + 1)};
        }
        return {cached.first, cached.count_plus_one - 1};
    }

    // Material names of a material definition, in order: a material, a list, a layer set (or its
    // usage), a constituent set, a profile set (or its usage), or one layer, constituent or profile.
    void collect_materials(uint64_t from, uint64_t id, std::vector<Text>& out, int depth) {
        const StepInstance* inst = resolve(from, id);
        if (!inst || !read(*inst)) return;
        const std::string_view type = file_.type_name(inst->type);
        int attribute = -1;
        if (type == "IFCMATERIAL") {
            if (Text name = text_of(rec_[0]); name && spend(1)) out.push_back(name);
            return;
        }
        if (type == "IFCMATERIALLIST" || type == "IFCMATERIALLAYERSETUSAGE" || type == "IFCMATERIALLAYERSET" ||
            type == "IFCMATERIALLAYER" || type == "IFCMATERIALLAYERWITHOFFSETS" ||
            type == "IFCMATERIALPROFILESETUSAGE" || type == "IFCMATERIALPROFILESETUSAGETAPERING")
            attribute = 0;
        else if (type == "IFCMATERIALCONSTITUENTSET" || type == "IFCMATERIALCONSTITUENT" ||
                 type == "IFCMATERIALPROFILESET" || type == "IFCMATERIALPROFILE" ||
                 type == "IFCMATERIALPROFILEWITHOFFSETS")
            attribute = 2;
        if (attribute < 0) return;
        const size_t mark = parts_.size();
        refs_of(rec_[static_cast<size_t>(attribute)], parts_);
        const size_t end = parts_.size();
        for (size_t i = mark; i < end; ++i) {  // each part worked out once for the whole file (a layer set is shared)
            const auto [first, count] = materials(id, parts_[i], depth + 1);
            if (spend(count))  // every name counts, however often a part is named
                out.insert(out.end(), material_names_.begin() + first, material_names_.begin() + first + count);
        }
        parts_.resize(mark);
    }

    const StepFile& file_;
    const SchemaTable& schema_;
    Model& model_;
    BuildReport& report_;
    const std::function<void(double)>& progress_;
    const bool check_attributes_;

    std::vector<Role> roles_;              // per type index
    std::vector<const char*> entities_;    // per type index: interned entity of object types
    std::vector<unsigned char> attributes_;  // per type index: the schema's attribute count, 0 unchecked
    StepRecord rec_;
    std::u16string buffer_;
    std::vector<uint64_t> related_, sets_, step_sets_, links_;
    std::vector<std::pair<uint64_t, uint32_t>> scratch_;
    LinkTable own_sets_, own_materials_, type_of_;
    // Per instance position: the model index of a property set + 1 (0: not built yet, kNoSet: no
    // set), and the (first, count + 1) range of a material definition's names in material_names_.
    MappedArray<uint32_t> set_index_;
    struct NameRange { uint32_t first, count_plus_one; };
    MappedArray<NameRange> material_index_;
    std::vector<Text> material_names_;
    std::vector<uint64_t> items_, parts_;
    std::unordered_map<uint64_t, std::vector<uint64_t>> type_sets_;
    std::unordered_map<uint64_t, std::vector<uint64_t>> relation_sets_;  // relations with several sets
    size_t links_left_ = 0;
    bool spent_ = false;
};

} // namespace

void add_warning(BuildReport& report, std::string message) {
    ++report.warning_count;
    if (report.warnings.size() < kMaxWarnings) report.warnings.push_back(std::move(message));
}

void build_ifc_model(const StepFile& file, const SchemaTable& schema, Model& model, BuildReport& report,
                     const std::function<void(double)>& progress, bool check_attributes) {
    Builder(file, schema, model, report, progress, check_attributes).run();
}

} // namespace host::ifc
