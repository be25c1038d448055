/*
 * Writes and reads little-endian fields: a 32-bit integer as four bytes with the low byte first, a
 * single byte, and a string as its UTF-16 unit count followed by two bytes per unit. The reader
 * moves its cursor (data_, left_) only when a read succeeds, and every read checks the bytes left
 * first.
 */
#include "plugin/query/byte_fields.h"

void ByteWriter::int32(std::int32_t value) {
    // The cast keeps the two's-complement bits, so -1 is written as FF FF FF FF.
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
    // The units must fit in what is left after the prefix. For example, with 9 bytes and a length
    // of 3, 5 bytes remain, 5/2 is 2, and the read fails with the prefix put back.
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
    // A min_entry_bytes of zero skips the size check. Otherwise n entries must fit, so 10 entries
    // of at least 8 bytes need 80 left. On success the count stays consumed.
    if (!int32(n) || n < 0 || (min_entry_bytes && static_cast<std::size_t>(n) > left_ / min_entry_bytes)) {
        data_ = data;
        left_ = left;
        return false;
    }
    count = n;
    return true;
}
