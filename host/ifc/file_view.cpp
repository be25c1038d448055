#include "host/ifc/file_view.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host::ifc {

bool FileView::open(const std::string& path, std::string& error) {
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
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    const size_t size = static_cast<size_t>(st.st_size);
    data_.assign_zero(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data_.begin() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            close();
            return false;
        }
        if (n == 0) break;  // the file became shorter meanwhile: read what there is
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    data_.truncate(done);
    return true;
}

} // namespace host::ifc
