#include "plugin/query/find_history_file.h"

#include <algorithm>

bool FindHistoryLayout::read(ByteReader& file, List& history) {
    std::int32_t count = 0;
    if (!file.int32(count) || count < 0) return false;
    // Each entry takes at least its length field, so the file's size bounds what is reserved.
    history.reserve(std::min(static_cast<std::size_t>(count), file.remaining() / 4));
    UnicodeString text;
    for (std::int32_t i = 0; i < count; ++i) {
        if (!file.string(text)) return false;
        history.push_back(text);
    }
    return true;
}

void FindHistoryLayout::write(ByteWriter& file, const List& history) {
    file.int32(static_cast<std::int32_t>(history.size()));
    for (const UnicodeString& text : history) file.string(text);
}

SavedFileStatus read_find_history(const UnicodeString& path, std::vector<UnicodeString>& history, SavedFileSeen* seen) {
    return FindHistoryFile::read(path, history, seen);
}

bool write_find_history(const UnicodeString& folder, const std::vector<UnicodeString>& history, SavedFileSeen* seen) {
    return FindHistoryFile::write(folder, FIND_HISTORY_FILE, history, seen);
}

bool find_history_step(std::vector<UnicodeString>& history, const UnicodeString& text, bool listed) {
    if (listed) return false;
    history.insert(history.begin(), text);
    if (history.size() > FIND_HISTORY_MAX) history.pop_back();
    return true;
}
