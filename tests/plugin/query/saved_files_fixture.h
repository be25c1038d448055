/*
 * Builds the expected bytes of the three saved lists and reads a data folder's three files the way
 * the plug-in does. bytes_of, append and le32 assemble byte buffers that tests compare with each
 * file kind's encode or pass to its parse. read_saved_files runs all three readers and keeps each
 * status, and names_of counts entry names with repeats so a test can require exactly one of each.
 */
#pragma once
// Byte-exact sample files of the three saved lists, and helpers to build files field by field.
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "plugin/query/find_history_file.h"
#include "plugin/query/saved_filters_file.h"
#include "plugin/query/saved_select_file.h"

namespace saved_files_test {

// Each value keeps only its low eight bits through the cast, so -1 becomes 0xFF and 0x142 becomes
// 0x42; callers pass one value per byte.
inline Bytes bytes_of(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
    return b;
}

inline void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// Writes the value in four bytes, lowest first, through an unsigned copy so negative values keep
// their two's-complement bits: le32(-5) gives FB FF FF FF, and 0x01020304 gives 04 03 02 01.
inline Bytes le32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return bytes_of({int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF), int(u >> 24)});
}

inline const std::vector<UnicodeString> kHistory = {u"abc", u""};
inline const Bytes kHistoryBytes = bytes_of({2, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0, 0, 0});

inline const std::vector<SavedFilter> kFilters = {
    {u"F", true, {{FIELD_PROPERTY, u"W", OP_GREATER, u"2"}, {FIELD_NAME, u"", OP_CONTAINS, u"a"}}}};
inline const Bytes kFilterBytes = bytes_of({1, 0, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0, 'F', 0,  1,  2, 0, 0, 0,
                                            0, 0, 0, 0,  1, 0, 0, 0, 'W', 0,  1, 0, 0, 0,  1, 0, 0, 0, '2', 0,
                                            1, 0, 0, 0,  0, 0, 0, 0,  4, 0, 0, 0,  1, 0, 0, 0, 'a', 0});

inline const std::vector<SavedSelectFilter> kSelects = {
    {u"S", false, {{FIELD_MATERIAL, u"Materiał", true, u""}, {FIELD_PROPERTY, u"", true, u""}}}};
inline const Bytes kSelectBytes = bytes_of({1, 0, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0, 'S', 0,  0,  2, 0, 0, 0,
                                            5, 0, 0, 0,  8, 0, 0, 0, 'M', 0, 'a', 0, 't', 0, 'e', 0, 'r', 0, 'i', 0,
                                            'a', 0, 0x42, 0x01,  0, 0, 0, 0,  0, 0, 0, 0});

// The three saved files of a user data folder (with its trailing slash) as the plug-in reads them.
struct SavedFilesRead {
    std::vector<UnicodeString> history;
    std::vector<SavedFilter> filters;
    std::vector<SavedSelectFilter> lists;
    // Each read keeps its own status, so a test can tell which of the three files failed.
    SavedFileStatus history_status, filters_status, lists_status;
    bool all_ok() const {
        return history_status == SavedFileStatus::ok && filters_status == SavedFileStatus::ok &&
               lists_status == SavedFileStatus::ok;
    }
};

// All three reads run even when an earlier one fails, and each appends its file name to the folder
// as given, so the folder must end in its separator.
inline SavedFilesRead read_saved_files(const UnicodeString& folder) {
    SavedFilesRead r;
    r.history_status = read_find_history(folder + FIND_HISTORY_FILE, r.history);
    r.filters_status = read_saved_filters_file(folder + SAVED_FILTERS_FILE, r.filters);
    r.lists_status = read_saved_select_file(folder + SAVED_SELECT_FILE, r.lists);
    return r;
}

// The names of saved filters or lists, as many times as they are there.
template <class Entry>
std::multiset<std::string> names_of(const std::vector<Entry>& entries) {
    // A multiset, so a name saved twice counts twice.
    std::multiset<std::string> names;
    for (const Entry& e : entries) names.insert(Utf16ToUtf8(e.name));
    return names;
}

} // namespace saved_files_test
