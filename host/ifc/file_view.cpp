#include "host/ifc/file_view.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace host::ifc {

namespace {

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

int64_t nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// Whether a write may have been under way when the file of `st` was opened. A write sets the
// modification time when it begins, from the coarse clock (some file systems keep whole seconds
// only, or even steps of two: a time without a fraction of a second), and may go on for a while:
// the writer can wait for the processor behind the process that reads the file and others, or
// for the disk. A second covers that.
bool written_lately(const struct stat& st) {
    timespec now {};
    if (::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0) return true;
    const int64_t window = st.st_mtim.tv_nsec == 0 ? int64_t{3'000'000'000} : int64_t{1'000'000'000};
    return std::llabs(nanoseconds(now) - nanoseconds(st.st_mtim)) <= window;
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
    written_lately_ = written_lately(st);
    const size_t size = static_cast<size_t>(st.st_size);
    // A file written to lately is read, so that changed() can compare it with the file again.
    if (allow_map && !written_lately_ && size >= kMapFrom) {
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
    written_lately_ = false;
    text_ = {};
    data_.clear();
}

bool FileView::changed() const {
    if (fd_ < 0) return false;
    if (map_ && guard_.damaged()) return true;
    if (!same_as_opened()) return true;
    if (!written_lately_) return false;
    // A write under way while the file was read leaves the size and the time it set when it
    // began, and a writer sharing the processor with this one may not have gone on since. Local
    // file systems hold the file's lock while they write and take it to look for data: so the
    // look waits for such a write to end, and then the file reads otherwise than the text. A
    // write that begins later sets another time (the one read again may be torn by it).
    ::lseek(fd_, 0, SEEK_DATA);
    return !reads_as_text() || !same_as_opened();
}

bool FileView::same_as_opened() const {
    struct stat now {};
    return ::fstat(fd_, &now) == 0 && same_file(now, opened_);
}

bool FileView::reads_as_text() const {
    std::vector<char> block(std::min(text_.size(), size_t{64} << 10));
    for (size_t done = 0; done < text_.size();) {
        const ssize_t n = ::pread(fd_, block.data(), std::min(block.size(), text_.size() - done), static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || std::memcmp(block.data(), text_.data() + done, static_cast<size_t>(n)) != 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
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
