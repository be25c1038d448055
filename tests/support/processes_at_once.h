#pragma once
// Several processes doing the same work at the same time: run_processes_at_once forks `count`
// children, lets them all go at once (each waits until the parent closes a pipe's writing end),
// runs body(index) in each and ends the child with the status body returns (3 when it throws).
// The parent waits for every child and answers their exit statuses in order (-1 for a child that
// did not exit by itself, or could not be started).
#include <functional>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace test_processes {

inline std::vector<int> run_processes_at_once(int count, const std::function<int(int)>& body) {
    int gate[2];
    if (::pipe(gate) != 0) return std::vector<int>(static_cast<size_t>(count), -1);
    std::vector<pid_t> children;
    for (int p = 0; p < count; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char byte;
            while (::read(gate[0], &byte, 1) > 0) {
            }
            int status = 3;
            try {
                status = body(p);
            } catch (...) {
            }
            ::_exit(status);
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    std::vector<int> statuses;
    for (pid_t pid : children) {
        int status = 0;
        const bool exited = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status);
        statuses.push_back(exited ? WEXITSTATUS(status) : -1);
    }
    return statuses;
}

}  // namespace test_processes
