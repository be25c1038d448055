#pragma once
// The saved select lists file "select_filter.dat" (little-endian, no padding):
//   int32 version (1), int32 n, then n saved lists:
//     string name, byte group-name flag, int32 m, then m rows: int32 kind (0..5), string property
// Only a row's kind and property are stored. A kind out of range is kept as stored, so that
// saving writes it back; such a row is skipped where rows are used (usable_entries).
#include <cstdint>
#include <vector>

#include "plugin/query/filter_condition.h"
#include "plugin/query/saved_file.h"

inline constexpr char16_t SAVED_SELECT_FILE[] = u"select_filter.dat";
constexpr std::int32_t SAVED_SELECT_VERSION = 1;

// One row of the select window: a field and its value for the selected object.
struct SelectFilter {
    std::int32_t kind = FIELD_PROPERTY;  // FieldKind
    UnicodeString property;              // kind 0: the property name; else the field's text
    bool has_value = true;               // rows without a value are drawn grey
    UnicodeString value;

    bool operator==(const SelectFilter&) const = default;
};

// A row can be shown when its kind is one of the fields.
inline bool is_usable(const SelectFilter& row) { return is_field_kind(row.kind); }

// One saved row list.
struct SavedSelectFilter {
    UnicodeString name;
    bool group_name = false;
    std::vector<SelectFilter> rows;

    bool operator==(const SavedSelectFilter&) const = default;
};

void write_saved_select_filters(ByteWriter& file, const std::vector<SavedSelectFilter>& saved);
// Fails only on short data or a count beyond the data; rows read back have has_value true and
// an empty value.
bool read_saved_select_filters(ByteReader& file, std::vector<SavedSelectFilter>& saved);

using SavedSelectFile = SavedFile<VersionedLayout<std::vector<SavedSelectFilter>, SAVED_SELECT_VERSION,
                                                  read_saved_select_filters, write_saved_select_filters>>;

// Anything but ok and extra_bytes leaves the list empty.
SavedFileStatus read_saved_select_file(const UnicodeString& path, std::vector<SavedSelectFilter>& saved);
// Replaces folder + "select_filter.dat"; a file there that does not read cleanly is first moved
// aside. False when nothing was written.
bool write_saved_select_file(const UnicodeString& folder, const std::vector<SavedSelectFilter>& saved);
