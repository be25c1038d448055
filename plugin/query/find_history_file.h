#pragma once
// The search history file "find.dat": int32 N, then N entries newest first, each an int32
// length L in UTF-16 units and the L units (little-endian, no terminator, no version).
#include <cstddef>
#include <vector>

#include "platform/rtl/unicode_string.h"
#include "plugin/query/saved_file.h"

inline constexpr char16_t FIND_HISTORY_FILE[] = u"find.dat";
// The search window's history step keeps no more entries than this; a longer file keeps its
// length (every step adds one entry and drops one).
constexpr std::size_t FIND_HISTORY_MAX = 20;

// The file is read whole; a damaged file keeps the entries read whole before the damage.
struct FindHistoryLayout {
    using List = std::vector<UnicodeString>;
    static constexpr bool keeps_read_part = true;
    static bool read(ByteReader& file, List& history);
    static void write(ByteWriter& file, const List& history);
};
using FindHistoryFile = SavedFile<FindHistoryLayout>;

SavedFileStatus read_find_history(const UnicodeString& path, std::vector<UnicodeString>& history);
// Replaces folder + "find.dat" (the folder is created) with the history, as one save under the
// file's lock; a file there that does not read cleanly is moved aside first. False when it was
// not written.
bool write_find_history(const UnicodeString& folder, const std::vector<UnicodeString>& history);

// What a search window saves into a history that holds `in_file` now: the window's new search
// texts (newest first) go first, then the entries of the file that equal none of them, cut to the
// length the history step gives `in_file` after `searches` texts were added (the file's length
// plus one per search up to FIND_HISTORY_MAX; a longer file keeps its length).
std::vector<UnicodeString> merged_find_history(std::vector<UnicodeString> in_file,
                                               const std::vector<UnicodeString>& new_texts, std::size_t searches);

// Saves a search window's history into folder + "find.dat": `searches` texts were added to the
// window's history since it read the file, and the front of `history` holds those still there.
// With none, nothing is locked or written (true). Otherwise, under the file's lock, the file as it
// is now is merged with them (merged_find_history) and written; on success `history` becomes what
// was written. False when the file could not be written.
bool save_find_history(const UnicodeString& folder, std::vector<UnicodeString>& history, std::size_t searches);

// The search window's history step for the text of a search run. `listed`: the text is among
// the drop-down's items already, which then stays as it is. Otherwise the text goes to the
// front of the history and, when more than FIND_HISTORY_MAX entries are then held, the last
// entry is dropped. True when the history changed.
bool find_history_step(std::vector<UnicodeString>& history, const UnicodeString& text, bool listed);
