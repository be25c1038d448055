// Several viewers saving into the same saved files at once, each a process of its own running the
// plug-in's saving code as its windows do: every save reported done is in the files afterwards,
// every file reads cleanly, and no temporary file or backup is left beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "plugin/query/saved_list_changes.h"
#include "tests/plugin/query/saved_files_fixture.h"
#include "tests/support/other_processes.h"
#include "tests/support/processes_at_once.h"

namespace fs = std::filesystem;

namespace {

constexpr int kProcesses = 4;
constexpr int kRounds = 30;   // saves of each kind per process
constexpr int kSearches = 4;  // per process: fewer in all than the history holds

static_assert(kProcesses * kSearches < static_cast<int>(FIND_HISTORY_MAX));

UnicodeString entry_name(const char* kind, int process, int round) {
    return Utf8ToUtf16(std::string(kind) + " " + std::to_string(process) + "." + std::to_string(round));
}

// One viewer: a filter window that saves a filter and a spare one, then deletes the spare; a
// select window that saves a list; a search window opened, used once and closed, a few times.
// Writes the names whose saves were reported done, one a line with its kind first.
void run_viewer(const UnicodeString& folder, int process, const fs::path& report_path) {
    std::ofstream report(report_path);
    std::vector<SavedFilter> filters;
    read_saved_filters_file(folder + SAVED_FILTERS_FILE, filters);
    saved_list_changes<SavedFiltersFile> filter_changes;
    std::vector<UnicodeString> filters_pending;  // added or deleted since the last save that was done
    std::vector<SavedSelectFilter> lists;
    read_saved_select_file(folder + SAVED_SELECT_FILE, lists);
    saved_list_changes<SavedSelectFile> list_changes;
    std::vector<UnicodeString> lists_pending;
    const auto done = [&](bool saved, std::vector<UnicodeString>& pending) {
        if (!saved) return;
        for (const UnicodeString& name : pending) report << Utf16ToUtf8(name) << "\n";
        pending.clear();
    };

    for (int round = 0; round < kRounds; ++round) {
        const UnicodeString keep = entry_name("keep", process, round);
        const UnicodeString spare = entry_name("spare", process, round);
        filter_changes.add(filters, {keep, false, {{FIELD_NAME, u"", OP_EQUAL, keep}}});
        filter_changes.add(filters, {spare, true, {}});
        filters_pending.push_back(keep);
        done(filter_changes.save(folder, SAVED_FILTERS_FILE, filters), filters_pending);
        const auto at = std::find_if(filters.begin(), filters.end(), [&](const SavedFilter& f) { return f.name == spare; });
        filter_changes.remove(filters, static_cast<std::size_t>(at - filters.begin()));
        filters_pending.push_back(u"deleted " + spare);
        done(filter_changes.save(folder, SAVED_FILTERS_FILE, filters), filters_pending);

        const UnicodeString list = entry_name("list", process, round);
        list_changes.add(lists, {list, false, {{FIELD_PROPERTY, list, true, u"value"}}});
        lists_pending.push_back(list);
        done(list_changes.save(folder, SAVED_SELECT_FILE, lists), lists_pending);

        if (round < kSearches) {
            std::vector<UnicodeString> history;
            read_find_history(folder + FIND_HISTORY_FILE, history);
            const UnicodeString text = entry_name("search", process, round);
            find_history_step(history, text, std::find(history.begin(), history.end(), text) != history.end());
            if (save_find_history(folder, history, 1)) report << Utf16ToUtf8(text) << "\n";
        }
    }
}

std::vector<std::string> lines_of(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A folder of the test's own, made empty.
fs::path test_dir(const std::string& stem) {
    const char* root = std::getenv("ARDV_TEST_TMP");
    const fs::path dir = (root && *root ? fs::path(root) : fs::temp_directory_path()) / (stem + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

TEST(SavedFilesOfSeveralViewers, EverySaveReportedDoneIsInTheFiles) {
    const fs::path dir = test_dir("saved_files_processes_");
    fs::create_directories(dir / "reports");
    const UnicodeString folder = Utf8ToUtf16((dir / "data").string()) + u"/";

    const std::vector<int> statuses = test_processes::run_processes_at_once(kProcesses, [&](int p) {
        run_viewer(folder, p, dir / "reports" / std::to_string(p));
        return 0;
    });
    EXPECT_EQ(statuses, std::vector<int>(kProcesses, 0));

    const saved_files_test::SavedFilesRead files = saved_files_test::read_saved_files(folder);
    ASSERT_TRUE(files.all_ok());
    const std::multiset<std::string> filter_names = saved_files_test::names_of(files.filters);
    const std::multiset<std::string> list_names = saved_files_test::names_of(files.lists);
    std::multiset<std::string> searches;
    for (const UnicodeString& text : files.history) searches.insert(Utf16ToUtf8(text));

    std::size_t reported = 0, lost = 0;
    for (int p = 0; p < kProcesses; ++p) {
        for (const std::string& line : lines_of(dir / "reports" / std::to_string(p))) {
            ++reported;
            // Each entry saved is there once; each spare deleted is gone.
            bool in_file = false;
            if (line.rfind("keep ", 0) == 0) in_file = filter_names.count(line) == 1;
            else if (line.rfind("deleted ", 0) == 0) in_file = filter_names.count(line.substr(8)) == 0;
            else if (line.rfind("list ", 0) == 0) in_file = list_names.count(line) == 1;
            else in_file = searches.count(line) == 1;
            if (!in_file && ++lost <= 10) ADD_FAILURE() << "reported saved, but not so in the file: " << line;
        }
    }
    EXPECT_GT(reported, 0u);
    EXPECT_EQ(lost, 0u) << "of " << reported;
    // Nothing but the saved files and their lock files: no temporary file, no backup.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "data")) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"filter.dat", "filter.dat.lock", "find.dat", "find.dat.lock",
                                            "select_filter.dat", "select_filter.dat.lock"}));
    fs::remove_all(dir);
}

// One viewer reads a saved file again and again while others save into it, each save renaming a
// new file over it (alternately longer and shorter): every read gives a whole list, one of those
// saved.
TEST(SavedFilesOfSeveralViewers, AFileReadWhileOthersReplaceItReadsWhole) {
    constexpr int kWriters = 3, kReads = 10000, kMostSaves = 1000000;
    const fs::path dir = test_dir("saved_files_replaced_");
    const UnicodeString folder = Utf8ToUtf16((dir / "data").string()) + u"/";
    const fs::path done = dir / "reads done";
    const auto list_of = [](int length) {
        return std::vector<SavedFilter>(static_cast<std::size_t>(length), {u"entry", true, {{FIELD_NAME, u"", OP_EQUAL, u"a"}}});
    };
    ASSERT_TRUE(write_saved_filters_file(folder, list_of(1)));
    const std::vector<int> statuses = test_processes::run_processes_at_once(kWriters + 1, [&](int p) {
        if (p < kWriters) {
            for (int i = 0; i < kMostSaves && !fs::exists(done); ++i)
                if (!write_saved_filters_file(folder, list_of(1 + (i + p) % 2 * 40))) return 2;
            return 0;
        }
        int damaged = 0;
        for (int i = 0; i < kReads; ++i) {
            std::vector<SavedFilter> read;
            const SavedFileStatus status = read_saved_filters_file(folder + SAVED_FILTERS_FILE, read);
            if (status != SavedFileStatus::ok || (read != list_of(1) && read != list_of(41))) ++damaged;
        }
        std::ofstream{done};
        return std::min(damaged, 100) + 10;
    });
    EXPECT_EQ(statuses, (std::vector<int>{0, 0, 0, 10})) << "the reader's status is 10 + its damaged reads";
    fs::remove_all(dir);
}

// A save removes what writers that died in the middle of a save left of their temporary files,
// and leaves a living writer's.
TEST(SavedFilesOfSeveralViewers, ASaveRemovesTheTemporariesOfWritersThatDied) {
    const fs::path dir = test_dir("saved_files_dead_writers_");
    const UnicodeString folder = Utf8ToUtf16((dir / "data").string()) + u"/";
    const test_processes::living_process living;
    const pid_t ended = test_processes::ended_process(), killed = test_processes::ended_process(true);
    ASSERT_GT(living.pid(), 0);
    ASSERT_GT(ended, 0);
    ASSERT_GT(killed, 0);
    const auto temporary_of = [&](pid_t pid) { return dir / "data" / ("filter.dat.tmp." + std::to_string(pid) + ".0"); };
    fs::create_directories(dir / "data");
    for (pid_t pid : {ended, killed, living.pid()}) std::ofstream(temporary_of(pid)) << "a whole copy of the list";
    ASSERT_TRUE(write_saved_filters_file(folder, saved_files_test::kFilters));
    EXPECT_FALSE(fs::exists(temporary_of(ended)));
    EXPECT_FALSE(fs::exists(temporary_of(killed)));
    EXPECT_TRUE(fs::exists(temporary_of(living.pid())));
    fs::remove_all(dir);
}

}  // namespace
