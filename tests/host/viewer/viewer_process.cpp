/*
 * Starts the viewer program as a child process with pipes on its three standard streams and
 * collects what it prints and how it ended. The constructor forks and execs it with an environment
 * in which a sanitizer report exits with kSanitizerExit, and it fixes the hang-guard deadline.
 * read_until polls both output pipes until a condition holds, both pipes close, or the deadline
 * passes, in which case it kills the child and marks the run hung. end closes the input, drains
 * the output, reaps the child and fills ViewerRun. run_viewer and ViewerSession::run build on
 * these three calls.
 */
#include "tests/host/viewer/viewer_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/wait_until.h"

// The test's own environment, walked to build the child's.
extern char** environ;

namespace viewer_test {
namespace {

// The environment of the child: ours, with the sanitizers' exit status set apart.
std::vector<std::string> child_environment() {
    // Each inherited sanitizer option variable is dropped here and added back below with the exit
    // code after its old options, so it appears once: ASAN_OPTIONS="detect_leaks=1" becomes
    // "detect_leaks=1:exitcode=66", and an unset or empty one becomes "exitcode=66".
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        if (var.rfind("ASAN_OPTIONS=", 0) != 0 && var.rfind("UBSAN_OPTIONS=", 0) != 0) env.push_back(var);
    }
    const std::string exit = "exitcode=" + std::to_string(kSanitizerExit);
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const char* old = std::getenv(name);
        env.push_back(std::string(name) + "=" + (old && *old ? std::string(old) + ":" : "") + exit);
    }
    return env;
}

std::string temp_script(const std::string& text) {
    // The process id and an atomic counter make each name distinct, both across test processes
    // sharing the folder and across calls within one process.
    static std::atomic<int> serial{0};
    const char* root = std::getenv("ARDV_TEST_TMP");
    const std::filesystem::path dir = root ? root : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(dir);
    const std::filesystem::path file =
        dir / ("viewer_script_" + std::to_string(getpid()) + "_" + std::to_string(serial++) + ".ardv");
    std::ofstream(file) << text;
    return file.string();
}

}  // namespace

std::string ViewerRun::describe() const {
    // Hung is checked first because a killed run keeps status -1 and signal 0.
    if (hung) return "hung (killed after " + std::to_string(test_wait::kHangGuard.count()) + " s)";
    if (signal) return "killed by signal " + std::to_string(signal);
    if (status == kSanitizerExit) return "sanitizer report (status " + std::to_string(status) + ")";
    return "status " + std::to_string(status);
}

ViewerRun run_viewer(const std::vector<std::string>& args, const std::string& script, const ViewerOptions& options) {
    std::vector<std::string> all;
    const std::string file = script.empty() ? std::string() : temp_script(script);
    if (!file.empty()) all = {"--script", file};
    all.insert(all.end(), args.begin(), args.end());
    ViewerProcess viewer(all, false, options);
    // A condition that never holds reads until both pipes close or the hang guard fires, so the
    // whole output is in hand before end reaps the child.
    viewer.read_until([] { return false; });
    ViewerRun run = viewer.end();
    if (!file.empty()) std::filesystem::remove(file);
    return run;
}

ViewerProcess::ViewerProcess(const std::vector<std::string>& args, bool script_on_input, const ViewerOptions& options)
    : deadline_(std::chrono::steady_clock::now() + test_wait::kHangGuard) {
    std::vector<std::string> argv = {ARDV_VIEWER_PATH, "--plugin", ARDV_PLUGIN_PATH};
    if (options.headless) argv.insert(argv.begin() + 1, "--headless");
    if (script_on_input) argv.insert(argv.end(), {"--script", "-"});
    argv.insert(argv.end(), args.begin(), args.end());
    const std::vector<std::string> env = child_environment();
    std::vector<char*> argp, envp;
    for (const std::string& a : argv) argp.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argp.push_back(nullptr);
    envp.push_back(nullptr);

    // A viewer that ended early closes its input: writing to it then fails instead of killing the test.
    if (script_on_input) signal(SIGPIPE, SIG_IGN);
    // Close-on-exec keeps the child from inheriting the parent's pipe ends; only the copies that
    // dup2 puts on 0, 1 and 2 survive the exec.
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        for (int fd : {in[0], in[1]}) close(fd);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        const int input = script_on_input ? in[0] : open("/dev/null", O_RDONLY);
        dup2(input, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        execve(argp[0], argp.data(), envp.data());
        // Reached only when execve failed; _exit leaves the parent's atexit handlers and stdio
        // buffers alone in the forked copy.
        _exit(127);
    }
    // The parent must drop its copies of the child's ends, or reading would never see end-of-file
    // on the output pipes and the child would never see it on its input.
    for (int fd : {in[0], out[1], err[1]}) close(fd);
    if (options.started) options.started(pid_);
    if (script_on_input) input_ = in[1];
    else close(in[1]);
    out_ = out[0];
    err_ = err[0];
}

ViewerProcess::~ViewerProcess() {
    if (pid_ > 0 && !ended_) end();
}

bool ViewerProcess::send(const std::string& lines) {
    if (input_ < 0) return false;
    size_t sent = 0;
    while (sent < lines.size()) {
        const ssize_t n = write(input_, lines.data() + sent, lines.size() - sent);
        // With SIGPIPE ignored, writing to a viewer that has ended fails here instead of killing
        // the test.
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool ViewerProcess::read_until(const std::function<bool()>& done) {
    int* pipes[2] = {&out_, &err_};
    std::string* sinks[2] = {&run_.out, &run_.err};
    while (!done()) {
        if (out_ < 0 && err_ < 0) return false;
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};  // poll passes over the closed (-1)
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run_.hung = true;
            kill(pid_, SIGKILL);
            return false;
        }
        // A timeout or an interrupted poll loops back, and the deadline check above then kills the
        // child.
        if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else {
                // End-of-file or a read error closes that pipe; its -1 makes poll skip it from now
                // on.
                close(*pipes[i]);
                *pipes[i] = -1;
            }
        }
    }
    return true;
}

ViewerRun ViewerProcess::end() {
    // Closing the input gives a script read from standard input its end, so the viewer can finish
    // and close its output.
    if (input_ >= 0) close(input_);
    input_ = -1;
    // After a hang the child was already killed, so draining is skipped.
    if (!run_.hung) read_until([] { return false; });
    for (int* fd : {&out_, &err_})
        if (*fd >= 0) close(*fd);
    out_ = err_ = -1;
    int status = 0;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    ended_ = true;
    // A killed hung run keeps status -1 and signal 0 rather than reporting SIGKILL.
    if (WIFEXITED(status) && !run_.hung) run_.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status) && !run_.hung) run_.signal = WTERMSIG(status);
    return run_;
}

bool ViewerSession::run(const std::string& lines) {
    // The load time ends what `info` prints: once the viewer printed it once more, it has run the
    // lines before it.
    static const std::string kMark = "\nload-ms ";
    // The marks are recounted over the whole output on each check. For example, after two earlier
    // batches the output holds two marks, so this batch waits for the third.
    const auto marks = [this] {
        size_t count = 0;
        for (size_t at = output().find(kMark); at != std::string::npos; at = output().find(kMark, at + 1)) ++count;
        return count;
    };
    const size_t wanted = marks() + 1;
    // If a line fails and stops the script, no new mark arrives; read_until then returns false
    // once the output closes or the guard fires.
    return send(lines + "info\n") && read_until([&] { return marks() >= wanted; });
}

}  // namespace viewer_test
