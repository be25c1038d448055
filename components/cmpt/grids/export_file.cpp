#include "components/cmpt/grids/export_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

namespace fs = std::filesystem;

std::atomic<unsigned> next_temp{0};

// As many links as the system follows in one path.
constexpr int max_links = 40;

// Where writing to path ends: every link followed, a relative one from the link's own folder, up to
// a name that is no link (a missing one included). Throws on a loop or too long a chain.
std::string link_end(const std::string& path) {
    fs::path p(path);
    for (int hops = 0; hops <= max_links; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(p, ec)) return p.string();
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) throw std::runtime_error("cannot read the link");
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    throw std::runtime_error("too many links");
}

// A new file in folder under a short name of a fixed form (so that any name the folder takes has
// room for it), unique among the exports running; -1 when the folder takes no new file.
int create_temp(const fs::path& folder, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name =
            (folder / (".export-" + std::to_string(::getpid()) + "-" + std::to_string(next_temp++) + ".tmp")).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("cannot write the file");
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// Makes room for the first size bytes of the file without changing its length or its bytes; false
// when they do not fit. Where the file system reserves nothing, the free space decides.
bool reserve(int fd, off_t size, off_t old_size) {
    if (size <= 0) return true;
    int done;
    while ((done = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size)) != 0 && errno == EINTR) {
    }
    if (done == 0) return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) {
        // What was reserved beyond the end before the failure is given back.
        if (size > old_size) (void)::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, old_size, size - old_size);
        return false;
    }
    struct stat st {};
    struct statvfs room {};
    if (::fstat(fd, &st) != 0 || ::fstatvfs(fd, &room) != 0) return false;
    const auto held = static_cast<unsigned long long>(st.st_blocks) * 512;
    const auto wanted = static_cast<unsigned long long>(size);
    // A file system that gives no size (no blocks at all) cannot tell: the write itself will.
    return wanted <= held || room.f_blocks == 0 ||
           wanted - held <= static_cast<unsigned long long>(room.f_bavail) * room.f_frsize;
}

// The value of the extended attribute `name` of the open file; none when it has no such attribute
// (or the file system keeps none).
std::optional<std::string> attribute(int fd, const char* name) {
    for (int attempt = 0; attempt < 8; ++attempt) {  // the value may grow between the two calls
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string value(static_cast<size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) return value.substr(0, static_cast<size_t>(got));
        if (errno != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

// Whether the file carries an extended attribute (a POSIX ACL is one) that the new file lacks or
// holds with another value, so that a new file in its place would guard it differently. One that
// every new file there gets alike (a security label) does not count; a list or a value of the file
// that cannot be read counts, to be safe.
bool guarded_otherwise(int file, int fresh) {
    std::string names;
    for (int attempt = 0;; ++attempt) {
        const ssize_t size = ::flistxattr(file, nullptr, 0);
        if (size < 0) return errno != ENOTSUP;
        names.assign(static_cast<size_t>(size), '\0');
        const ssize_t got = ::flistxattr(file, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<size_t>(got));
            break;
        }
        if (errno != ERANGE || attempt == 8) return true;
    }
    for (size_t at = 0; at < names.size();) {
        const std::string name(names.c_str() + at);
        at += name.size() + 1;
        if (name.empty()) continue;
        const std::optional<std::string> value = attribute(file, name.c_str());
        if (!value || value != attribute(fresh, name.c_str())) return true;
    }
    return false;
}

// While it lives, a write to a FIFO whose reader has gone fails instead of ending the process.
class sigpipe_ignored {
public:
    explicit sigpipe_ignored(bool on) : on_(on) {
        if (!on_) return;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        on_ = ::sigaction(SIGPIPE, &ignore, &old_) == 0;
    }
    ~sigpipe_ignored() {
        if (on_) ::sigaction(SIGPIPE, &old_, nullptr);
    }
    sigpipe_ignored(const sigpipe_ignored&) = delete;
    sigpipe_ignored& operator=(const sigpipe_ignored&) = delete;

private:
    bool on_;
    struct sigaction old_ {};
};

}  // namespace

export_file::export_file(const std::string& path) : path_(link_end(path)) {
    struct stat seen {};
    const bool there = ::stat(path_.c_str(), &seen) == 0;
    if (there && (S_ISBLK(seen.st_mode) || S_ISSOCK(seen.st_mode))) throw std::runtime_error("not a file to write");
    try {
        // What is there is opened as a plain write opens it, except that a FIFO without a reader
        // fails rather than waits and a terminal does not become the process's.
        target_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (target_ >= 0) {
            open_existing(there ? &seen : nullptr);
            return;
        }
        // Only a missing file is made (not, say, one named as a removed folder's link reads).
        if (there || errno != ENOENT) throw std::runtime_error("cannot open the file");
        fd_ = create_temp(fs::path(path_).parent_path(), 0666, temp_);
        if (fd_ < 0) throw std::runtime_error("cannot create a file in the folder");
    } catch (...) {
        if (target_ >= 0) ::close(target_);
        target_ = -1;
        throw;
    }
}

// What opened decides; writes wait again from here on. A regular file is replaced only when it is
// the file found by name (not, say, one that was deleted, or a name of the process's own
// descriptors), has no other name and is guarded by nothing that a new file would lack.
void export_file::open_existing(const struct stat* seen) {
    struct stat st {};
    if (::fstat(target_, &st) != 0) throw std::runtime_error("cannot open the file");
    const int flags = ::fcntl(target_, F_GETFL);
    if (flags < 0 || ::fcntl(target_, F_SETFL, flags & ~O_NONBLOCK) != 0) throw std::runtime_error("cannot open the file");
    stream_ = S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode);
    if (!stream_ && !S_ISREG(st.st_mode)) throw std::runtime_error("not a file to write");
    const bool by_name = seen && seen->st_dev == st.st_dev && seen->st_ino == st.st_ino;
    if (!stream_ && by_name && st.st_nlink == 1) fd_ = create_temp(fs::path(path_).parent_path(), 0600, temp_);
    if (fd_ >= 0 && guarded_otherwise(target_, fd_)) {
        ::close(std::exchange(fd_, -1));
        ::unlink(temp_.c_str());
    }
    if (fd_ >= 0) {
        replaces_ = true;
        owner_ = st.st_uid;
        group_ = st.st_gid;
        mode_ = st.st_mode & 07777;
        return;
    }
    // Only the bytes of what is there change: they come from a copy kept aside for this user.
    copies_ = true;
    std::error_code ec;
    const fs::path aside = fs::temp_directory_path(ec);
    if (!ec) fd_ = create_temp(aside, 0600, temp_);
    if (fd_ < 0) throw std::runtime_error("cannot create a file in the temporary folder");
}

export_file::~export_file() {
    if (fd_ >= 0) ::close(fd_);
    if (target_ >= 0) ::close(target_);
    if (!committed_ || copies_) ::unlink(temp_.c_str());
}

void export_file::write(const char* data, size_t size) { write_all(fd_, data, size); }

void export_file::commit() {
    const int fd = fd_;
    fd_ = -1;
    bool ready = true;
    if (replaces_) {
        // The new file takes the old one's owner and group, then its mode (a change of owner clears
        // set-id bits). Where this user cannot give them, the content goes into the old file.
        if (::fchown(fd, owner_, group_) != 0)
            copies_ = true;
        else
            ready = ::fchmod(fd, mode_) == 0;
    }
    if (::close(fd) != 0 || !ready) throw std::runtime_error("cannot write the file");
    if (copies_) {
        copy_into_target();
    } else {
        if (target_ >= 0) ::close(std::exchange(target_, -1));
        if (std::rename(temp_.c_str(), path_.c_str()) != 0) throw std::runtime_error("cannot replace the file");
    }
    committed_ = true;
}

// A file gets room for the whole content first, then is overwritten from its start and cut to the
// content's length (cutting first would free what was reserved); a device or FIFO just takes it.
void export_file::copy_into_target() {
    const int from = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) throw std::runtime_error("cannot read the file kept aside");
    bool begun = false;
    try {
        struct stat content {}, old {};
        if (::fstat(from, &content) != 0) throw std::runtime_error("cannot read the file kept aside");
        if (!stream_ && (::fstat(target_, &old) != 0 || !reserve(target_, content.st_size, old.st_size)))
            throw std::runtime_error("no room for the file");
        const sigpipe_ignored quiet(stream_);
        begun = true;
        char block[1 << 16];
        for (;;) {
            const ssize_t n = ::read(from, block, sizeof block);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw std::runtime_error("cannot read the file kept aside");
            if (n == 0) break;
            write_all(target_, block, static_cast<size_t>(n));
        }
        if (!stream_ && ::ftruncate(target_, content.st_size) != 0) throw std::runtime_error("cannot write the file");
        ::close(from);
    } catch (...) {
        ::close(from);
        if (begun && !stream_) (void)::ftruncate(target_, 0);  // no half of the new content
        throw;
    }
    const int target = target_;
    target_ = -1;
    if (::close(target) != 0) throw std::runtime_error("cannot write the file");
}
