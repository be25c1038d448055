#include "platform/rtl/file_lock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Opens the lock file without following a link and without blocking on anything that is not a
// regular file; a lock file another user made (and may not be written by us) is opened for
// reading, which flock accepts.
int open_lock_file(const std::string& path) {
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string lock_file_beside(const std::string& data_path) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(data_path).parent_path(), error);
    return data_path + ".lock";
}

file_lock::file_lock(const std::string& lock_path, int wait_ms) {
    const int fd = open_lock_file(lock_path);
    if (fd < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(wait_ms, 0));
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(2000));
    }
    ::close(fd);
}

file_lock::~file_lock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor of the open file lets the lock go
}
