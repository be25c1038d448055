#pragma once
// An advisory lock held over one read-change-write of a file that several processes share (the
// saved lists, the settings store). The lock is taken on a lock file of its own beside the data
// file, never on the data file itself, whose inode a rename replaces, and the lock file is never
// deleted, so that every process locks the same inode. The descriptor is close-on-exec, so a
// program started meanwhile does not inherit the lock. The wait is bounded: a caller on the
// user-interface thread gives up rather than freeze behind a process that hangs.
//
// Only another holder makes a writer wait (and give up after the wait). A lock that no process
// can ever take at that name (something else than a regular file stands there, the file may not
// be opened at all, the file system refuses locks) must not stop the saving for good: the state
// says so, and the writer goes ahead without it, as writers did before there was a lock. This is
// said once a process and lock file on standard error. What stands at the lock's name is never
// removed, replaced or given other rights.
#include <string>

// The lock file of the data file at `data_path`: data_path + ".lock", beside it in its folder,
// which is created (with its parents) when missing.
std::string lock_file_beside(const std::string& data_path);

enum class lock_state {
    held,      // taken
    busy,      // another holder kept it for the whole wait
    unusable,  // a lasting cause keeps anyone from taking it: go ahead without it
    failed,    // no lock file could be made or opened now (no descriptor, no memory, no folder)
};

class file_lock {
public:
    static constexpr int default_wait_ms = 5000;

    // Takes the lock on `lock_path` (created when missing; its folder must exist), waiting at most
    // `wait_ms` milliseconds for another holder to let go.
    explicit file_lock(const std::string& lock_path, int wait_ms = default_wait_ms);
    ~file_lock();
    file_lock(const file_lock&) = delete;
    file_lock& operator=(const file_lock&) = delete;

    lock_state state() const { return state_; }
    bool held() const { return state_ == lock_state::held; }
    // Whether the read-change-write may go ahead: under the lock, or without one that cannot be had.
    bool lets_write() const { return state_ == lock_state::held || state_ == lock_state::unusable; }
    // The lock's descriptor (-1 when not held); for tests.
    int descriptor() const { return fd_; }

private:
    int fd_ = -1;
    lock_state state_ = lock_state::failed;
};
