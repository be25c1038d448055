#include "components/cmpt/grids/export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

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

}  // namespace

export_file::export_file(const std::string& path) : path_(link_end(path)) {
    struct stat existing {};
    const bool replaces = ::stat(path_.c_str(), &existing) == 0;
    fd_ = create_temp(fs::path(path_).parent_path(), 0666, temp_);
    if (fd_ < 0 && replaces && S_ISREG(existing.st_mode)) {
        // Only the file's own bytes may change: they come from a copy kept aside for this user.
        target_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        std::error_code ec;
        const fs::path aside = fs::temp_directory_path(ec);
        if (target_ >= 0 && !ec) fd_ = create_temp(aside, 0600, temp_);
        in_place_ = fd_ >= 0;
        if (!in_place_ && target_ >= 0) ::close(target_);
    }
    if (fd_ < 0) throw std::runtime_error("cannot create a file in the folder");
    if (replaces && !in_place_) (void)::fchmod(fd_, existing.st_mode & 07777);
}

export_file::~export_file() {
    if (fd_ >= 0) ::close(fd_);
    if (target_ >= 0) ::close(target_);
    if (!committed_ || in_place_) ::unlink(temp_.c_str());
}

void export_file::write(const char* data, size_t size) { write_all(fd_, data, size); }

void export_file::commit() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw std::runtime_error("cannot write the file");
    if (in_place_)
        copy_into_target();
    else if (std::rename(temp_.c_str(), path_.c_str()) != 0)
        throw std::runtime_error("cannot replace the file");
    committed_ = true;
}

void export_file::copy_into_target() {
    const int from = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) throw std::runtime_error("cannot read the file kept aside");
    try {
        if (::ftruncate(target_, 0) != 0) throw std::runtime_error("cannot write the file");
        char block[1 << 16];
        for (;;) {
            const ssize_t n = ::read(from, block, sizeof block);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw std::runtime_error("cannot read the file kept aside");
            if (n == 0) break;
            write_all(target_, block, static_cast<size_t>(n));
        }
        ::close(from);
    } catch (...) {
        ::close(from);
        (void)::ftruncate(target_, 0);  // no half of the new content
        throw;
    }
    const int target = target_;
    target_ = -1;
    if (::close(target) != 0) throw std::runtime_error("cannot write the file");
}
