#include "plugin/query/find_history_file.h"

#include <algorithm>

SavedFileStatus parse_find_history(const std::uint8_t* data, std::size_t size, std::vector<UnicodeString>& history) {
    history.clear();
    ByteReader reader(data, size);
    std::int32_t count = 0;
    if (!reader.int32(count) || count < 0) return SavedFileStatus::damaged;
    const auto wanted = std::min(static_cast<std::size_t>(count), FIND_HISTORY_MAX);
    UnicodeString text;
    while (history.size() < wanted) {
        if (!reader.string(text)) return SavedFileStatus::damaged;
        history.push_back(text);
    }
    return SavedFileStatus::ok;
}

SavedFileStatus read_find_history(const UnicodeString& path, std::vector<UnicodeString>& history) {
    Bytes bytes;
    const SavedFileStatus status = read_file_bytes(path, bytes);
    if (status != SavedFileStatus::ok) {
        history.clear();
        return status;
    }
    return parse_find_history(bytes.data(), bytes.size(), history);
}

Bytes encode_find_history(const std::vector<UnicodeString>& history) {
    ByteWriter out;
    out.int32(static_cast<std::int32_t>(history.size()));
    for (const UnicodeString& text : history) out.string(text);
    return out.bytes();
}

bool write_find_history(const UnicodeString& folder, const std::vector<UnicodeString>& history) {
    return replace_file(folder, FIND_HISTORY_FILE, encode_find_history(history));
}
