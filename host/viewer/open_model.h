#pragma once
// Opening a model file, the one way the viewer does it (start-up, the `load` command, the
// window's Open and Reload): the file is read into a new model, then the new model is handed to
// the host, which fires the model-load event. Reading touches neither the host nor the plug-ins,
// so the window runs it on a worker thread and hands the model over on its own thread; scripts
// and start-up run both halves at once through open_model.
#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>

#include "host/core/model.h"
#include "host/ifc/ifc_loader.h"

namespace viewer_app {

// A model file as read: the model, or null with the reason.
struct ReadModel {
    std::unique_ptr<host::Model> model;
    std::string error;
    host::IfcLoadReport report;
};

// Where the warnings of a load go: each line is `prefix` and one warning (the first 20, then how
// many more there were).
struct WarningOut {
    std::ostream& out;
    const char* prefix;
};
// The program's own: standard error, "ardenview: warning: ".
WarningOut stderr_warnings();

// Reads the IFC file at `path` into a new model (any thread).
ReadModel read_model(const std::string& path, const host::LoadProgress& progress = {});
// Hands what was read to the host (the thread that calls plug-ins): true when the host has the new
// model; else false with `error` set, and the host keeps the model it had.
bool install_model(ReadModel read, std::string& error, const WarningOut& warnings);
// Reads and hands over in one call, writing the progress lines of console_progress to `progress`.
bool open_model(const std::string& path, std::string& error, std::ostream& progress, const WarningOut& warnings);

// Progress for the console: once a load has taken longer than `quiet` it writes "loading NAME N%"
// lines to `out` (every 10%).
host::LoadProgress console_progress(std::ostream& out, std::string name,
                                    std::chrono::milliseconds quiet = std::chrono::seconds(1));

}  // namespace viewer_app
