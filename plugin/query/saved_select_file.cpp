/*
 * Encodes and decodes the saved select lists for SavedSelectFile: a name, a flag and a row count
 * per list, then each row's kind and property. The reader mirrors the writer field by field and
 * stops at the first short field, after which parse empties the whole list.
 */
#include "plugin/query/saved_select_file.h"

namespace {
constexpr std::size_t kMinSavedListBytes = 4 + 1 + 4;
// A row's least size is its int32 kind and the int32 unit count of an empty property, so 3 rows
// claim at least 24 bytes.
constexpr std::size_t kMinRowBytes = 4 + 4;
} // namespace

void write_saved_select_filters(ByteWriter& file, const std::vector<SavedSelectFilter>& saved) {
    file.int32(static_cast<std::int32_t>(saved.size()));
    for (const SavedSelectFilter& list : saved) {
        file.string(list.name);
        file.byte(list.group_name ? 1 : 0);
        file.int32(static_cast<std::int32_t>(list.rows.size()));
        for (const SelectFilter& row : list.rows) {
            file.int32(row.kind);
            file.string(row.property);
        }
    }
}

bool read_saved_select_filters(ByteReader& file, std::vector<SavedSelectFilter>& saved) {
    saved.clear();
    std::int32_t count = 0;
    if (!file.count(count, kMinSavedListBytes)) return false;
    saved.resize(static_cast<std::size_t>(count));
    for (SavedSelectFilter& list : saved) {
        std::uint8_t flag = 0;
        if (!file.string(list.name) || !file.byte(flag)) return false;
        list.group_name = flag != 0;
        std::int32_t rows = 0;
        if (!file.count(rows, kMinRowBytes)) return false;
        // These are fresh default rows, so has_value stays true and value stays empty, since
        // neither is stored.
        list.rows.resize(static_cast<std::size_t>(rows));
        for (SelectFilter& row : list.rows)
            if (!file.int32(row.kind) || !file.string(row.property)) return false;
    }
    return true;
}

SavedFileStatus read_saved_select_file(const UnicodeString& path, std::vector<SavedSelectFilter>& saved) {
    return SavedSelectFile::read(path, saved);
}

bool write_saved_select_file(const UnicodeString& folder, const std::vector<SavedSelectFilter>& saved) {
    return SavedSelectFile::write(folder, SAVED_SELECT_FILE, saved);
}
