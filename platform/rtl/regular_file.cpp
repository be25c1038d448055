#include "platform/rtl/regular_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

file_stamp stamp_from(const struct stat& st) {
    file_stamp s;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    s.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

// Renames without replacing: false with errno EEXIST when the new name is taken.
bool rename_no_replace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link claims the name atomically, then the old name
    // goes.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

// Reads what the descriptor of a regular file holds, to its end, into `data`; too_large as
// soon as it holds more than max_bytes.
template <class Container>
regular_file_read read_to_end(int fd, Container& data, std::uint64_t max_bytes) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return regular_file_read::failed;
        if (n == 0) return regular_file_read::ok;
        if (static_cast<std::uint64_t>(n) > max_bytes - data.size()) return regular_file_read::too_large;
        data.insert(data.end(), buffer, buffer + n);
    }
}

template <class Container>
regular_file_read read_whole(const std::string& path, Container& data, file_stamp* stamp, std::uint64_t max_bytes) {
    data.clear();
    // Non-blocking, so a FIFO or a device cannot hold the open up; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? regular_file_read::missing : regular_file_read::failed;
    struct stat st {};
    regular_file_read result = regular_file_read::failed;
    if (::fstat(fd, &st) != 0) {
        result = regular_file_read::failed;
    } else if (!S_ISREG(st.st_mode)) {
        result = regular_file_read::not_regular;
    } else if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
        result = regular_file_read::too_large;
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        data.reserve(static_cast<size_t>(st.st_size));
        result = read_to_end(fd, data, max_bytes);
    }
    ::close(fd);
    if (result != regular_file_read::ok) data.clear();
    else if (stamp) *stamp = stamp_from(st);
    return result;
}

}  // namespace

path_kind kind_of_path(const std::string& path, file_stamp* stamp) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? path_kind::none : path_kind::other;
    if (!S_ISREG(st.st_mode)) return path_kind::other;
    if (stamp) *stamp = stamp_from(st);
    return path_kind::regular;
}

regular_file_read read_regular_file(const std::string& path, std::string& data, file_stamp* stamp,
                                    std::uint64_t max_bytes) {
    return read_whole(path, data, stamp, max_bytes);
}

regular_file_read read_regular_file(const std::string& path, std::vector<std::uint8_t>& data, file_stamp* stamp,
                                    std::uint64_t max_bytes) {
    return read_whole(path, data, stamp, max_bytes);
}

std::string rename_to_free_name(const std::string& path, const std::function<std::string(int)>& candidate, int tries) {
    for (int n = 0; n < tries; ++n) {
        const std::string name = candidate(n);
        if (rename_no_replace(path, name)) return name;
        if (errno != EEXIST) return std::string();
    }
    return std::string();
}
