/*
 * Reads, writes and merges the search history kept in "find.dat" through SavedFile, with
 * FindHistoryLayout giving the field order. save_find_history passes merged_find_history to the
 * file's update, so the merge runs on the file's content as it stands under the lock.
 * find_history_step is the in-memory change a search window makes for each search.
 */
#include "plugin/query/find_history_file.h"

#include <algorithm>

bool FindHistoryLayout::read(ByteReader& file, List& history) {
    std::int32_t count = 0;
    if (!file.int32(count) || count < 0) return false;
    // Each entry takes at least its length field, so the file's size bounds what is reserved.
    history.reserve(std::min(static_cast<std::size_t>(count), file.remaining() / 4));
    UnicodeString text;
    for (std::int32_t i = 0; i < count; ++i) {
        // Entries pushed before the damaged one stay in `history`, which is what keeps_read_part
        // relies on.
        if (!file.string(text)) return false;
        history.push_back(text);
    }
    return true;
}

void FindHistoryLayout::write(ByteWriter& file, const List& history) {
    file.int32(static_cast<std::int32_t>(history.size()));
    for (const UnicodeString& text : history) file.string(text);
}

SavedFileStatus read_find_history(const UnicodeString& path, std::vector<UnicodeString>& history) {
    return FindHistoryFile::read(path, history);
}

bool write_find_history(const UnicodeString& folder, const std::vector<UnicodeString>& history) {
    return FindHistoryFile::write(folder, FIND_HISTORY_FILE, history);
}

std::vector<UnicodeString> merged_find_history(std::vector<UnicodeString> in_file,
                                               const std::vector<UnicodeString>& new_texts, std::size_t searches) {
    // Example: a file of 15 entries after 3 searches keeps max(15, min(18, 20)) = 18 entries; a
    // file of 25 keeps max(25, min(28, 20)) = 25.
    const std::size_t length = std::max(in_file.size(), std::min(in_file.size() + searches, FIND_HISTORY_MAX));
    // File entries equal to a new text are dropped so that text is not listed twice.
    std::erase_if(in_file, [&](const UnicodeString& text) {
        return std::find(new_texts.begin(), new_texts.end(), text) != new_texts.end();
    });
    std::vector<UnicodeString> merged = new_texts;
    merged.insert(merged.end(), in_file.begin(), in_file.end());
    if (merged.size() > length) merged.resize(length);
    return merged;
}

bool save_find_history(const UnicodeString& folder, std::vector<UnicodeString>& history, std::size_t searches) {
    // The window's history can be shorter than `searches`, so the new texts are cut to its size.
    if (searches == 0) return true;
    const std::vector<UnicodeString> new_texts(
        history.begin(), history.begin() + static_cast<std::ptrdiff_t>(std::min(searches, history.size())));
    return FindHistoryFile::update(
        folder, FIND_HISTORY_FILE,
        [&](std::vector<UnicodeString>& in_file) { in_file = merged_find_history(std::move(in_file), new_texts, searches); },
        &history);
}

bool find_history_step(std::vector<UnicodeString>& history, const UnicodeString& text, bool listed) {
    if (listed) return false;
    history.insert(history.begin(), text);
    if (history.size() > FIND_HISTORY_MAX) history.pop_back();
    return true;
}
