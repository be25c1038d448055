// The saved lists on disk: round trips through the folder, a file that does not read cleanly
// (another version, damaged, too large) kept aside before it is overwritten, the size limit on
// writing, and replacing a file without half-written states.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include <unistd.h>

#include "saved_files_fixture.h"

namespace fs = std::filesystem;

namespace {

using namespace saved_files_test;

class SavedFileDisk : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("ARDV_TEST_TMP");
        dir = root && *root ? fs::path(root) : fs::temp_directory_path();
        dir /= "plugin_query_files_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        folder = Utf8ToUtf16((dir / "user" / "data").string()) + u"/";
    }
    void TearDown() override { fs::remove_all(dir); }

    static Bytes file_bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void put_bytes(const fs::path& path, const Bytes& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    fs::path path(const char16_t* name) const { return Utf16ToUtf8(folder + name); }
    std::size_t files_in_folder() const {
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(path(u""))) ++entries;
        return entries;
    }

    fs::path dir;
    UnicodeString folder;
};

TEST_F(SavedFileDisk, RoundTripsThroughTheFolder) {
    const std::vector<UnicodeString> history = {u"zażółć", u"\U0001F600 wall", u"", u"x"};
    const std::vector<SavedFilter> filters = {
        kFilters[0], {u"Drugi ąę", false, {{FIELD_USER_TAG, u"Tag", OP_LESS, u"-3"}}}, {u"F", true, {}}};
    const std::vector<SavedSelectFilter> selects = {kSelects[0], {u"T", true, {{FIELD_PROPERTY, u"Pset | Fire", true, u""}}}};

    ASSERT_TRUE(write_find_history(folder, history));  // creates the folder with its parents
    ASSERT_TRUE(write_saved_filters_file(folder, filters));
    ASSERT_TRUE(write_saved_select_file(folder, selects));
    EXPECT_EQ(file_bytes(path(u"find.dat")), FindHistoryFile::encode(history));

    std::vector<UnicodeString> h;
    std::vector<SavedFilter> f;
    std::vector<SavedSelectFilter> s;
    EXPECT_EQ(read_find_history(folder + FIND_HISTORY_FILE, h), SavedFileStatus::ok);
    EXPECT_EQ(read_saved_filters_file(folder + SAVED_FILTERS_FILE, f), SavedFileStatus::ok);
    EXPECT_EQ(read_saved_select_file(folder + SAVED_SELECT_FILE, s), SavedFileStatus::ok);
    EXPECT_EQ(h, history);
    EXPECT_EQ(f, filters);
    EXPECT_EQ(s, selects);
    // Saving over clean files keeps no backup and leaves nothing beside them.
    ASSERT_TRUE(write_saved_filters_file(folder, kFilters));
    EXPECT_EQ(files_in_folder(), 3u);

    EXPECT_EQ(read_saved_filters_file(folder + u"absent.dat", f), SavedFileStatus::missing);
    EXPECT_TRUE(f.empty());
    EXPECT_FALSE(write_find_history(u"", history));
}

// What the windows do: read the file, add one entry, save. The entry with values out of range
// is read, kept and written back as it was; no backup is needed.
TEST_F(SavedFileDisk, OddEntryAmongGoodOnesSurvivesASave) {
    std::vector<SavedFilter> on_disk = {
        {u"one", false, {{FIELD_NAME, u"", OP_EQUAL, u"a"}}},
        {u"odd", true, {{FIELD_PROPERTY, u"W", OP_GREATER, u"1"}, {12, u"", 7, u"x"}}},
        {u"three", false, {{FIELD_MATERIAL, u"", OP_CONTAINS, u"st"}}}};
    put_bytes(path(u"filter.dat"), SavedFiltersFile::encode(on_disk));
    std::vector<SavedFilter> filters;
    ASSERT_EQ(read_saved_filters_file(folder + SAVED_FILTERS_FILE, filters), SavedFileStatus::ok);
    ASSERT_EQ(filters, on_disk);
    filters.push_back(kFilters[0]);
    ASSERT_TRUE(write_saved_filters_file(folder, filters));
    on_disk.push_back(kFilters[0]);
    EXPECT_EQ(file_bytes(path(u"filter.dat")), SavedFiltersFile::encode(on_disk));

    std::vector<SavedSelectFilter> lists = {{u"odd", false, {{-3, u"x", true, u""}}}, kSelects[0]};
    put_bytes(path(u"select_filter.dat"), SavedSelectFile::encode(lists));
    std::vector<SavedSelectFilter> read;
    ASSERT_EQ(read_saved_select_file(folder + SAVED_SELECT_FILE, read), SavedFileStatus::ok);
    read.erase(read.begin() + 1);  // delete the good one
    ASSERT_TRUE(write_saved_select_file(folder, read));
    EXPECT_EQ(file_bytes(path(u"select_filter.dat")), SavedSelectFile::encode({lists[0]}));
    EXPECT_EQ(files_in_folder(), 2u);
}

TEST_F(SavedFileDisk, FileOfAnotherVersionIsMovedAsideBeforeSaving) {
    Bytes newer = kFilterBytes;
    newer[0] = 2;
    put_bytes(path(u"filter.dat"), newer);
    std::vector<SavedFilter> filters;
    EXPECT_EQ(read_saved_filters_file(folder + SAVED_FILTERS_FILE, filters), SavedFileStatus::unknown_version);
    EXPECT_TRUE(filters.empty());

    ASSERT_TRUE(write_saved_filters_file(folder, kFilters));
    EXPECT_EQ(file_bytes(path(u"filter.dat")), kFilterBytes);
    EXPECT_EQ(file_bytes(path(u"filter.dat.v2.bak")), newer);

    // A second newer file goes beside the first backup, not over it.
    Bytes newer_again = newer;
    newer_again.push_back(0x55);
    put_bytes(path(u"filter.dat"), newer_again);
    ASSERT_TRUE(write_saved_filters_file(folder, {}));
    EXPECT_EQ(file_bytes(path(u"filter.dat.v2.bak")), newer);
    EXPECT_EQ(file_bytes(path(u"filter.dat.v2.1.bak")), newer_again);
}

// A file that reads as an empty or partial list is kept under a backup name by the next save,
// which then writes the list as the window holds it.
TEST_F(SavedFileDisk, DamagedFileIsKeptBeforeTheNextSave) {
    struct Case {
        const char16_t* name;
        Bytes on_disk;
        std::function<bool(const UnicodeString&)> save;  // reads the file, changes it, saves
    };
    auto add_history = [](const UnicodeString& folder) {
        std::vector<UnicodeString> history;
        EXPECT_EQ(read_find_history(folder + FIND_HISTORY_FILE, history), SavedFileStatus::damaged);
        EXPECT_EQ(history, (std::vector<UnicodeString>{u"abc"}));  // the entry before the damage
        find_history_step(history, u"new", false);
        return write_find_history(folder, history);
    };
    auto add_filter = [](const UnicodeString& folder) {
        std::vector<SavedFilter> filters = kFilters;
        const SavedFileStatus status = read_saved_filters_file(folder + SAVED_FILTERS_FILE, filters);
        EXPECT_TRUE(status == SavedFileStatus::damaged || status == SavedFileStatus::extra_bytes);
        filters.push_back({u"new", false, {}});
        return write_saved_filters_file(folder, filters);
    };
    auto delete_list = [](const UnicodeString& folder) {
        std::vector<SavedSelectFilter> lists = kSelects;
        EXPECT_EQ(read_saved_select_file(folder + SAVED_SELECT_FILE, lists), SavedFileStatus::damaged);
        EXPECT_TRUE(lists.empty());
        return write_saved_select_file(folder, lists);  // a delete that found nothing rewrites the file
    };
    Bytes longer = kFilterBytes;
    longer.push_back(9);
    const Case cases[] = {
        {u"find.dat", Bytes(kHistoryBytes.begin(), kHistoryBytes.end() - 1), add_history},
        {u"filter.dat", Bytes(kFilterBytes.begin(), kFilterBytes.end() - 5), add_filter},
        {u"filter.dat", longer, add_filter},
        {u"select_filter.dat", bytes_of({1, 0, 0, 0, 9}), delete_list},
    };
    for (const Case& c : cases) {
        fs::remove_all(path(u""));
        put_bytes(path(c.name), c.on_disk);
        ASSERT_TRUE(c.save(folder)) << Utf16ToUtf8(c.name);
        EXPECT_EQ(file_bytes(path((UnicodeString(c.name) + u".damaged.bak").c_str())), c.on_disk)
            << Utf16ToUtf8(c.name);
        EXPECT_EQ(files_in_folder(), 2u) << Utf16ToUtf8(c.name);
    }
}

// A second viewer replaces the file between this window's read and its save: what it wrote is
// kept under a backup name unless it is what this window saw (or exactly what it now writes).
TEST_F(SavedFileDisk, AFileChangedByAnotherWriterIsKeptBeforeTheSave) {
    const std::vector<UnicodeString> mine = {u"mine"};
    const std::vector<UnicodeString> theirs = {u"theirs", u"mine"};
    struct Case {
        const char* what;
        bool there_at_read;                       // the file this window read (else none)
        const std::vector<UnicodeString>* other;  // what another writer put there then (null: none)
        bool kept;
    } cases[] = {
        {"changed after the read", true, &theirs, true},
        {"created after the window found none", false, &theirs, true},
        {"nobody else wrote", true, nullptr, false},
        {"another writer wrote what this window writes", true, &mine, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(path(u""));
        if (c.there_at_read) put_bytes(path(u"find.dat"), FindHistoryFile::encode({u"old"}));
        SavedFileSeen seen;
        std::vector<UnicodeString> history;
        read_find_history(folder + FIND_HISTORY_FILE, history, &seen);
        if (c.other) put_bytes(path(u"find.dat"), FindHistoryFile::encode(*c.other));
        ASSERT_TRUE(write_find_history(folder, mine, &seen)) << c.what;
        EXPECT_EQ(file_bytes(path(u"find.dat")), FindHistoryFile::encode(mine)) << c.what;
        EXPECT_EQ(fs::exists(path(u"find.dat.changed.bak")), c.kept) << c.what;
        if (c.kept) {
            EXPECT_EQ(file_bytes(path(u"find.dat.changed.bak")), FindHistoryFile::encode(*c.other)) << c.what;
        }
        // What was written is now what the window saw: a second save keeps nothing more.
        ASSERT_TRUE(write_find_history(folder, theirs, &seen)) << c.what;
        EXPECT_EQ(files_in_folder(), c.kept ? 2u : 1u) << c.what;
    }
    // Each change by another writer gets a backup of its own.
    SavedFileSeen seen;
    std::vector<SavedFilter> filters;
    SavedFiltersFile::read(folder + SAVED_FILTERS_FILE, filters, &seen);
    for (int round = 0; round < 2; ++round) {
        put_bytes(path(u"filter.dat"), SavedFiltersFile::encode({{round == 0 ? u"a" : u"b", false, {}}}));
        filters.push_back(kFilters[0]);
        ASSERT_TRUE(SavedFiltersFile::write(folder, SAVED_FILTERS_FILE, filters, &seen));
    }
    EXPECT_EQ(file_bytes(path(u"filter.dat.changed.bak")), SavedFiltersFile::encode({{u"a", false, {}}}));
    EXPECT_EQ(file_bytes(path(u"filter.dat.changed.1.bak")), SavedFiltersFile::encode({{u"b", false, {}}}));
}

// A window whose list is still as it read it has nothing to save: whatever the file held then
// (nothing, a damaged list, another version), nothing is written and nothing is kept aside.
TEST_F(SavedFileDisk, AListStillAsReadIsNotWritten) {
    const auto resave_history = [this](SavedFileSeen& seen) {
        std::vector<UnicodeString> history;
        read_find_history(folder + FIND_HISTORY_FILE, history, &seen);
        return write_find_history(folder, history, &seen);
    };
    const auto resave_filters = [this](SavedFileSeen& seen) {
        std::vector<SavedFilter> filters;
        SavedFiltersFile::read(folder + SAVED_FILTERS_FILE, filters, &seen);
        return SavedFiltersFile::write(folder, SAVED_FILTERS_FILE, filters, &seen);
    };
    struct Case {
        const char* what;
        const char16_t* name;
        std::optional<Bytes> on_disk;  // none: no file
        std::function<bool(SavedFileSeen&)> resave;
    };
    const Case cases[] = {
        {"no file", u"find.dat", std::nullopt, resave_history},
        {"a clean file", u"find.dat", kHistoryBytes, resave_history},
        {"a damaged file read in part", u"find.dat", Bytes(kHistoryBytes.begin(), kHistoryBytes.end() - 1), resave_history},
        {"a newer version", u"filter.dat", bytes_of({2, 0, 0, 0, 0, 0, 0, 0}), resave_filters},
    };
    for (const Case& c : cases) {
        fs::remove_all(path(u""));
        fs::create_directories(path(u""));
        if (c.on_disk) put_bytes(path(c.name), *c.on_disk);
        SavedFileSeen seen;
        ASSERT_TRUE(c.resave(seen)) << c.what;
        EXPECT_EQ(files_in_folder(), c.on_disk ? 1u : 0u) << c.what;
        if (c.on_disk) {
            EXPECT_EQ(file_bytes(path(c.name)), *c.on_disk) << c.what;
        }
    }
}

// A layout with a small size limit, as a column layout might have.
struct TinyLayout {
    using List = std::vector<UnicodeString>;
    static constexpr std::int32_t version = 3;
    static constexpr std::size_t max_bytes = 32;
    static bool read(ByteReader& in, List& list) { return FindHistoryLayout::read(in, list); }
    static void write(ByteWriter& out, const List& list) { FindHistoryLayout::write(out, list); }
};
using TinyFile = SavedFile<TinyLayout>;

TEST_F(SavedFileDisk, NoFileOverTheSizeLimitIsWrittenAndNoneIsRead) {
    const std::vector<UnicodeString> small = {u"abcd"};    // 4 + 4 + 4 + 8 = 20 bytes
    const std::vector<UnicodeString> large = {u"abcdefghij"};  // 4 + 4 + 4 + 20 = 32 bytes
    const std::vector<UnicodeString> too_large = {u"abcdefghijk"};
    ASSERT_TRUE(TinyFile::write(folder, u"tiny.dat", small));
    EXPECT_FALSE(TinyFile::write(folder, u"tiny.dat", too_large));
    EXPECT_EQ(file_bytes(path(u"tiny.dat")), TinyFile::encode(small));
    EXPECT_EQ(files_in_folder(), 1u);
    ASSERT_TRUE(TinyFile::write(folder, u"tiny.dat", large));  // exactly at the limit

    // A file over the limit (written by hand) reads as nothing and is kept by the next save.
    const Bytes over = TinyFile::encode(too_large);
    put_bytes(path(u"tiny.dat"), over);
    std::vector<UnicodeString> read{u"junk"};
    EXPECT_EQ(TinyFile::read(folder + u"tiny.dat", read), SavedFileStatus::damaged);
    EXPECT_TRUE(read.empty());
    ASSERT_TRUE(TinyFile::write(folder, u"tiny.dat", small));
    EXPECT_EQ(file_bytes(path(u"tiny.dat.damaged.bak")), over);

    // The real limit, with a sparse file: not read, and moved aside whole.
    std::ofstream(path(u"find.dat")).put('\1');
    fs::resize_file(path(u"find.dat"), SAVED_FILE_MAX_BYTES + 1);
    EXPECT_EQ(read_find_history(folder + FIND_HISTORY_FILE, read), SavedFileStatus::damaged);
    EXPECT_TRUE(read.empty());
    ASSERT_TRUE(write_find_history(folder, small));
    EXPECT_EQ(fs::file_size(path(u"find.dat.damaged.bak")), SAVED_FILE_MAX_BYTES + 1);
}

TEST_F(SavedFileDisk, FailedWriteMovesNothing) {
    // The temporary file cannot be created (a folder stands in its place): the damaged file in
    // place stays there and no backup is made.
    const Bytes cut(kHistoryBytes.begin(), kHistoryBytes.end() - 1);
    put_bytes(path(u"find.dat"), cut);
    fs::create_directories(path(u"find.dat.tmp") / "blocker");
    EXPECT_FALSE(write_find_history(folder, {u"new"}));
    EXPECT_EQ(file_bytes(path(u"find.dat")), cut);
    EXPECT_FALSE(fs::exists(path(u"find.dat.damaged.bak")));

    // Every backup name is taken: nothing is overwritten, nothing is left behind.
    Bytes newer = kSelectBytes;
    newer[0] = 7;
    put_bytes(path(u"select_filter.dat"), newer);
    for (int n = 0; n < 1000; ++n) {
        const std::string suffix = n == 0 ? ".v7.bak" : ".v7." + std::to_string(n) + ".bak";
        std::ofstream(path(u"select_filter.dat").string() + suffix);
    }
    EXPECT_FALSE(write_saved_select_file(folder, kSelects));
    EXPECT_EQ(file_bytes(path(u"select_filter.dat")), newer);
    EXPECT_FALSE(fs::exists(path(u"select_filter.dat.tmp")));
}

} // namespace
