#pragma once
// Runs the real `ardenview` program headless with the real plug-in, as a person or a caller's
// script would, and tells how it ended. In the sanitized build a sanitizer report ends the
// program with kSanitizerExit, set apart from the viewer's own statuses (0, 1, 2).
#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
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

// `ardenview --headless --plugin <the plug-in> [--script -] ARGS...` started and left running: the
// test reads its output as it comes and, with the script on standard input, writes the script as
// it goes. The hang guard counts from the start.
class ViewerProcess {
public:
    ViewerProcess(const std::vector<std::string>& args, bool script_on_input, const ViewerOptions& options = {});
    ~ViewerProcess();
    ViewerProcess(const ViewerProcess&) = delete;
    ViewerProcess& operator=(const ViewerProcess&) = delete;

    // Writes script lines to its standard input.
    bool send(const std::string& lines);
    // Reads its output until `done` answers true; false when the output ended or the hang guard
    // killed it first.
    bool read_until(const std::function<bool()>& done);
    // Ends its input, reads the rest of its output and waits for it to exit.
    ViewerRun end();
    const std::string& output() const { return run_.out; }

private:
    pid_t pid_ = -1;
    int input_ = -1, out_ = -1, err_ = -1;
    bool ended_ = false;
    std::chrono::steady_clock::time_point deadline_;
    ViewerRun run_;
};

// A viewer that reads its script from the test line by line, so that a test can interleave two
// viewers step by step.
class ViewerSession : public ViewerProcess {
public:
    explicit ViewerSession(const std::vector<std::string>& args) : ViewerProcess(args, true) {}
    // Sends the lines and waits until the viewer has run them (a failed line stops the script:
    // then, or when the viewer ended or hung, false).
    bool run(const std::string& lines);
};

}  // namespace viewer_test
