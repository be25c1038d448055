#include "plugin/query/saved_file.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/rtl/dead_writers.h"
#include "platform/rtl/regular_file.h"
#include "plugin/simple_io.h"

namespace fs = std::filesystem;

namespace {

std::string disk_path(const UnicodeString& path) { return Utf16ToUtf8(path); }

// The version at the head of an existing file; false when there is no file or it is shorter
// than a version.
bool stored_version(const UnicodeString& path, std::int32_t& version) {
    Bytes bytes;
    if (read_file_bytes(path, bytes) != SavedFileStatus::ok) return false;
    ByteReader reader(bytes);
    return reader.int32(version);
}

// The backup stem for a file in place that read as `status`: ".v<N>" for a version this
// program does not know, ".damaged" for anything else.
std::string backup_stem(const UnicodeString& path, SavedFileStatus status) {
    std::int32_t version = 0;
    if (status == SavedFileStatus::unknown_version && stored_version(path, version))
        return ".v" + std::to_string(version);
    return ".damaged";
}

// Renames the file to the first free name of stem + ".bak", stem + ".1.bak", ...; the name
// taken, or "" when none could be.
std::string move_aside(const std::string& path, const std::string& stem) {
    return rename_to_free_name(path, [&](int n) { return path + stem + (n == 0 ? "" : "." + std::to_string(n)) + ".bak"; });
}

// Keeps the file in place when it did not read cleanly. True when there is nothing to keep or it
// was moved aside.
bool keep_in_place(const UnicodeString& target, SavedFileStatus in_place) {
    if (in_place == SavedFileStatus::ok) return true;
    const std::string disk = disk_path(target);
    std::error_code error;
    // missing also stands for a file that exists but cannot be opened: that one is kept too.
    if (in_place == SavedFileStatus::missing && !fs::exists(fs::symlink_status(disk, error))) return true;
    return !move_aside(disk, backup_stem(target, in_place)).empty();
}

// A writer's temporary beside the target: target + ".tmp.<pid>.<n>".
constexpr temporary_naming temporary_name{".tmp.", 1};

// Creates an empty temporary file of this writer's own beside the target: target + ".tmp.<pid>.<n>",
// made new (never one that is there, whoever left it). Its name and its descriptor, open for
// writing (-1 when none could be made).
int own_temporary(const std::string& target, std::string& name) {
    static std::atomic<unsigned> serial{0};
    const std::string stem = target + temporary_name.infix + std::to_string(::getpid()) + ".";
    for (int tries = 0; tries < 100; ++tries) {
        name = stem + std::to_string(serial++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

SavedFileStatus read_file_bytes(const UnicodeString& path, Bytes& bytes, std::size_t max_bytes) {
    switch (read_regular_file(disk_path(path), bytes, nullptr, max_bytes)) {
    case regular_file_read::ok: return SavedFileStatus::ok;
    case regular_file_read::too_large: return SavedFileStatus::damaged;
    case regular_file_read::missing:
    case regular_file_read::not_regular:
    case regular_file_read::failed: break;
    }
    return SavedFileStatus::missing;
}

bool replace_file(const UnicodeString& folder, const UnicodeString& name, const Bytes& bytes,
                  SavedFileStatus in_place) {
    if (folder.empty() || name.empty()) return false;
    std::error_code error;
    fs::create_directories(disk_path(folder), error);
    const UnicodeString target = folder + name;
    remove_dead_writers_temporaries(disk_path(target), temporary_name);
    std::string temporary;
    const int fd = own_temporary(disk_path(target), temporary);
    if (fd < 0) return false;
    try {
        // Written through the descriptor it was made with: a temporary that someone removed
        // meanwhile is not made again by its name, and the rename below fails.
        OutFile file(fd);
        file.write(bytes.data(), bytes.size());
    } catch (...) {
        fs::remove(temporary, error);
        return false;
    }
    // The file is closed: make sure every byte reached it before it takes the target's place.
    const auto size = fs::file_size(temporary, error);
    if (error || size != bytes.size() || !keep_in_place(target, in_place)) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, disk_path(target), error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

saved_file_lock::saved_file_lock(const UnicodeString& folder, const UnicodeString& name, int wait_ms)
    : lock(lock_file_beside(disk_path(folder + name)), wait_ms) {}
