// The saved select lists reader under fuzzing: a file reads whole or not at all, and the lists
// it keeps (kinds out of range included) write back and read again unchanged.
#include "fuzz_driver.h"
#include "plugin/query/saved_select_file.h"

std::vector<std::vector<std::uint8_t>> fuzz_seeds() {
    const std::vector<SavedSelectFilter> lists = {
        {u"Lista", true, {{FIELD_PROPERTY, u"Pset | Fire", true, u""}, {FIELD_MATERIAL, u"Materiał", true, u""}}},
        {u"", false, {}}};
    return {SavedSelectFile::encode({}), SavedSelectFile::encode(lists)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<SavedSelectFilter> lists{{u"junk", false, {}}};
    const SavedFileStatus status = SavedSelectFile::parse(data, size, lists);
    if (status != SavedFileStatus::ok && status != SavedFileStatus::extra_bytes) {
        fuzz_check(lists.empty(), "a damaged file left entries");
        return 0;
    }
    const Bytes again = SavedSelectFile::encode(lists);
    fuzz_check(again.size() <= size, "the lists are larger than their file");
    std::vector<SavedSelectFilter> reread;
    fuzz_check(SavedSelectFile::parse(again.data(), again.size(), reread) == SavedFileStatus::ok && reread == lists,
               "the lists do not read back");
    return 0;
}
