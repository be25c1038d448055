// The search history reader under fuzzing: it keeps only complete entries, never more text than
// the input holds, and what it keeps writes back and reads again unchanged.
#include "fuzz_driver.h"
#include "plugin/query/find_history_file.h"

std::vector<std::vector<std::uint8_t>> fuzz_seeds() {
    std::vector<UnicodeString> history;
    std::vector<std::vector<std::uint8_t>> seeds{FindHistoryFile::encode(history)};
    for (int i = 0; i < 26; ++i) {
        history.push_back(UnicodeString(static_cast<std::size_t>(i % 5), static_cast<char16_t>(u'a' + i)));
        if (i == 2 || i == 21 || i == 25) seeds.push_back(FindHistoryFile::encode(history));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<UnicodeString> history{u"junk"};
    const SavedFileStatus status = FindHistoryFile::parse(data, size, history);
    fuzz_check(status == SavedFileStatus::ok || status == SavedFileStatus::damaged ||
                   status == SavedFileStatus::extra_bytes,
               "history status");
    std::size_t bytes = 4;
    for (const UnicodeString& t : history) bytes += 4 + 2 * t.size();
    fuzz_check(history.empty() || bytes <= size, "history holds more than the input");
    const Bytes again = FindHistoryFile::encode(history);
    std::vector<UnicodeString> reread;
    fuzz_check(FindHistoryFile::parse(again.data(), again.size(), reread) == SavedFileStatus::ok && reread == history,
               "history does not read back");
    return 0;
}
