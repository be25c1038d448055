#pragma once
// The plumbing shared by the plug-in's three small saved files: little-endian byte buffers with
// bounded reading, reading a whole file, and replacing a file without ever leaving it half
// written (a temporary file beside it, renamed over it once complete).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rtl/unicode_string.h"

using Bytes = std::vector<std::uint8_t>;

// How reading a saved file went.
enum class SavedFileStatus {
    ok,               // read whole
    missing,          // no such file (or it cannot be opened)
    damaged,          // too short, a count or length beyond the file, a value out of range
    unknown_version,  // a version this program does not understand; the list stays empty
};

// A file larger than this is not one of ours: it is not read.
constexpr std::size_t SAVED_FILE_MAX_BYTES = 64u << 20;

// Appends fields in the files' layout: int32 and bytes little-endian, strings as an int32
// count of UTF-16 units followed by the units.
class ByteWriter {
public:
    void int32(std::int32_t value);
    void byte(std::uint8_t value);
    void string(const UnicodeString& text);
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

// Reads fields back; every read fails (false, nothing consumed) when the rest of the buffer
// cannot hold it, so no count or length can make it read or allocate beyond the data.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}
    explicit ByteReader(const Bytes& bytes) : ByteReader(bytes.data(), bytes.size()) {}

    bool int32(std::int32_t& value);
    bool byte(std::uint8_t& value);
    // A length-prefixed string; fails for a negative length or one beyond the data.
    bool string(UnicodeString& text);
    // A list count that must be >= 0 and leave room for `count` entries of at least
    // `min_entry_bytes` each.
    bool count(std::int32_t& count, std::size_t min_entry_bytes);
    std::size_t remaining() const { return left_; }

private:
    const std::uint8_t* data_;
    std::size_t left_;
};

// Reads a whole file through InFile. missing when it cannot be opened, damaged when it is
// larger than SAVED_FILE_MAX_BYTES or cannot be read whole.
SavedFileStatus read_file_bytes(const UnicodeString& path, Bytes& bytes);

// Writes the bytes as folder + name: creates the folder with its parents, writes a temporary
// file beside the target through OutFile, checks its size and renames it over the target. On
// any failure the target keeps its previous contents and false is returned.
bool replace_file(const UnicodeString& folder, const UnicodeString& name, const Bytes& bytes);

// For the versioned files: when folder + name exists and starts with a version other than
// `version`, moves it aside to a free backup name beside it (name + ".v<version>.bak", then
// ".v<version>.<n>.bak"), then replaces it as replace_file does. False, with the file left in
// place, when it cannot be moved aside.
bool replace_versioned_file(const UnicodeString& folder, const UnicodeString& name, std::int32_t version,
                            const Bytes& bytes);
