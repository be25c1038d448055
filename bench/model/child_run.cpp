/*
 * Runs the current executable again through /proc/self/exe in a forked child whose standard output
 * goes into a pipe, and returns what the parent read from it.
 */
#include "bench/model/child_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace bench_child {

std::optional<std::string> run_this_program(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    static char self[] = "/proc/self/exe";
    argv.push_back(self);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(self, argv.data());
        // Reached only when execv failed; status 127 makes the parent return nothing.
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    // Reads to end of file, which comes once every write end is closed, so the parent closes its
    // own first; interrupted reads are retried.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace bench_child
