#pragma once
// The search history file "find.dat": int32 N, then N entries newest first, each an int32
// length L in UTF-16 units and the L units (little-endian, no terminator, no version).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rtl/unicode_string.h"
#include "plugin/query/saved_file.h"

inline constexpr char16_t FIND_HISTORY_FILE[] = u"find.dat";
constexpr std::size_t FIND_HISTORY_MAX = 20;

// The complete entries of the file, at most FIND_HISTORY_MAX of them; a damaged file keeps the
// entries read whole before the damage.
SavedFileStatus parse_find_history(const std::uint8_t* data, std::size_t size, std::vector<UnicodeString>& history);
SavedFileStatus read_find_history(const UnicodeString& path, std::vector<UnicodeString>& history);

Bytes encode_find_history(const std::vector<UnicodeString>& history);
// Replaces folder + "find.dat" (the folder is created); false when that failed.
bool write_find_history(const UnicodeString& folder, const std::vector<UnicodeString>& history);
