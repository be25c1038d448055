/*
 * Encodes the saved-filters list in the layout the header sets out and decodes it again, the
 * readers mirroring the writers field by field, and hands both to SavedFile through
 * SavedFiltersFile, which adds the version, the size limit, the lock and the replace. A reader
 * stops at the first short field. Parse then empties the whole list, since this layout keeps no
 * read part.
 */
#include "plugin/query/saved_filters_file.h"

namespace {
// The least bytes an entry can take: a saved filter (empty name, flag, count) and a condition
// (kind, empty property, operator, empty value).
constexpr std::size_t kMinSavedFilterBytes = 4 + 1 + 4;
// The count checks take these as per-entry minimums, so a count that cannot fit fails at once: 10
// conditions claim at least 160 bytes.
constexpr std::size_t kMinConditionBytes = 4 + 4 + 4 + 4;
} // namespace

void write_conditions(ByteWriter& file, const std::vector<Filter>& conditions) {
    file.int32(static_cast<std::int32_t>(conditions.size()));
    for (const Filter& f : conditions) {
        file.int32(f.kind);
        file.string(f.property);
        file.int32(f.op);
        file.string(f.value);
    }
}

void write_saved_filters(ByteWriter& file, const std::vector<SavedFilter>& saved_filters) {
    file.int32(static_cast<std::int32_t>(saved_filters.size()));
    for (const SavedFilter& saved : saved_filters) {
        file.string(saved.name);
        // Any nonzero flag reads back as true, so a stored 2 is written back as 1.
        file.byte(saved.group_name ? 1 : 0);
        write_conditions(file, saved.conditions);
    }
}

bool read_conditions(ByteReader& file, std::vector<Filter>& conditions) {
    conditions.clear();
    std::int32_t count = 0;
    if (!file.count(count, kMinConditionBytes)) return false;
    // Sized before reading, so entries are filled in place; a failure midway leaves default
    // entries behind, which parse then clears.
    conditions.resize(static_cast<std::size_t>(count));
    for (Filter& f : conditions) {
        if (!file.int32(f.kind) || !file.string(f.property) || !file.int32(f.op) || !file.string(f.value))
            return false;
    }
    return true;
}

bool read_saved_filters(ByteReader& file, std::vector<SavedFilter>& saved_filters) {
    saved_filters.clear();
    std::int32_t count = 0;
    if (!file.count(count, kMinSavedFilterBytes)) return false;
    saved_filters.resize(static_cast<std::size_t>(count));
    for (SavedFilter& saved : saved_filters) {
        std::uint8_t flag = 0;
        if (!file.string(saved.name) || !file.byte(flag)) return false;
        saved.group_name = flag != 0;
        if (!read_conditions(file, saved.conditions)) return false;
    }
    return true;
}

SavedFileStatus read_saved_filters_file(const UnicodeString& path, std::vector<SavedFilter>& saved_filters) {
    return SavedFiltersFile::read(path, saved_filters);
}

bool write_saved_filters_file(const UnicodeString& folder, const std::vector<SavedFilter>& saved_filters) {
    return SavedFiltersFile::write(folder, SAVED_FILTERS_FILE, saved_filters);
}
