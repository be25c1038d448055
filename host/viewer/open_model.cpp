/*
 * Reads a model file into a ReadModel, then installs it in the host and prints its warnings. The
 * read can run on another thread, as ModelLoadJob does. open_model runs both steps in turn, with
 * progress printed to a stream.
 */
#include "host/viewer/open_model.h"

#include <iostream>

#include "host/core/host.h"

namespace viewer_app {

namespace {
constexpr size_t kWarningsShown = 20;
}  // namespace

WarningOut stderr_warnings() { return {std::cerr, "ardenview: warning: "}; }

ReadModel read_model(const std::string& path, const host::LoadProgress& progress) {
    ReadModel read;
    read.model = host::load_ifc_file(path, read.error, progress, &read.report);
    if (read.model) read.model->file = path;
    return read;
}

bool install_model(ReadModel read, std::string& error, const WarningOut& warnings) {
    if (!read.model) {
        error = read.error;
        return false;
    }
    const host::IfcLoadReport& report = read.report;
    // Prints at most kWarningsShown stored warnings. The count of the rest is taken from
    // warning_count: with 25 warnings, 20 are printed and then "5 more".
    for (size_t i = 0; i < report.warnings.size() && i < kWarningsShown; ++i)
        warnings.out << warnings.prefix << report.warnings[i] << "\n";
    if (report.warning_count > kWarningsShown)
        warnings.out << warnings.prefix << (report.warning_count - kWarningsShown) << " more\n";
    // The host's model is replaced only after a successful read.
    host::Host::instance().set_model(std::move(read.model));
    return true;
}

bool open_model(const std::string& path, std::string& error, std::ostream& progress, const WarningOut& warnings) {
    return install_model(read_model(path, console_progress(progress, path)), error, warnings);
}

host::LoadProgress console_progress(std::ostream& out, std::string name, std::chrono::milliseconds quiet) {
    const auto start = std::chrono::steady_clock::now();
    return [&out, name = std::move(name), start, quiet, next = 0](int percent) mutable {
        if (std::chrono::steady_clock::now() - start < quiet || percent < next) return;
        out << "loading " << name << " " << percent << "%" << std::endl;
        // Rounds down to a multiple of ten and adds ten. A report at 37% sets next to 40, so 38
        // and 39 print nothing. Nothing is printed until `quiet` has passed.
        next = percent / 10 * 10 + 10;
    };
}

}  // namespace viewer_app
