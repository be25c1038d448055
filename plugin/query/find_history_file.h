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

// With `seen`, the file as read (and, after a write, as written) is remembered there.
SavedFileStatus read_find_history(const UnicodeString& path, std::vector<UnicodeString>& history,
                                  SavedFileSeen* seen = nullptr);
// Replaces folder + "find.dat" (the folder is created); a file there that does not read cleanly,
// or (with `seen`) that another writer changed since, is moved aside first. With `seen`, a
// history that is still as it was read or last written is not written. False when it should
// have been written and was not.
bool write_find_history(const UnicodeString& folder, const std::vector<UnicodeString>& history,
                        SavedFileSeen* seen = nullptr);

// The search window's history step for the text of a search run. `listed`: the text is among
// the drop-down's items already, which then stays as it is. Otherwise the text goes to the
// front of the history and, when more than FIND_HISTORY_MAX entries are then held, the last
// entry is dropped. True when the history changed.
bool find_history_step(std::vector<UnicodeString>& history, const UnicodeString& text, bool listed);
