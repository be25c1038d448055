#include "platform/rtl/file_lock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Says, once a process and lock file, that a writer goes ahead without the lock. `error` 0: what
// stands at the name is not a regular file.
void tell_unusable(const std::string& path, int error) {
    static std::mutex mutex;
    static std::set<std::string> told;
    const std::lock_guard<std::mutex> guard(mutex);
    if (!told.insert(path).second) return;
    std::fprintf(stderr, "lock file %s cannot be used (%s): saving without it\n", path.c_str(),
                 error == 0 ? "not a regular file" : std::strerror(error));
}

// An error that stays whatever the writer waits for: something else than a regular file stands at
// the name (a link, a folder, a socket, a device), or the file may not be opened at all.
bool lasting_open_error(int error) {
    return error == EACCES || error == EPERM || error == ELOOP || error == EISDIR || error == ENXIO ||
           error == ENODEV;
}

struct opened_lock_file {
    int fd = -1;
    lock_state state = lock_state::failed;  // when fd < 0
    int error = 0;                          // for unusable: why (0: not a regular file)
};

// Opens the lock file without following a link and without opening anything but a regular file
// (neither a FIFO nor a device is opened, so nothing blocks or reacts); a lock file another user
// made (and may not be written by us) is opened for reading, which flock accepts.
opened_lock_file open_lock_file(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return {-1, lock_state::unusable, 0};
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY))
        fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0) {
        const int error = errno;
        return {-1, lasting_open_error(error) ? lock_state::unusable : lock_state::failed, error};
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // replaced since the look by name
        ::close(fd);
        return {-1, lock_state::unusable, 0};
    }
    return {fd, lock_state::held, 0};
}

}  // namespace

std::string lock_file_beside(const std::string& data_path) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(data_path).parent_path(), error);
    return data_path + ".lock";
}

file_lock::file_lock(const std::string& lock_path, int wait_ms) {
    const opened_lock_file file = open_lock_file(lock_path);
    if (file.fd < 0) {
        state_ = file.state;
        if (state_ == lock_state::unusable) tell_unusable(lock_path, file.error);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(wait_ms, 0));
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        if (::flock(file.fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = file.fd;
            state_ = lock_state::held;
            return;
        }
        const int error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK) {  // the file system takes no such lock
            state_ = lock_state::unusable;
            tell_unusable(lock_path, error);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            state_ = lock_state::busy;
            break;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(2000));
    }
    ::close(file.fd);
}

file_lock::~file_lock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor of the open file lets the lock go
}
