// The search history reader under fuzzing: it keeps at most 20 complete entries, never more
// text than the input holds, and what it keeps writes back and reads again unchanged.
#include "fuzz_driver.h"
#include "plugin/query/find_history_file.h"

std::vector<std::vector<std::uint8_t>> fuzz_seeds() {
    std::vector<UnicodeString> history;
    std::vector<std::vector<std::uint8_t>> seeds{encode_find_history(history)};
    for (int i = 0; i < 22; ++i) {
        history.push_back(UnicodeString(static_cast<std::size_t>(i % 5), static_cast<char16_t>(u'a' + i)));
        if (i == 2 || i == 21) seeds.push_back(encode_find_history(history));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<UnicodeString> history{u"junk"};
    const SavedFileStatus status = parse_find_history(data, size, history);
    fuzz_check(status == SavedFileStatus::ok || status == SavedFileStatus::damaged, "history status");
    fuzz_check(history.size() <= FIND_HISTORY_MAX, "history longer than 20");
    std::size_t bytes = 4;
    for (const UnicodeString& t : history) bytes += 4 + 2 * t.size();
    fuzz_check(history.empty() || bytes <= size, "history holds more than the input");
    const Bytes again = encode_find_history(history);
    std::vector<UnicodeString> reread;
    fuzz_check(parse_find_history(again.data(), again.size(), reread) == SavedFileStatus::ok && reread == history,
               "history does not read back");
    return 0;
}
