// The saved-filters reader under fuzzing: a file reads whole or not at all, and the list it
// keeps (values out of range included) writes back and reads again unchanged.
#include "fuzz_driver.h"
#include "plugin/query/saved_filters_file.h"

std::vector<std::vector<std::uint8_t>> fuzz_seeds() {
    const std::vector<SavedFilter> one = {
        {u"Ściany", true, {{FIELD_PROPERTY, u"Pset | Width", OP_GREATER, u"2.5"}, {FIELD_NAME, u"Nazwa", OP_CONTAINS, u"wall"}}},
        {u"", false, {}},
        {u"Tag", false, {{FIELD_USER_TAG, u"", OP_NOT_EQUAL, u"-3"}, {FIELD_MATERIAL, u"M", OP_EQUAL, u"Steel"}}}};
    return {SavedFiltersFile::encode({}), SavedFiltersFile::encode(one), SavedFiltersFile::encode({one[0]})};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<SavedFilter> filters{{u"junk", false, {}}};
    const SavedFileStatus status = SavedFiltersFile::parse(data, size, filters);
    if (status != SavedFileStatus::ok && status != SavedFileStatus::extra_bytes) {
        fuzz_check(filters.empty(), "a damaged file left entries");
        return 0;
    }
    const Bytes again = SavedFiltersFile::encode(filters);
    fuzz_check(again.size() <= size, "the list is larger than its file");
    std::vector<SavedFilter> reread;
    fuzz_check(SavedFiltersFile::parse(again.data(), again.size(), reread) == SavedFileStatus::ok && reread == filters,
               "the list does not read back");
    return 0;
}
