#include "plugin/query/saved_file.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "plugin/simple_io.h"

namespace fs = std::filesystem;

namespace {

std::string disk_path(const UnicodeString& path) { return Utf16ToUtf8(path); }

// The version at the head of an existing file; false when there is no file or it is shorter
// than a version.
bool stored_version(const UnicodeString& path, std::int32_t& version) {
    try {
        InFile file(path);
        std::uint8_t raw[4];
        file.read(raw, sizeof raw);
        ByteReader reader(raw, sizeof raw);
        return reader.int32(version);
    } catch (...) {
        return false;
    }
}

// The backup stem for a file in place that read as `status`: ".v<N>" for a version this
// program does not know, ".damaged" for anything else.
std::string backup_stem(const UnicodeString& path, SavedFileStatus status) {
    std::int32_t version = 0;
    if (status == SavedFileStatus::unknown_version && stored_version(path, version))
        return ".v" + std::to_string(version);
    return ".damaged";
}

// Renames the file to the first free name of stem + ".bak", stem + ".1.bak", ...
bool move_aside(const std::string& path, const std::string& stem) {
    std::error_code error;
    for (int n = 0; n < 1000; ++n) {
        const std::string backup = path + stem + (n == 0 ? "" : "." + std::to_string(n)) + ".bak";
        if (fs::exists(fs::symlink_status(backup, error))) continue;
        fs::rename(path, backup, error);
        return !error;
    }
    return false;
}

// Keeps a file in place that did not read cleanly. True when there is nothing to keep or it
// was moved aside.
bool keep_unclean(const UnicodeString& target, SavedFileStatus in_place) {
    if (in_place == SavedFileStatus::ok) return true;
    const std::string disk = disk_path(target);
    std::error_code error;
    // missing also stands for a file that exists but cannot be opened: that one is kept too.
    if (in_place == SavedFileStatus::missing && !fs::exists(fs::symlink_status(disk, error))) return true;
    return move_aside(disk, backup_stem(target, in_place));
}

} // namespace

SavedFileStatus read_file_bytes(const UnicodeString& path, Bytes& bytes, std::size_t max_bytes) {
    bytes.clear();
    std::error_code error;
    const std::string disk = disk_path(path);
    const auto size = fs::file_size(disk, error);
    if (error) return SavedFileStatus::missing;
    if (size > max_bytes) return SavedFileStatus::damaged;
    bool opened = false;
    try {
        InFile file(path);
        opened = true;
        bytes.resize(static_cast<std::size_t>(size));
        file.read(bytes.data(), bytes.size());
    } catch (...) {
        bytes.clear();
        return opened ? SavedFileStatus::damaged : SavedFileStatus::missing;
    }
    return SavedFileStatus::ok;
}

bool replace_file(const UnicodeString& folder, const UnicodeString& name, const Bytes& bytes,
                  SavedFileStatus in_place) {
    if (folder.empty() || name.empty()) return false;
    std::error_code error;
    fs::create_directories(disk_path(folder), error);
    const UnicodeString target = folder + name;
    const std::string temporary = disk_path(target + u".tmp");
    try {
        OutFile file(target + u".tmp");
        file.write(bytes.data(), bytes.size());
    } catch (...) {
        fs::remove(temporary, error);
        return false;
    }
    // The file is closed: make sure every byte reached it before it takes the target's place.
    const auto size = fs::file_size(temporary, error);
    if (error || size != bytes.size() || !keep_unclean(target, in_place)) {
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
