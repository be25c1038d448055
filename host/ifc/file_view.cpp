#include "host/ifc/file_view.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace host::ifc {

namespace {

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

bool FileView::open(const std::string& path, std::string& error, bool allow_map) {
    close();
    // Non-blocking, so a FIFO or a device cannot hold the open up; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot read " + path + ": not a regular file";
        ::close(fd);
        return false;
    }
    opened_ = st;
    const size_t size = static_cast<size_t>(st.st_size);
    if (allow_map && size >= kMapFrom) {
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            if (guard_.guard(p, size)) {
                map_ = p;
                map_size_ = size;
                fd_ = fd;
                text_ = std::string_view(static_cast<const char*>(p), size);
                return true;
            }
            ::munmap(p, size);
        }
    }
    // Not mappable (or every guard in use): read it. The file stays open, so that changed()
    // compares its size and time with those taken before the read.
    fd_ = fd;
    const bool done = read_all(fd, size, path, error);
    if (!done) close();
    return done;
}

bool FileView::read_all(int fd, size_t size, const std::string& path, std::string& error) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    data_.assign_zero(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data_.begin() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            return false;
        }
        if (n == 0) break;  // the file became shorter meanwhile: read what there is
        done += static_cast<size_t>(n);
    }
    data_.truncate(done);
    text_ = std::string_view(data_.begin(), data_.size());
    return true;
}

void FileView::close() {
    guard_.release();
    if (map_) ::munmap(map_, map_size_);
    map_ = nullptr;
    map_size_ = 0;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    text_ = {};
    data_.clear();
}

bool FileView::changed() const {
    if (fd_ < 0) return false;
    if (map_ && guard_.damaged()) return true;
    struct stat now {};
    return ::fstat(fd_, &now) != 0 || !same_file(now, opened_);
}

void FileView::release_pages(size_t begin, size_t end) const {
    if (!map_ || map_size_ < kReleaseFrom) return;
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    begin = (begin + page - 1) / page * page;
    end = std::min(end, map_size_);
    if (end < map_size_) end = end / page * page;
    if (begin < end) ::madvise(static_cast<char*>(map_) + begin, end - begin, MADV_DONTNEED);
}

} // namespace host::ifc
