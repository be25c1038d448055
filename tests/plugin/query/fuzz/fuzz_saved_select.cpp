// The saved select lists reader under fuzzing: a file reads whole or not at all, every row it
// keeps has a kind in range, and the lists write back and read again unchanged.
#include "fuzz_driver.h"
#include "plugin/query/saved_select_file.h"

std::vector<std::vector<std::uint8_t>> fuzz_seeds() {
    const std::vector<SavedSelectFilter> lists = {
        {u"Lista", true, {{FIELD_PROPERTY, u"Pset | Fire", true, u""}, {FIELD_MATERIAL, u"Materiał", true, u""}}},
        {u"", false, {}}};
    return {encode_saved_select_filters({}), encode_saved_select_filters(lists)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<SavedSelectFilter> lists{{u"junk", false, {}}};
    const SavedFileStatus status = parse_saved_select_filters(data, size, lists);
    if (status != SavedFileStatus::ok) {
        fuzz_check(lists.empty(), "a damaged file left entries");
        return 0;
    }
    for (const SavedSelectFilter& l : lists)
        for (const SelectFilter& row : l.rows) fuzz_check(is_field_kind(row.kind), "kind out of range");
    const Bytes again = encode_saved_select_filters(lists);
    fuzz_check(again.size() <= size, "the lists are larger than their file");
    std::vector<SavedSelectFilter> reread;
    fuzz_check(parse_saved_select_filters(again.data(), again.size(), reread) == SavedFileStatus::ok && reread == lists,
               "the lists do not read back");
    return 0;
}
