/*
 * Turns the instances of IFC property sets, element quantities and properties into the model's
 * PropertySet and Property values. A caller first has read() fill rec_ with one instance's
 * parameters; set_contents and property then take values from rec_ by position. Each text is
 * looked up in recent_ by its raw bytes before it is decoded and interned, either in the shared
 * cache or in the model's pool. Warnings about attribute counts, missing references and repeated
 * items go to the report currently set.
 */
#include "host/ifc/record_reader.h"

#include "host/ifc/step_string.h"
#include "host/ifc/value_text.h"

namespace host::ifc {

namespace {

using Kind = StepValue::Kind;

// Only a is upper-cased, so b must already be upper case: ("IfcLogical", "IFCLOGICAL") matches,
// the other way round does not.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != b[i]) return false;
    }
    return true;
}

} // namespace

RecordReader::RecordReader(const StepFile& file, const SchemaTable& schema, const std::vector<unsigned char>& attributes,
                           Model& model, BuildReport& report, bool shared_texts)
    : file_(file), schema_(schema), attributes_(attributes), model_(model), report_(&report),
      cache_(shared_texts ? std::make_unique<TextCache>(model.text_pool()) : nullptr) {}

void RecordReader::check_attributes(const StepInstance& inst, size_t count) {
    // A type index past the table, or a count of 0, is not checked; with 4 expected and 5 found
    // the warning is given, and the values are still used by position.
    if (const size_t expected = inst.type < attributes_.size() ? attributes_[inst.type] : 0; expected && count != expected)
        warn("#" + std::to_string(inst.id) + ": " + std::string(file_.type_name(inst.type)) + " has " +
             std::to_string(count) + " attributes, the schema " + schema_.name + " gives it " +
             std::to_string(expected));
}

const StepInstance* RecordReader::resolve(uint64_t from, uint64_t id) {
    const StepInstance* inst = file_.find(id);
    if (!inst) warn("#" + std::to_string(from) + " refers to #" + std::to_string(id) + ", which is not in the file");
    return inst;
}

Text RecordReader::text_of(const StepValue& v) {
    if (v.kind != Kind::String) return nullptr;
    // The lambda runs only when recent_ has no entry for these bytes; what it interns is then kept
    // for the next string written the same way.
    return recent_.text(v.text, [&] {
        buffer_.clear();
        decode_step_string(v.text, buffer_);
        return intern(buffer_);
    });
}

size_t RecordReader::append_unique_refs(const StepValue& v, std::vector<uint64_t>& out) {
    // A list held as plain ids (see StepRecord::refs) is read in place when long; a short one,
    // and a list that mixes references with other values (no ids: an empty span), through
    // refs_of and remove_repeats.
    const std::span<const uint64_t> ids = rec_.refs(v);
    // Short lists and mixed lists (an empty span) go this way: for #5, #7, #5, named is 3 and #5,
    // #7 are appended.
    if (ids.size() <= 16) {
        listed_.clear();
        refs_of(v, listed_);
        const size_t named = listed_.size();
        remove_repeats(listed_, seen_);
        out.insert(out.end(), listed_.begin(), listed_.end());
        return named;
    }
    // seen_ is cleared per call, so repeats are removed within this list only, not against ids
    // already in out.
    seen_.clear();
    for (uint64_t id : ids)
        if (seen_.insert(id)) out.push_back(id);
    // The count includes repeats: 20 ids with 3 repeated give 20, while 17 are appended.
    return ids.size();
}

void RecordReader::warn_repeats(uint64_t id, bool pset, const std::string* raw_name, size_t again) {
    warn("#" + std::to_string(id) + ": the " + (pset ? "property set " : "element quantity ") +
         (raw_name ? "'" + *raw_name + "' " : std::string()) + "names " + std::to_string(again) +
         " of its items again; each is kept once");
}

void RecordReader::refs_of(const StepValue& v, std::vector<uint64_t>& out) const {
    if (v.kind == Kind::Ref) out.push_back(v.ref);
    if (v.kind != Kind::List && v.kind != Kind::Typed) return;
    // A list stored as plain ids is copied whole; otherwise each child is visited in order, so
    // nested and typed lists add their references too.
    if (v.refs) {
        const std::span<const uint64_t> ids = rec_.refs(v);
        out.insert(out.end(), ids.begin(), ids.end());
        return;
    }
    for (uint32_t i = 0; i < v.count; ++i) refs_of(rec_.child(v, i), out);
}

PropertySet RecordReader::set_contents(uint64_t id, bool pset) {
    PropertySet set;
    // The name is taken first, because read() in the loop below replaces rec_ with each item's
    // parameters. Attribute 2 is the name; the items are attribute 4 of a property set and 5 of an
    // element quantity.
    set.name = text_of(rec_[2]);
    // The properties are a set: one named again stays in its first place.
    if (const size_t named = unique_refs_of(rec_[pset ? 4 : 5], items_); items_.size() < named) {
        const std::string raw_name(rec_[2].kind == Kind::String ? rec_[2].text : std::string_view());
        warn_repeats(id, pset, rec_[2].kind == Kind::String ? &raw_name : nullptr, named - items_.size());
    }
    set.properties.reserve(items_.size());
    for (uint64_t item : items_) {
        const StepInstance* p = resolve(id, item);
        // A missing or complex item adds no property; a property is added only after read() has
        // succeeded, so property() sees that item's parameters.
        if (p && read(*p)) property(*p, set.properties.emplace_back());
    }
    return set;
}

void RecordReader::property(const StepInstance& inst, Property& p) {
    const std::string_view type = file_.type_name(inst.type);
    p.name = text_of(rec_[0]);
    // The names are compared exactly, in the upper case in which they are written here.
    if (type == "IFCPROPERTYSINGLEVALUE") {
        set_value(rec_[2], p);
    } else if (type == "IFCPROPERTYENUMERATEDVALUE" || type == "IFCPROPERTYLISTVALUE") {
        const StepValue& list = rec_[2];
        // Elements are joined with ", " into one text; a value that is not a list leaves the
        // property as it was.
        if (list.kind == Kind::List) {
            buffer_.clear();
            append_value_text(list, buffer_);
            p.text = intern(buffer_);
        }
    } else if (type.substr(0, 11) == "IFCQUANTITY" && rec_[3].kind != Kind::Null) {
        p.type = ARDV_VALUE_REAL;
        p.number = rec_[3].number;
    }
}

// A measure value: text types are texts, IfcInteger and IfcCountMeasure integers, IfcBoolean
// and IfcLogical booleans (unknown is false), every other measure a real.
void RecordReader::set_value(const StepValue& v, Property& p) {
    // A typed value carries its measure name in text and its value as child 0; an untyped value
    // has no measure, so a number becomes a real.
    const std::string_view measure = v.kind == Kind::Typed ? v.text : std::string_view();
    const StepValue& inner = v.kind == Kind::Typed ? rec_.child(v, 0) : v;
    switch (inner.kind) {
        case Kind::Null:
        case Kind::Derived:
            return;
        case Kind::Enum:
            if (iequals(measure, "IFCBOOLEAN") || iequals(measure, "IFCLOGICAL")) {
                p.type = ARDV_VALUE_BOOLEAN;
                // Only a "T" is true; any other enumeration value gives 0.
                p.number = iequals(inner.text, "T") ? 1.0 : 0.0;
                return;
            }
            // An enumeration under any other measure falls through and is kept as its text.
            break;
        case Kind::Integer:
        case Kind::Real:
            p.type = iequals(measure, "IFCINTEGER") || iequals(measure, "IFCCOUNTMEASURE") ? ARDV_VALUE_INTEGER
                                                                                            : ARDV_VALUE_REAL;
            p.number = inner.number;
            return;
        case Kind::String:
            p.text = text_of(inner);
            return;
        default:
            break;
    }
    // Every kind not handled above, lists and binaries among them, is kept as text.
    buffer_.clear();
    append_value_text(inner, buffer_);
    p.text = intern(buffer_);
}

// Appends a value as text (for joined lists and values that are neither numbers nor booleans).
void RecordReader::append_value_text(const StepValue& v, std::u16string& out) {
    switch (v.kind) {
        case Kind::String: decode_step_string(v.text, out); break;
        case Kind::Typed: append_value_text(rec_.child(v, 0), out); break;
        case Kind::Integer:
        case Kind::Real: {
            const std::string s = number_text(v.number);
            // Each byte of the number's text becomes one UTF-16 unit.
            out.append(s.begin(), s.end());
            break;
        }
        case Kind::Enum:
        case Kind::Binary: out.append(v.text.begin(), v.text.end()); break;
        case Kind::List:
            for (uint32_t i = 0; i < v.count; ++i) {
                // The separator goes before every element except the first, so a one-element list
                // gets none.
                if (i) out += u", ";
                append_value_text(rec_.child(v, i), out);
            }
            break;
        default: break;
    }
}

} // namespace host::ifc
