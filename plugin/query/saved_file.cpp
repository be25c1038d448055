#include "plugin/query/saved_file.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "plugin/simple_io.h"

namespace fs = std::filesystem;

void ByteWriter::int32(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(v >> shift));
}

void ByteWriter::byte(std::uint8_t value) { bytes_.push_back(value); }

void ByteWriter::string(const UnicodeString& text) {
    int32(static_cast<std::int32_t>(text.size()));
    for (char16_t unit : text) {
        bytes_.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
}

bool ByteReader::int32(std::int32_t& value) {
    if (left_ < 4) return false;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[i]) << (8 * i);
    value = static_cast<std::int32_t>(v);
    data_ += 4;
    left_ -= 4;
    return true;
}

bool ByteReader::byte(std::uint8_t& value) {
    if (left_ < 1) return false;
    value = *data_++;
    --left_;
    return true;
}

bool ByteReader::string(UnicodeString& text) {
    const std::uint8_t* data = data_;
    const std::size_t left = left_;
    std::int32_t length = 0;
    if (!int32(length) || length < 0 || static_cast<std::size_t>(length) > left_ / 2) {
        data_ = data;
        left_ = left;
        return false;
    }
    text.resize(static_cast<std::size_t>(length));
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data_[2 * i] | (data_[2 * i + 1] << 8));
    data_ += 2 * text.size();
    left_ -= 2 * text.size();
    return true;
}

bool ByteReader::count(std::int32_t& count, std::size_t min_entry_bytes) {
    const std::uint8_t* data = data_;
    const std::size_t left = left_;
    std::int32_t n = 0;
    if (!int32(n) || n < 0 || (min_entry_bytes && static_cast<std::size_t>(n) > left_ / min_entry_bytes)) {
        data_ = data;
        left_ = left;
        return false;
    }
    count = n;
    return true;
}

namespace {

std::string disk_path(const UnicodeString& path) { return Utf16ToUtf8(path); }

} // namespace

SavedFileStatus read_file_bytes(const UnicodeString& path, Bytes& bytes) {
    bytes.clear();
    std::error_code error;
    const std::string disk = disk_path(path);
    const auto size = fs::file_size(disk, error);
    if (error) return SavedFileStatus::missing;
    if (size > SAVED_FILE_MAX_BYTES) return SavedFileStatus::damaged;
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

bool replace_file(const UnicodeString& folder, const UnicodeString& name, const Bytes& bytes) {
    if (folder.empty() || name.empty()) return false;
    std::error_code error;
    fs::create_directories(disk_path(folder), error);
    const UnicodeString target = folder + name;
    const UnicodeString temporary = target + u".tmp";
    try {
        OutFile file(temporary);
        file.write(bytes.data(), bytes.size());
    } catch (...) {
        fs::remove(disk_path(temporary), error);
        return false;
    }
    // The file is closed: make sure every byte reached it before it takes the target's place.
    const auto size = fs::file_size(disk_path(temporary), error);
    if (error || size != bytes.size()) {
        fs::remove(disk_path(temporary), error);
        return false;
    }
    fs::rename(disk_path(temporary), disk_path(target), error);
    if (error) {
        fs::remove(disk_path(temporary), error);
        return false;
    }
    return true;
}

namespace {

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

bool move_aside(const UnicodeString& path, std::int32_t version) {
    const std::string base = disk_path(path) + ".v" + std::to_string(version);
    std::error_code error;
    for (int n = 0; n < 1000; ++n) {
        const std::string backup = n == 0 ? base + ".bak" : base + "." + std::to_string(n) + ".bak";
        if (fs::exists(backup, error) || error) continue;
        fs::rename(disk_path(path), backup, error);
        return !error;
    }
    return false;
}

} // namespace

bool replace_versioned_file(const UnicodeString& folder, const UnicodeString& name, std::int32_t version,
                            const Bytes& bytes) {
    if (folder.empty() || name.empty()) return false;
    std::int32_t stored = 0;
    if (stored_version(folder + name, stored) && stored != version && !move_aside(folder + name, stored))
        return false;
    return replace_file(folder, name, bytes);
}
