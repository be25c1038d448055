#pragma once
// Loading an IFC file (STEP exchange structure, IFC2X3, IFC4 or IFC4X3; the older IFC2X and
// IFC2X2 as IFC2X3) into a new model.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/model.h"

namespace host {

// Called now and then during a load, on the thread that loads, with the share done, 0 to 100
// (each value at most once, rising). The reader reports progress only through this.
using LoadProgress = std::function<void(int percent)>;

struct IfcLoadReport {
    std::vector<std::string> warnings;  // the first ones (dangling references and the like)
    size_t warning_count = 0;           // all of them
};

// Reads the file at `path` into a new model (object ids are the instance numbers). On failure
// answers null and sets `error` (with line and column for a malformed file); nothing is kept
// half-way. The model's load_ms holds the time the load took. A large file is read by up to
// `max_threads` threads (0: as many as suit the machine).
std::unique_ptr<Model> load_ifc_file(const std::string& path, std::string& error,
                                     const LoadProgress& progress = {}, IfcLoadReport* report = nullptr,
                                     size_t max_threads = 0);

// The same for the text of a file held in memory.
std::unique_ptr<Model> load_ifc_text(std::string_view text, std::string& error,
                                     const LoadProgress& progress = {}, IfcLoadReport* report = nullptr);

} // namespace host
