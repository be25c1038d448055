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

#include "tests/support/wait_until.h"

extern char** environ;

namespace viewer_test {
namespace {

// The environment of the child: ours, with the sanitizers' exit status set apart.
std::vector<std::string> child_environment() {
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
    static std::atomic<int> serial{0};
    const char* root = std::getenv("ARDV_TEST_TMP");
    const std::filesystem::path dir =
        std::filesystem::path(root ? root : std::filesystem::temp_directory_path().string()) / "viewer_runs";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / ("script" + std::to_string(getpid()) + "_" + std::to_string(serial++) + ".ardv");
    std::ofstream(file) << text;
    return file.string();
}

}  // namespace

std::string ViewerRun::describe() const {
    if (hung) return "hung (killed after " + std::to_string(test_wait::kHangGuard.count()) + " s)";
    if (signal) return "killed by signal " + std::to_string(signal);
    if (status == kSanitizerExit) return "sanitizer report (status " + std::to_string(status) + ")";
    return "status " + std::to_string(status);
}

ViewerRun run_viewer(const std::vector<std::string>& args, const std::string& script, const ViewerOptions& options) {
    std::vector<std::string> argv = {ARDV_VIEWER_PATH, "--plugin", ARDV_PLUGIN_PATH};
    if (options.headless) argv.insert(argv.begin() + 1, "--headless");
    if (!script.empty()) argv.insert(argv.end(), {"--script", temp_script(script)});
    argv.insert(argv.end(), args.begin(), args.end());
    const std::vector<std::string> env = child_environment();
    std::vector<char*> argp, envp;
    for (const std::string& a : argv) argp.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argp.push_back(nullptr);
    envp.push_back(nullptr);

    ViewerRun run;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        execve(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    if (options.started) options.started(pid);
    const auto deadline = std::chrono::steady_clock::now() + test_wait::kHangGuard;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open_pipes = 2;
    while (open_pipes > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.hung = true;
            kill(pid, SIGKILL);
            break;
        }
        if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0) close(p.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && !run.hung) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status) && !run.hung) run.signal = WTERMSIG(status);
    return run;
}

}  // namespace viewer_test
