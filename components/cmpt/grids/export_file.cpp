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

std::atomic<unsigned> next_temp{0};

}  // namespace

export_file::export_file(const std::string& path) : path_(path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Writing through a link replaces what it points to, not the link.
    if (fs::is_symlink(path_, ec)) {
        const fs::path target = fs::weakly_canonical(path_, ec);
        if (!ec) path_ = target.string();
    }
    const fs::path p(path_);
    struct stat existing {};
    const bool replaces = ::stat(path_.c_str(), &existing) == 0;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = (p.parent_path() / ("." + p.filename().string() + "." + std::to_string(::getpid()) + "-" +
                                    std::to_string(next_temp++) + ".tmp"))
                    .string();
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) throw std::runtime_error("cannot create a file in the folder");
    if (replaces) (void)::fchmod(fd_, existing.st_mode & 07777);
}

export_file::~export_file() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temp_.c_str());
}

void export_file::write(const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("cannot write the file");
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void export_file::commit() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw std::runtime_error("cannot write the file");
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) throw std::runtime_error("cannot replace the file");
    committed_ = true;
}
