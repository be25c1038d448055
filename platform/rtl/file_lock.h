#pragma once
// An advisory lock held over one read-change-write of a file that several processes share (the
// saved lists, the settings store). The lock is taken on a lock file of its own beside the data
// file, never on the data file itself, whose inode a rename replaces, and the lock file is never
// deleted, so that every process locks the same inode. The descriptor is close-on-exec, so a
// program started meanwhile does not inherit the lock. The wait is bounded: a caller on the
// user-interface thread gives up rather than freeze behind a process that hangs.
#include <string>

// The lock file of the data file at `data_path`: data_path + ".lock", beside it in its folder,
// which is created (with its parents) when missing.
std::string lock_file_beside(const std::string& data_path);

class file_lock {
public:
    static constexpr int default_wait_ms = 5000;

    // Takes the lock on `lock_path` (created when missing; its folder must exist), waiting at most
    // `wait_ms` milliseconds for another holder to let go. held() tells whether it was taken.
    explicit file_lock(const std::string& lock_path, int wait_ms = default_wait_ms);
    ~file_lock();
    file_lock(const file_lock&) = delete;
    file_lock& operator=(const file_lock&) = delete;

    bool held() const { return fd_ >= 0; }
    // The lock's descriptor (-1 when not held); for tests.
    int descriptor() const { return fd_; }

private:
    int fd_ = -1;
};
