#pragma once
// The field layout of the plug-in's small saved files: little-endian int32 and bytes, strings as
// an int32 count of UTF-16 units followed by the units (no terminator). A writer appends fields
// to a byte buffer; a reader takes them back with bounds checks on every field.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rtl/unicode_string.h"

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
public:
    void int32(std::int32_t value);
    void byte(std::uint8_t value);
    void string(const UnicodeString& text);
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

// Every read fails (false, nothing consumed) when the rest of the buffer cannot hold it, so no
// count or length can make it read or allocate beyond the data.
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
