#pragma once
// The saved-filters file "filter.dat" (little-endian, no padding):
//   int32 version (1), int32 n, then n saved filters:
//     string name, byte group-name flag, int32 m, then m conditions:
//       int32 kind (0..5), string property, int32 operator (0..4), string value
// A string is an int32 count of UTF-16 units followed by the units, without terminator.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "plugin/query/filter_condition.h"
#include "plugin/query/saved_file.h"

inline constexpr char16_t SAVED_FILTERS_FILE[] = u"filter.dat";
constexpr std::int32_t SAVED_FILTERS_VERSION = 1;

// One saved condition list.
struct SavedFilter {
    UnicodeString name;
    bool group_name = false;
    std::vector<Filter> conditions;

    bool operator==(const SavedFilter&) const = default;
};

// The parts of the layout, from the filter count on.
void write_saved_filters(ByteWriter& file, const std::vector<SavedFilter>& saved_filters);
void write_conditions(ByteWriter& file, const std::vector<Filter>& conditions);
// False on any damage (short data, a count beyond the data, a kind or operator out of range).
bool read_saved_filters(ByteReader& file, std::vector<SavedFilter>& saved_filters);
bool read_conditions(ByteReader& file, std::vector<Filter>& conditions);

// The whole file. Anything but ok leaves the list empty.
SavedFileStatus parse_saved_filters(const std::uint8_t* data, std::size_t size, std::vector<SavedFilter>& saved_filters);
SavedFileStatus read_saved_filters_file(const UnicodeString& path, std::vector<SavedFilter>& saved_filters);
Bytes encode_saved_filters(const std::vector<SavedFilter>& saved_filters);
// Replaces folder + "filter.dat"; a file of another version is first moved aside to a backup
// beside it. False when nothing was written.
bool write_saved_filters_file(const UnicodeString& folder, const std::vector<SavedFilter>& saved_filters);
