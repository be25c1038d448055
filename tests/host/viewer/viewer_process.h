#pragma once
// Runs the real `ardenview` program headless with the real plug-in, as a person or a caller's
// script would, and tells how it ended. In the sanitized build a sanitizer report ends the
// program with kSanitizerExit, set apart from the viewer's own statuses (0, 1, 2).
#include <functional>
#include <string>
#include <vector>

namespace viewer_test {

constexpr int kSanitizerExit = 66;

// The sample house the viewer opens by default.
inline const std::string kSampleModel = std::string(ARDV_SOURCE_DIR) + "/host/viewer/sample/sample_house.ifc";

struct ViewerRun {
    int status = -1;         // exit status; -1 when it did not exit by itself
    int signal = 0;          // the signal that ended it, if one did
    bool hung = false;       // killed by the hang guard
    std::string out, err;

    // Ended by itself with status 0 or 1 (an ordinary success or failure).
    bool ended_cleanly() const { return !hung && signal == 0 && (status == 0 || status == 1); }
    // How it ended, for messages.
    std::string describe() const;
};

// How the program runs: headless (else in real windows on the display of the environment), and
// what to do once it started (given its process id).
struct ViewerOptions {
    bool headless = true;
    std::function<void(int pid)> started;
};

// `ardenview --headless --plugin <the plug-in> ARGS...`, with `script` as the script file when
// given (written to a temporary file). A run that has not ended after the tests' hang guard (a
// minute, where a run takes a second or two) is killed and reported as hung.
ViewerRun run_viewer(const std::vector<std::string>& args, const std::string& script = {},
                     const ViewerOptions& options = {});

}  // namespace viewer_test
