#include "host/ifc/ifc_model_builder.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <span>
#include <unordered_map>

#include "host/ifc/kept_instances.h"
#include "host/ifc/parallel_tasks.h"
#include "host/ifc/record_reader.h"
#include "host/ifc/step_record.h"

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

// Links from an instance (object or type) to other instances, in file order; sorted once by the
// first id (stable), then looked up by binary search.
class LinkTable {
public:
    void add(uint64_t from, uint64_t to) { links_.push_back({from, to}); }
    void finish() {
        std::stable_sort(links_.begin(), links_.end(), [](const Link& a, const Link& b) { return a.from < b.from; });
    }
    template <class F> void for_each(uint64_t from, F&& f) const {
        for (const Link* it = first(from); it != links_.end() && it->from == from; ++it) f(it->to);
    }
    bool contains(uint64_t from) const {
        const Link* it = first(from);
        return it != links_.end() && it->from == from;
    }

private:
    struct Link {
        uint64_t from, to;
    };
    const Link* first(uint64_t from) const {
        return std::lower_bound(links_.begin(), links_.end(), from, [](const Link& link, uint64_t v) { return link.from < v; });
    }
    MappedArray<Link> links_;
};

constexpr uint32_t kNoSet = 0xFFFFFFFFu;
// Marks a set link that stands for a relation with several sets (instance numbers stay below 2^60).
constexpr uint64_t kRelationLink = uint64_t{1} << 63;
// A material definition nests a few levels (usage, set, layer, material); deeper is hostile.
constexpr int kMaxMaterialDepth = 8;
// Instances a thread reads at a time, and blocks per thread at least (fewer: one thread).
constexpr size_t kInstanceBlock = 2048;
constexpr size_t kInstanceBlocksPerThread = 64;
// How often the text may be given back while the instances are read: every so many MB done
// with, and at most about 16 times (each time costs the system a walk over the pages and a word
// to every processor the threads ran on).
constexpr size_t kReleaseBytes = size_t{1} << 20;
constexpr size_t kReleasesPerPass = 16;

// Tasks that several threads finish out of order: the front is the first task not finished yet
// (every one before it is), moved on by the one thread that asks for it.
class TaskFront {
public:
    explicit TaskFront(size_t tasks) : done_(tasks) {}
    void finish(size_t task) { done_[task].store(true, std::memory_order_release); }
    size_t advance() {
        while (front_ < done_.size() && done_[front_].load(std::memory_order_acquire)) ++front_;
        return front_;
    }

private:
    std::vector<std::atomic<bool>> done_;
    size_t front_ = 0;
};

class Builder {
public:
    Builder(const StepFile& file, const SchemaTable& schema, Model& model, BuildReport& report,
            const BuildOptions& options)
        : file_(file), schema_(schema), model_(model), report_(report), progress_(options.progress),
          check_attributes_(options.check_attributes),
          max_threads_(options.max_threads ? options.max_threads : ~size_t{0}), release_text_(options.release_text),
          reader_(file, schema, attributes_, model, report, false),
          rec_(reader_.rec()) {}

    void run() {
        classify_types();
        const size_t n = file_.instances().size();
        register_objects();
        read_instances();
        release_text(0, file_.text().size());
        for (Block& block : blocks_) {
            for (size_t r = 0; r < block.relations.size(); ++r) apply_relation(block, r);
            report_progress(static_cast<size_t>(&block - blocks_.data()) * kInstanceBlock, n, 0.5, 0.3);
            block = Block();
        }
        links_left_ = std::max<size_t>(file_.text().size() / 4, 1u << 16);
        own_sets_.finish();
        own_materials_.finish();
        type_of_.finish();
        std::vector<Object>& objects = model_.objects();
        first_set_ = static_cast<uint32_t>(model_.property_set_count());
        for (size_t i = 0; i < objects.size(); ++i) {
            attach_sets_and_materials(objects[i]);
            link_ends_.push_back({object_sets_.size(), object_materials_.size()});
            report_progress(i, objects.size(), 0.8, 0.1);
        }
        give_objects_their_links();
        build_planned_sets();
    }

private:
    void release_text(size_t begin, size_t end) {
        if (release_text_) release_text_(begin, end);
    }

    // For thread 0 of a pass whose tasks read the text in rising order, with where the first
    // unfinished task's text starts: gives back the text before it once enough has gathered
    // since the last time.
    void release_before(size_t front_offset, size_t& released_to) {
        if (front_offset < released_to + std::max(kReleaseBytes, file_.text().size() / kReleasesPerPass)) return;
        release_text(released_to, front_offset);
        released_to = front_offset;
    }

    // Every 64K items of a one-thread loop; `any` for the calling thread's share of a
    // several-thread one, where it meets only some of the items (its caller keeps each percent once).
    void report_progress(size_t i, size_t n, double base, double span, bool any = false) {
        if (progress_ && (any || (i & 0xFFFF) == 0) && n)
            progress_(base + span * static_cast<double>(i) / static_cast<double>(n));
    }

    void warn(std::string message) { reader_.warn(std::move(message)); }

    void classify_types() {
        roles_.resize(file_.type_count(), Role::none);
        kept_kinds_.resize(file_.type_count(), KeptKind::none);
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
                kept_kinds_[t] = kept_kind(name);
            }
        }
    }

    const StepInstance* resolve(uint64_t from, uint64_t id) { return reader_.resolve(from, id); }
    bool read(const StepInstance& inst) { return reader_.read(inst); }
    Text text_of(const StepValue& v) { return reader_.text_of(v); }
    void refs_of(const StepValue& v, std::vector<uint64_t>& out) { reader_.refs_of(v, out); }

    // A set given an index, to be built by build_planned_sets().
    struct Planned {
        const StepInstance* inst;
        uint64_t id;
        size_t warnings_before;  // the report's warning count when it was planned
        bool pset;               // a property set (else an element quantity)
    };

    // The instances read in one go: objects are filled in place, relations kept for
    // apply_relation() in file order, with the warnings of their reading.
    struct ReadRelation {
        const StepInstance* inst;
        uint64_t one;
        uint32_t related_end;  // related ids from the previous relation's sets_end
        uint32_t sets_end;
    };
    struct Block {
        size_t first_object = 0;  // model index of the block's first object
        std::vector<ReadRelation> relations;
        std::vector<uint64_t> ids;  // every relation's related ids, then its set ids
        std::vector<std::pair<size_t, BuildReport>> relation_warnings;  // by relation, rising
        size_t next_warned = 0;
    };

    // Every object into the model, in file order, with its entity; the rest is read with the
    // relations by read_instances().
    void register_objects() {
        const auto& instances = file_.instances();
        size_t object_count = 0;
        for (const StepInstance& inst : instances) object_count += role_of(inst) == Role::object;
        model_.reserve(object_count, model_.property_set_count());
        blocks_.resize((instances.size() + kInstanceBlock - 1) / kInstanceBlock);
        for (size_t i = 0; i < instances.size(); ++i) {
            if (i % kInstanceBlock == 0) blocks_[i / kInstanceBlock].first_object = model_.objects().size();
            const StepInstance& inst = instances[i];
            // instance numbers are unique in a file that parsed
            if (role_of(inst) == Role::object) model_.add_new_object(inst.id).entity = entities_[inst.type];
        }
    }

    // Thread t's reader of a several-thread pass (made on its first task; texts interned shared
    // when there are several threads), its warnings going to `report`.
    RecordReader& thread_reader(std::vector<std::unique_ptr<RecordReader>>& readers, size_t t, BuildReport& report) {
        if (!readers[t])
            readers[t] = std::make_unique<RecordReader>(file_, schema_, attributes_, model_, report, readers.size() > 1);
        readers[t]->set_report(report);
        return *readers[t];
    }

    Role role_of(const StepInstance& inst) const { return inst.type < roles_.size() ? roles_[inst.type] : Role::none; }

    // Reads the objects' parameters and the relations' references, and keeps what later steps
    // use of the material definitions, sets and properties (kept_), a block of instances at a
    // time on several threads when the file is large. The objects' warnings come first, in file
    // order, as a one-thread pass over the objects gives them (those of a kept instance are
    // given where it is used). The text is given back behind the blocks done: nothing later
    // reads it but for the odd instance of an unexpected kind.
    void read_instances() {
        const auto& instances = file_.instances();
        const size_t threads = std::min(task_threads(blocks_.size(), kInstanceBlocksPerThread), max_threads_);
        kept_.prepare(file_, kInstanceBlock, threads, std::move(kept_kinds_));
        std::vector<BuildReport> object_warnings(blocks_.size());
        std::vector<std::unique_ptr<RecordReader>> readers(threads);
        std::vector<std::vector<uint64_t>> related(threads), sets(threads);
        TaskFront front(blocks_.size());
        size_t released_to = 0;  // thread 0's
        run_tasks(blocks_.size(), threads, [&](size_t t, size_t b) {
            BuildReport& object_report = object_warnings[b];
            BuildReport relation_report;
            RecordReader& reader = thread_reader(readers, t, object_report);
            Block& block = blocks_[b];
            Object* object = model_.objects().data() + block.first_object;
            kept_.begin_block(t, b);
            const size_t end = std::min(instances.size(), (b + 1) * kInstanceBlock);
            for (size_t i = b * kInstanceBlock; i < end; ++i) {
                const StepInstance& inst = instances[i];
                const Role role = role_of(inst);
                if (role == Role::object) {
                    reader.set_report(object_report);
                    read_object(reader, inst, *object++);
                } else if (role > Role::object) {
                    reader.set_report(relation_report);
                    if (read_relation(reader, inst, role, block, related[t], sets[t]) &&
                        relation_report.warning_count)
                        block.relation_warnings.emplace_back(block.relations.size() - 1, std::exchange(relation_report, {}));
                } else if (kept_.kind_of(inst) != KeptKind::none) {
                    kept_.keep(t, reader, inst, i);
                }
            }
            front.finish(b);
            if (t == 0) {
                report_progress(b, blocks_.size(), 0.0, 0.5, true);
                // The blocks before the front are done with: their text lies before its first instance.
                const size_t done = front.advance();
                release_before(done < blocks_.size() ? instances[done * kInstanceBlock].offset : file_.text().size(),
                               released_to);
            }
        });
        for (BuildReport& warnings : object_warnings) append_warnings(warnings);
    }

    void append_warnings(BuildReport& warnings) {
        for (std::string& message : warnings.warnings) add_warning(report_, std::move(message));
        report_.warning_count += warnings.warning_count - warnings.warnings.size();
    }

    void read_object(RecordReader& reader, const StepInstance& inst, Object& o) {
        if (!reader.read(inst)) return;
        const StepRecord& rec = reader.rec();
        o.name = reader.text_of(rec[2]);
        o.description = reader.text_of(rec[3]);
        o.has_geometry = file_.type_name(inst.type) != "IFCPROJECT" && rec[6].kind == Kind::Ref;
    }

    // A relation's references: `related` the ids on the many side, `sets` the property sets,
    // `one` the single id; each list without repeats.
    bool read_relation(RecordReader& reader, const StepInstance& inst, Role role, Block& block,
                       std::vector<uint64_t>& related, std::vector<uint64_t>& sets) {
        if (!reader.read(inst)) return false;
        const StepRecord& rec = reader.rec();
        related.clear();
        sets.clear();
        uint64_t one = 0;
        const bool one_is_parent = role == Role::aggregates || role == Role::voids;
        if (role == Role::voids) {
            if (rec[4].kind == Kind::Ref && rec[5].kind == Kind::Ref) {
                one = rec[4].ref;
                related.push_back(rec[5].ref);
            }
        } else if (role == Role::contained) {
            reader.unique_refs_of(rec[4], related);
            if (rec[5].kind == Kind::Ref) one = rec[5].ref;
        } else if (role == Role::defines_by_properties) {
            reader.unique_refs_of(rec[4], related);
            reader.unique_refs_of(rec[5], sets);
        } else {
            reader.unique_refs_of(rec[one_is_parent ? 5 : 4], related);
            if (rec[one_is_parent ? 4 : 5].kind == Kind::Ref) one = rec[one_is_parent ? 4 : 5].ref;
        }
        block.ids.insert(block.ids.end(), related.begin(), related.end());
        const auto related_end = static_cast<uint32_t>(block.ids.size());
        block.ids.insert(block.ids.end(), sets.begin(), sets.end());
        block.relations.push_back({&inst, one, related_end, static_cast<uint32_t>(block.ids.size())});
        return true;
    }

    // A relation read by read_instances(), with the warnings of its reading first.
    void apply_relation(Block& block, size_t r) {
        if (block.next_warned < block.relation_warnings.size() && block.relation_warnings[block.next_warned].first == r)
            append_warnings(block.relation_warnings[block.next_warned++].second);
        const ReadRelation& rel = block.relations[r];
        const StepInstance& inst = *rel.inst;
        const Role role = role_of(inst);
        const uint64_t* ids = block.ids.data();
        const size_t related_begin = r ? block.relations[r - 1].sets_end : 0;
        const std::span<const uint64_t> related(ids + related_begin, ids + rel.related_end);
        const uint64_t one = rel.one;
        if (role == Role::defines_by_properties) {
            // One set links to it directly; a list of sets is kept once, and the objects link
            // to the relation (so a long list for many objects costs no more than the file).
            sets_.assign(ids + rel.related_end, ids + rel.sets_end);
            std::erase_if(sets_, [&](uint64_t set) { return !resolve(inst.id, set); });
            uint64_t link = sets_.size() == 1 ? sets_.front() : inst.id | kRelationLink;
            if (sets_.size() > 1) relation_sets_.emplace(inst.id, sets_);
            if (!sets_.empty())
                for (uint64_t id : related)
                    if (resolve(inst.id, id)) own_sets_.add(id, link);
            sets_.clear();
            return;
        }
        if (!one || !resolve(inst.id, one)) return;
        if (role == Role::defines_by_type || role == Role::associates_material) {
            for (uint64_t id : related)
                if (resolve(inst.id, id)) (role == Role::defines_by_type ? type_of_ : own_materials_).add(id, one);
            return;
        }
        Object* parent = model_.find(one);
        for (uint64_t id : related) {
            if (!resolve(inst.id, id)) continue;
            if (parent && model_.find(id) && id != one) parent->children.push_back(id);
        }
    }

    // The property sets: own in file order, then those of the type (its HasPropertySets, then
    // any related to it); each set once. Materials: own, else those of the type. Every set and
    // name an object is offered counts against the budget, repeats included.
    // They are gathered in object_sets_ and object_materials_ (see give_objects_their_links()).
    void attach_sets_and_materials(const Object& o) {
        if (spent_) return;
        links_.clear();
        own_sets_.for_each(o.id, [&](uint64_t link) { links_.push_back(link); });
        remove_repeats(links_, seen_);
        step_sets_.clear();
        for (uint64_t link : links_) append_sets(link, step_sets_);
        uint64_t type = 0;
        type_of_.for_each(o.id, [&](uint64_t t) { if (!type) type = t; });
        if (type) {
            const std::vector<uint64_t>& of_type = type_sets(type);
            if (spend(of_type.size())) step_sets_.insert(step_sets_.end(), of_type.begin(), of_type.end());
        }
        remove_repeats(step_sets_, seen_);
        for (uint64_t set : step_sets_)
            if (const uint32_t index = plan_set(o.id, set); index != kNoSet) object_sets_.push_back(index);
        const uint64_t source = own_materials_.contains(o.id) ? o.id : type;
        if (source)
            own_materials_.for_each(source, [&](uint64_t m) {
                const auto [first, count] = materials(source, m);
                if (spend(count)) object_materials_.append(material_names_.begin() + first, count);
            });
    }

    // Copies the gathered set indexes and material names into the objects' own lists, on several
    // threads for a large model (the lists' memory is brought in by the threads at once, not by
    // the one thread that works the links out object after object).
    void give_objects_their_links() {
        std::vector<Object>& objects = model_.objects();
        const size_t tasks = (objects.size() + kInstanceBlock - 1) / kInstanceBlock;
        const size_t threads = std::min(task_threads(tasks, kInstanceBlocksPerThread / 4), max_threads_);
        run_tasks(tasks, threads, [&](size_t, size_t task) {
            for (size_t i = task * kInstanceBlock; i < std::min(objects.size(), (task + 1) * kInstanceBlock); ++i) {
                const LinkEnds from = i ? link_ends_[i - 1] : LinkEnds{};
                const LinkEnds to = link_ends_[i];
                objects[i].property_sets.assign(object_sets_.begin() + from.sets, object_sets_.begin() + to.sets);
                objects[i].materials.assign(object_materials_.begin() + from.materials,
                                            object_materials_.begin() + to.materials);
            }
        });
        object_sets_.clear();
        object_materials_.clear();
        link_ends_.clear();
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
        remove_repeats(links_, seen_);
        for (uint64_t link : links_) append_sets(link, sets);
        remove_repeats(sets, seen_);
        std::erase_if(sets, [&](uint64_t set) { return !resolve(type, set); });
        return type_sets_.emplace(type, std::move(sets)).first->second;
    }

    // The model index of a property or quantity set; kNoSet for anything else. A set gets its
    // index when it is first met; its contents are read later, by build_planned_sets().
    uint32_t plan_set(uint64_t from, uint64_t id) {
        const StepInstance* inst = resolve(from, id);
        if (!inst) return kNoSet;
        const auto at = static_cast<size_t>(inst - file_.instances().begin());
        KeptSet* kept = kept_.set(at);
        uint32_t& cached = kept ? kept->plan : other_plans_[at];
        if (cached) return cached == kNoSet ? kNoSet : cached - 1;
        uint32_t index = kNoSet;
        const std::string_view type = file_.type_name(inst->type);
        if (type == "IFCPROPERTYSET" || type == "IFCELEMENTQUANTITY") {
            index = first_set_ + static_cast<uint32_t>(planned_.size());
            planned_.push_back({inst, id, report_.warning_count, type == "IFCPROPERTYSET"});
        } else {
            read(*inst);  // only for its warning
        }
        cached = index == kNoSet ? kNoSet : index + 1;
        return index;
    }

    // A set's warnings, by its place in the plan.
    struct SetWarnings {
        size_t set;
        BuildReport report;
    };

    // Builds the planned sets from what was kept of them and adds them to the model in plan order,
    // each as it is built (on one thread: a set takes little building, and sets built at once on
    // several threads would all be held in fresh memory until their turn); their warnings take the
    // place in the report they would have had, had each set been read where it was planned.
    void build_planned_sets() {
        const size_t n = planned_.size();
        size_t properties = 0;  // at most this many: references to missing instances are skipped
        for (const Planned& plan : planned_)
            if (const KeptSet* kept = kept_.set(static_cast<size_t>(plan.inst - file_.instances().begin())))
                properties += kept->count;
        model_.reserve(model_.objects().size(), model_.property_set_count() + n, model_.property_count() + properties);
        std::vector<SetWarnings> warned;
        BuildReport local;
        RecordReader reader(file_, schema_, attributes_, model_, local, false);
        for (size_t j = 0; j < n; ++j) {
            model_.add_property_set(set_contents(reader, planned_[j]));
            if (local.warning_count) warned.push_back({j, std::exchange(local, {})});
            report_progress(j, n, 0.9, 0.1);
        }
        merge_set_warnings(warned);
    }

    // A planned set: its name and its properties in order (references to missing instances are
    // warned of and skipped), with the warnings its reading and that of its properties give.
    PropertySet set_contents(RecordReader& reader, const Planned& plan) {
        const auto& instances = file_.instances();
        const auto at = static_cast<size_t>(plan.inst - instances.begin());
        const KeptSet* kept = kept_.set(at);
        if (!kept) {  // an instance of an unexpected kind: read from the text
            if (reader.read(*plan.inst)) return reader.set_contents(plan.id, plan.pset);
            return {};
        }
        reader.check_attributes(*plan.inst, kept->attributes);
        PropertySet set;
        set.name = kept->name;
        if (kept->named > kept->count)
            reader.warn_repeats(plan.id, plan.pset, kept->raw_name ? &kept_.raw_name(at, *kept) : nullptr,
                                kept->named - kept->count);
        set.properties.reserve(kept->count);
        for (const uint64_t item : kept_.refs(at, kept->first, kept->count)) {
            const StepInstance* p = reader.resolve(plan.id, item);
            if (!p) continue;
            if (const KeptProperty* property = kept_.property(static_cast<size_t>(p - instances.begin()))) {
                reader.check_attributes(*p, property->attributes);
                set.properties.push_back(property->property);
            } else if (reader.read(*p)) {
                reader.property(*p, set.properties.emplace_back());
            }
        }
        return set;
    }

    // Puts the warnings of each set (in plan order) after the report's warnings that came before
    // its plan.
    void merge_set_warnings(std::vector<SetWarnings>& warned) {
        if (warned.empty()) return;
        BuildReport merged;
        size_t taken = 0;  // of the report's warnings
        auto take_until = [&](size_t end) {
            for (; taken < end; ++taken) {
                if (taken < report_.warnings.size()) add_warning(merged, std::move(report_.warnings[taken]));
                else ++merged.warning_count;
            }
        };
        for (SetWarnings& w : warned) {
            take_until(planned_[w.set].warnings_before);
            for (std::string& message : w.report.warnings) add_warning(merged, std::move(message));
            merged.warning_count += w.report.warning_count - w.report.warnings.size();
        }
        take_until(report_.warning_count);
        report_ = std::move(merged);
    }

    // --- materials ---

    // The names of a material definition, as a range of material_names_.
    std::pair<uint32_t, uint32_t> materials(uint64_t from, uint64_t id, int depth = 0) {
        const StepInstance* inst = file_.find(id);
        if (!inst || depth > kMaxMaterialDepth) {
            resolve(from, id);  // the warning
            return {0, 0};
        }
        const auto at = static_cast<size_t>(inst - file_.instances().begin());
        KeptMaterial* kept = kept_.material(at);
        NameRange& cached = kept ? kept->names : other_materials_[at];
        if (cached.count_plus_one == 0) {
            cached.count_plus_one = 1;  // empty while it is worked out (a definition that contains itself)
            std::vector<Text> names;
            collect_materials(from, id, names, depth);
            const size_t first = material_names_.size();
            material_names_.append(names.data(), names.size());
            // neither the kept records nor the map's entries move meanwhile, so `cached` still stands
            cached = {static_cast<uint32_t>(first), static_cast<uint32_t>(names.size() + 1)};
        }
        return {cached.first, cached.count_plus_one - 1};
    }

    // Material names of a material definition, in order: a material, a list, a layer set (or its
    // usage), a constituent set, a profile set (or its usage), or one layer, constituent or profile.
    // Definitions were read with the instances (read_material); anything else is read here only
    // for its warning.
    void collect_materials(uint64_t from, uint64_t id, std::vector<Text>& out, int depth) {
        const StepInstance* inst = resolve(from, id);
        if (!inst) return;
        const auto at = static_cast<size_t>(inst - file_.instances().begin());
        const KeptMaterial* def = kept_.material(at);
        if (!def) {
            read(*inst);
            return;
        }
        reader_.check_attributes(*inst, def->attributes);
        if (kept_.kind_of(*inst) == KeptKind::material) {
            if (def->name && spend(1)) out.push_back(def->name);
            return;
        }
        for (const uint64_t part : kept_.refs(at, def->first, def->count)) {
            // each part worked out once for the whole file (a layer set is shared)
            const auto [first, count] = materials(id, part, depth + 1);
            if (spend(count))  // every name counts, however often a part is named
                out.insert(out.end(), material_names_.begin() + first, material_names_.begin() + first + count);
        }
    }

    const StepFile& file_;
    const SchemaTable& schema_;
    Model& model_;
    BuildReport& report_;
    const std::function<void(double)>& progress_;
    const bool check_attributes_;
    const size_t max_threads_;
    const std::function<void(size_t, size_t)>& release_text_;

    std::vector<Role> roles_;              // per type index
    std::vector<KeptKind> kept_kinds_;     // per type index (until read_instances())
    std::vector<const char*> entities_;    // per type index: interned entity of object types
    std::vector<unsigned char> attributes_;  // per type index: the schema's attribute count, 0 unchecked
    RecordReader reader_;
    const StepRecord& rec_;
    std::vector<uint64_t> sets_, step_sets_, links_;
    std::vector<Block> blocks_;
    IdSet seen_;
    LinkTable own_sets_, own_materials_, type_of_;
    KeptInstances kept_;
    // For an instance position: the model index of a property set + 1 (0: not planned yet, kNoSet:
    // no set), and the (first, count + 1) range of a material definition's names in
    // material_names_; in the kept records, else (an instance of an unexpected kind) here.
    std::unordered_map<size_t, uint32_t> other_plans_;
    std::unordered_map<size_t, NameRange> other_materials_;
    MappedArray<Text> material_names_;
    // The objects' set indexes and material names, object after object, and where each object's end.
    MappedArray<uint32_t> object_sets_;
    MappedArray<Text> object_materials_;
    struct LinkEnds {
        size_t sets = 0, materials = 0;
    };
    MappedArray<LinkEnds> link_ends_;
    // Sets given an index and still to be built, in index order.
    MappedArray<Planned> planned_;
    uint32_t first_set_ = 0;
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
                     const BuildOptions& options) {
    Builder(file, schema, model, report, options).run();
}

} // namespace host::ifc
