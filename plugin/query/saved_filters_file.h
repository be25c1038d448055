#pragma once
// The saved-filters file "filter.dat" (little-endian, no padding):
//   int32 version (1), int32 n, then n saved filters:
//     string name, byte group-name flag, int32 m, then m conditions:
//       int32 kind (0..5), string property, int32 operator (0..4), string value
// A string is an int32 count of UTF-16 units followed by the units, without terminator.
// A kind or operator out of range is kept as stored, so that saving writes it back; such a
// condition is skipped where conditions are used (usable_conditions, the filter run).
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

// The parts of the layout, from the filter count on. The readers fail only on short data or a
// count beyond the data.
void write_saved_filters(ByteWriter& file, const std::vector<SavedFilter>& saved_filters);
void write_conditions(ByteWriter& file, const std::vector<Filter>& conditions);
bool read_saved_filters(ByteReader& file, std::vector<SavedFilter>& saved_filters);
bool read_conditions(ByteReader& file, std::vector<Filter>& conditions);

using SavedFiltersFile = SavedFile<
    VersionedLayout<std::vector<SavedFilter>, SAVED_FILTERS_VERSION, read_saved_filters, write_saved_filters>>;

// Anything but ok and extra_bytes leaves the list empty.
SavedFileStatus read_saved_filters_file(const UnicodeString& path, std::vector<SavedFilter>& saved_filters);
// Replaces folder + "filter.dat"; a file there that does not read cleanly (another version,
// damaged) is first moved aside to a backup beside it. False when nothing was written.
bool write_saved_filters_file(const UnicodeString& folder, const std::vector<SavedFilter>& saved_filters);
