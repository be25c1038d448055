// The saved-filters reader under fuzzing: a file reads whole or not at all, every condition
// it keeps has a kind and an operator in range, and the list writes back and reads again
// unchanged.
#include "fuzz_driver.h"
#include "plugin/query/saved_filters_file.h"

std::vector<std::vector<std::uint8_t>> fuzz_seeds() {
    const std::vector<SavedFilter> one = {
        {u"Ściany", true, {{FIELD_PROPERTY, u"Pset | Width", OP_GREATER, u"2.5"}, {FIELD_NAME, u"Nazwa", OP_CONTAINS, u"wall"}}},
        {u"", false, {}},
        {u"Tag", false, {{FIELD_USER_TAG, u"", OP_NOT_EQUAL, u"-3"}, {FIELD_MATERIAL, u"M", OP_EQUAL, u"Steel"}}}};
    return {encode_saved_filters({}), encode_saved_filters(one), encode_saved_filters({one[0]})};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<SavedFilter> filters{{u"junk", false, {}}};
    const SavedFileStatus status = parse_saved_filters(data, size, filters);
    if (status != SavedFileStatus::ok) {
        fuzz_check(filters.empty(), "a damaged file left entries");
        return 0;
    }
    for (const SavedFilter& f : filters)
        for (const Filter& c : f.conditions)
            fuzz_check(is_field_kind(c.kind) && is_filter_operator(c.op), "kind or operator out of range");
    const Bytes again = encode_saved_filters(filters);
    fuzz_check(again.size() <= size, "the list is larger than its file");
    std::vector<SavedFilter> reread;
    fuzz_check(parse_saved_filters(again.data(), again.size(), reread) == SavedFileStatus::ok && reread == filters,
               "the list does not read back");
    return 0;
}
