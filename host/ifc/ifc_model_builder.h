#pragma once
// Maps a checked STEP file of an IFC schema onto the viewer's model: objects (the project and
// every product) with names, descriptions and geometry flag, the structure tree (aggregation,
// spatial containment, openings), property sets and quantities (own and of the object's type)
// and materials (own, else of the object's type).
#include <functional>
#include <string>
#include <vector>

#include "host/core/model.h"
#include "host/ifc/schema_tables.h"
#include "host/ifc/step_file.h"

namespace host::ifc {

// Warnings kept at most (the rest are only counted).
constexpr size_t kMaxWarnings = 200;

struct BuildReport {
    std::vector<std::string> warnings;  // the first kMaxWarnings
    size_t warning_count = 0;           // all of them
};

// Counts a warning and keeps it while there is room.
void add_warning(BuildReport& report, std::string message);

struct BuildOptions {
    std::function<void(double fraction)> progress;
    // Whether to warn of instances whose number of attributes is not the schema's (off for a
    // file of another release read with these tables).
    bool check_attributes = true;
    // A large file is read by up to this many threads (0: as many as the process may use, at
    // most kMaxTaskThreads); the model and the warnings, in their order, are those of one thread.
    size_t max_threads = 0;
    // Called now and then while the model is built, on the calling thread, with a range of the
    // text that no later step reads (while the instances are read, the part before what the
    // threads read, every few MB; then the whole text): the rare instance read later is read
    // again where it lies, so a caller holding a mapping of the file can give those pages back.
    std::function<void(size_t begin, size_t end)> release_text;
};

// Fills `model` (empty) from `file`, read with `schema`. Never fails on content: a reference to
// a missing instance is a warning and the relation is skipped; an instance the mapping reads
// whose number of attributes is not the schema's is a warning; what is not understood is ignored.
void build_ifc_model(const StepFile& file, const SchemaTable& schema, Model& model, BuildReport& report,
                     const BuildOptions& options = {});

} // namespace host::ifc
