#pragma once
// Reads the instances the IFC mapping uses, for one thread: its own parameter record and text
// buffer, warnings to the report it is given. Several readers may build property sets of one
// model at once when their texts go to the model's shared interning.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/model.h"
#include "host/ifc/id_set.h"
#include "host/ifc/recent_texts.h"
#include "host/ifc/ifc_model_builder.h"
#include "host/ifc/schema_tables.h"
#include "host/ifc/step_file.h"
#include "host/ifc/step_record.h"

namespace host::ifc {

class RecordReader {
public:
    // `attributes`: per type index, the schema's number of attributes (0: not checked).
    RecordReader(const StepFile& file, const SchemaTable& schema, const std::vector<unsigned char>& attributes,
                 Model& model, BuildReport& report, bool shared_texts);

    // Reads the parameters of an instance into rec(); warns when their number is not the
    // schema's (the values are taken by position all the same). False for a complex instance.
    bool read(const StepInstance& inst) {
        if (!read_quietly(inst)) return false;
        check_attributes(inst, rec_.size());
        return true;
    }
    // The same without the warning (for a caller that gives it later, through check_attributes).
    bool read_quietly(const StepInstance& inst) {
        return inst.type != StepFile::kComplexType && rec_.read(file_.text(), inst.offset);
    }
    // The warning read() gives when an instance has `count` parameters, if any.
    void check_attributes(const StepInstance& inst, size_t count);
    const StepRecord& rec() const { return rec_; }

    // The instance of a reference; null (with a warning naming `from`) when it is not in the file.
    const StepInstance* resolve(uint64_t from, uint64_t id);
    // A string parameter as an interned text; null for anything else.
    Text text_of(const StepValue& v);
    // The references of a parameter that is one reference, a list of them or a typed list.
    void refs_of(const StepValue& v, std::vector<uint64_t>& out) const;
    // The same, each once in its first place, in `out` (emptied first); answers how many
    // references the parameter names, repeats included.
    size_t unique_refs_of(const StepValue& v, std::vector<uint64_t>& out) {
        out.clear();
        return append_unique_refs(v, out);
    }
    // The same, appended to `out`.
    size_t append_unique_refs(const StepValue& v, std::vector<uint64_t>& out);
    // The warning of a property set (`pset`) or element quantity that names `again` of its items
    // again; `raw_name` its name as the file writes it, when it is a string.
    void warn_repeats(uint64_t id, bool pset, const std::string* raw_name, size_t again);
    void warn(std::string message) { add_warning(*report_, std::move(message)); }
    // Where warnings go from now on.
    void set_report(BuildReport& report) { report_ = &report; }

    // The property set (`pset`) or element quantity `id` whose parameters read() has just read: its
    // name and its properties in order (references to missing instances are warned of and skipped).
    PropertySet set_contents(uint64_t id, bool pset);
    // The property (or quantity) whose parameters read() has just read: its name and value, set
    // in `p` (a new, value-initialised property where it is kept).
    void property(const StepInstance& inst, Property& p);

private:
    void set_value(const StepValue& v, Property& p);
    void append_value_text(const StepValue& v, std::u16string& out);
    Text intern(std::u16string_view text) { return cache_ ? cache_->intern(text) : model_.text(text); }

    const StepFile& file_;
    const SchemaTable& schema_;
    const std::vector<unsigned char>& attributes_;
    Model& model_;
    BuildReport* report_;
    std::unique_ptr<TextCache> cache_;  // with shared texts
    RecentTexts recent_;
    StepRecord rec_;
    std::u16string buffer_;
    std::vector<uint64_t> items_, listed_;
    IdSet seen_;
};

} // namespace host::ifc
