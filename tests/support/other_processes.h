#pragma once
// Processes that stand for other writers in tests: one that has ended (its id names no process
// any more) and one that lives for as long as an object of the test.
#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace test_processes {

// The id of a child that ended, by itself or killed, and was waited for.
inline pid_t ended_process(bool killed = false) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!killed) ::_exit(0);
        for (;;) ::pause();
    }
    if (pid > 0 && killed) ::kill(pid, SIGKILL);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    return pid;
}

// A child that waits until the object ends, then ends too.
class living_process {
public:
    living_process() {
        int gate[2];
        if (::pipe(gate) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(gate[1]);
            char byte;
            while (::read(gate[0], &byte, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(gate[0]);
        gate_ = gate[1];
    }
    ~living_process() {
        if (gate_ >= 0) ::close(gate_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    living_process(const living_process&) = delete;
    living_process& operator=(const living_process&) = delete;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int gate_ = -1;
};

}  // namespace test_processes
