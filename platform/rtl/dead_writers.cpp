#include "platform/rtl/dead_writers.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes a run of digits off the front of `rest` as a number; false when there is none or it is
// too large for a process id.
bool take_number(std::string_view& rest, long long& value) {
    std::size_t n = 0;
    value = 0;
    while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') {
        if (value > 1'000'000'000) return false;
        value = value * 10 + (rest[n] - '0');
        ++n;
    }
    rest.remove_prefix(n);
    return n > 0;
}

// The process id in a temporary's name, or 0 when the name is not one of `naming` for `base`.
pid_t writer_of(std::string_view name, std::string_view base, temporary_naming naming) {
    const std::string_view infix = naming.infix;
    if (name.substr(0, base.size()) != base || name.substr(base.size(), infix.size()) != infix) return 0;
    std::string_view rest = name.substr(base.size() + infix.size());
    long long pid = 0, more = 0;
    if (!take_number(rest, pid) || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return 0;
    for (int i = 0; i < naming.more_numbers; ++i) {
        if (rest.empty() || rest.front() != '.') return 0;
        rest.remove_prefix(1);
        if (!take_number(rest, more)) return 0;
    }
    return rest.empty() ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

void remove_dead_writers_temporaries(const std::string& target, temporary_naming naming) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int dir_fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t pid = writer_of(entry->d_name, base, naming);
        if (pid == 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        ::unlinkat(dir_fd, entry->d_name, 0);  // never a folder, even one put there meanwhile
    }
    ::closedir(dir);
}
