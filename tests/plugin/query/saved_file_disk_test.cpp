// The saved lists on disk: round trips through the folder, a file that does not read cleanly
// (another version, damaged, too large) kept aside before it is overwritten, the size limit on
// writing, replacing a file without half-written states, and each save applying its own change
// to the file as another writer left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/rtl/file_lock.h"
#include "plugin/query/saved_list_changes.h"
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
    // The files in the folder but the lock files, which stay there by design.
    std::size_t files_in_folder() const {
        std::size_t entries = 0;
        for (const auto& e : fs::directory_iterator(path(u"")))
            if (e.path().extension() != ".lock") ++entries;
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

    const SavedFilesRead read = read_saved_files(folder);
    EXPECT_TRUE(read.all_ok());
    EXPECT_EQ(read.history, history);
    EXPECT_EQ(read.filters, filters);
    EXPECT_EQ(read.lists, selects);
    // Saving over clean files keeps no backup and leaves nothing beside them.
    ASSERT_TRUE(write_saved_filters_file(folder, kFilters));
    EXPECT_EQ(files_in_folder(), 3u);

    std::vector<SavedFilter> f = kFilters;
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

// Each save applies the window's own change to the file as another writer left it: an added
// entry is appended, a deleted one is found by its rank among the entries that store alike.
TEST_F(SavedFileDisk, ASaveAppliesItsOwnChangeToTheFileAsItIsThen) {
    const SavedFilter x{u"X", false, {{FIELD_NAME, u"", OP_EQUAL, u"a"}}};
    const SavedFilter y{u"Y", false, {}};
    const SavedFilter z{u"Z", true, {}};
    using list = std::vector<SavedFilter>;
    struct Case {
        const char* what;
        list window;              // the window's list, as it read the file
        list other;               // what another writer left in the file before the save
        std::function<void(saved_list_changes<SavedFiltersFile>&, list&)> change;
        list after;
    };
    const auto delete_at = [](std::size_t index) {
        return [index](saved_list_changes<SavedFiltersFile>& changes, list& window) { changes.remove(window, index); };
    };
    const Case cases[] = {
        {"delete the third of X, Y, X", {x, y, x}, {x, y, x}, delete_at(2), {x, y}},
        {"delete the first of X, Y, X", {x, y, x}, {x, y, x}, delete_at(0), {y, x}},
        {"delete the third while another writer added", {x, y, x}, {x, y, x, z}, delete_at(2), {x, y, z}},
        {"delete an entry another writer deleted", {x, y}, {y}, delete_at(0), {y}},
        {"add to what another writer saved", {x}, {x, z},
         [&](saved_list_changes<SavedFiltersFile>& changes, list& window) { changes.add(window, y); }, {x, z, y}},
        {"add two of one name", {x}, {x},
         [&](saved_list_changes<SavedFiltersFile>& changes, list& window) { changes.add(window, x); }, {x, x}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path(u""));
        put_bytes(path(u"filter.dat"), SavedFiltersFile::encode(c.other));
        list window = c.window;
        saved_list_changes<SavedFiltersFile> changes;
        c.change(changes, window);
        ASSERT_TRUE(changes.save(folder, SAVED_FILTERS_FILE, window));
        EXPECT_EQ(file_bytes(path(u"filter.dat")), SavedFiltersFile::encode(c.after));
        EXPECT_EQ(window, c.after);  // the window's list becomes what was written
        EXPECT_EQ(files_in_folder(), 1u);
    }

    // A select list stores only its rows' fields: the row values the window shows do not keep a
    // delete from finding the entry the file holds.
    std::vector<SavedSelectFilter> lists = {{u"S", false, {{FIELD_NAME, u"Name", true, u"Wall 1"}}}};
    put_bytes(path(u"select_filter.dat"), SavedSelectFile::encode(lists));
    saved_list_changes<SavedSelectFile> select_changes;
    select_changes.remove(lists, 0);
    ASSERT_TRUE(select_changes.save(folder, SAVED_SELECT_FILE, lists));
    EXPECT_EQ(file_bytes(path(u"select_filter.dat")), SavedSelectFile::encode({}));
}

// The search history saved at the window's close: its new texts first, then the file's entries
// but those equal to a new text, as long as the history step makes the file it finds.
TEST_F(SavedFileDisk, TheHistoryTakesTheNewSearchesIntoTheFileAsItIsThen) {
    using texts = std::vector<UnicodeString>;
    const auto numbered = [](const char16_t* stem, int count) {
        texts out;
        for (int i = 0; i < count; ++i) out.push_back(stem + UnicodeString(1, static_cast<char16_t>(u'a' + i)));
        return out;
    };
    const auto joined = [](texts a, const texts& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const texts twenty = numbered(u"f", 20), twenty_five = numbered(u"g", 25);
    struct Case {
        const char* what;
        texts in_file;
        texts new_texts;  // newest first
        std::size_t searches;
        texts after;
    };
    const Case cases[] = {
        {"another writer's texts stay behind the new ones", {u"theirs", u"old"}, {u"new2", u"new1"}, 2,
         {u"new2", u"new1", u"theirs", u"old"}},
        {"a new text the file holds too is listed once", {u"theirs", u"new", u"old"}, {u"new"}, 1,
         {u"new", u"theirs", u"old"}},
        {"a full history drops one old entry per new text", twenty, {u"n2", u"n1"}, 2,
         joined({u"n2", u"n1"}, texts(twenty.begin(), twenty.end() - 2))},
        {"a longer file keeps its length", twenty_five, {u"n"}, 1, joined({u"n"}, texts(twenty_five.begin(), twenty_five.end() - 1))},
        {"no file", {}, {u"n"}, 1, {u"n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(merged_find_history(c.in_file, c.new_texts, c.searches), c.after);
        // Through the file: the window's history holds its new texts in front of what it read.
        fs::remove_all(path(u""));
        put_bytes(path(u"find.dat"), FindHistoryFile::encode(c.in_file));
        texts window = joined(c.new_texts, {u"read at the first show"});
        ASSERT_TRUE(save_find_history(folder, window, c.searches));
        EXPECT_EQ(file_bytes(path(u"find.dat")), FindHistoryFile::encode(c.after));
        EXPECT_EQ(window, c.after);
        EXPECT_EQ(files_in_folder(), 1u);
    }
}

// A window with nothing new to save locks and writes nothing, whatever the file holds (nothing,
// a damaged list, another version).
TEST_F(SavedFileDisk, NothingNewToSaveWritesNothing) {
    struct Case {
        const char* what;
        const char16_t* name;
        std::optional<Bytes> on_disk;  // none: no file
    };
    const Case cases[] = {
        {"no file", u"find.dat", std::nullopt},
        {"a clean file", u"find.dat", kHistoryBytes},
        {"a damaged file read in part", u"find.dat", Bytes(kHistoryBytes.begin(), kHistoryBytes.end() - 1)},
        {"a newer version", u"filter.dat", bytes_of({2, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path(u""));
        fs::create_directories(path(u""));
        if (c.on_disk) put_bytes(path(c.name), *c.on_disk);
        std::vector<UnicodeString> history;
        read_find_history(folder + FIND_HISTORY_FILE, history);
        ASSERT_TRUE(save_find_history(folder, history, 0));
        std::vector<SavedFilter> filters;
        read_saved_filters_file(folder + SAVED_FILTERS_FILE, filters);
        saved_list_changes<SavedFiltersFile> changes;
        changes.remove(filters, filters.size());  // no entry chosen
        ASSERT_TRUE(changes.save(folder, SAVED_FILTERS_FILE, filters));
        // No lock file either: the folder holds what it held.
        EXPECT_EQ(std::distance(fs::directory_iterator(path(u"")), fs::directory_iterator()), c.on_disk ? 1 : 0);
        if (c.on_disk) {
            EXPECT_EQ(file_bytes(path(c.name)), *c.on_disk);
        }
    }
}

// A lock that no writer can ever take at that name (something else than a regular file stands
// there) does not stop the saving: each save applies its change to the file as it is then,
// without the lock. What stands there is left as it is, and it is said once a lock file.
TEST_F(SavedFileDisk, ALockThatCannotBeUsedDoesNotStopTheSaves) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink(p.string() + ".elsewhere", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        // A folder of each case's own: the saying once goes by the lock file's name.
        const UnicodeString here = folder + Utf8ToUtf16(c.what) + u"/";
        const fs::path lock = Utf16ToUtf8(here + u"filter.dat.lock");
        fs::create_directories(lock.parent_path());
        c.make(lock);
        const auto type = fs::symlink_status(lock).type();
        put_bytes(Utf16ToUtf8(here + u"filter.dat"), SavedFiltersFile::encode({kFilters[0]}));
        std::vector<SavedFilter> window = {kFilters[0]};
        saved_list_changes<SavedFiltersFile> changes;
        ::testing::internal::CaptureStderr();
        changes.add(window, {u"one", false, {}});
        const bool first = changes.save(here, SAVED_FILTERS_FILE, window);
        changes.remove(window, 0);
        const bool second = changes.save(here, SAVED_FILTERS_FILE, window);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(first);
        EXPECT_TRUE(second);
        std::vector<SavedFilter> read;
        EXPECT_EQ(read_saved_filters_file(here + SAVED_FILTERS_FILE, read), SavedFileStatus::ok);
        EXPECT_EQ(read, (std::vector<SavedFilter>{{u"one", false, {}}}));
        EXPECT_EQ(fs::symlink_status(lock).type(), type);
        EXPECT_FALSE(fs::exists(lock.string() + ".elsewhere"));
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(lock.string()), std::string::npos) << err;
    }
}

// A FIFO or a folder where a saved file should be is not read (nor waited on: nothing writes to
// the FIFO) and reads as no file; the next save keeps it aside as it keeps any file it cannot read.
TEST_F(SavedFileDisk, AFifoOrAFolderAtTheFileNeitherBlocksNorIsRead) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(path(u""));
        c.make(path(u"filter.dat"));
        const auto type = fs::symlink_status(path(u"filter.dat")).type();
        std::vector<SavedFilter> filters = kFilters;
        EXPECT_EQ(read_saved_filters_file(folder + SAVED_FILTERS_FILE, filters), SavedFileStatus::missing);
        EXPECT_TRUE(filters.empty());
        saved_list_changes<SavedFiltersFile> changes;
        changes.add(filters, kFilters[0]);
        ASSERT_TRUE(changes.save(folder, SAVED_FILTERS_FILE, filters));
        EXPECT_EQ(file_bytes(path(u"filter.dat")), kFilterBytes);
        EXPECT_EQ(fs::symlink_status(path(u"filter.dat.damaged.bak")).type(), type);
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
    // Another writer holds the lock past the wait: the damaged file in place stays there and no
    // backup is made. (A lock of this process's own conflicts as another process's would.)
    const Bytes cut(kHistoryBytes.begin(), kHistoryBytes.end() - 1);
    put_bytes(path(u"find.dat"), cut);
    std::optional<file_lock> other_writer;
    other_writer.emplace(path(u"find.dat.lock").string());
    ASSERT_TRUE(other_writer->held());
    EXPECT_FALSE(FindHistoryFile::write(folder, FIND_HISTORY_FILE, {u"new"}, 0));
    EXPECT_EQ(file_bytes(path(u"find.dat")), cut);
    EXPECT_FALSE(fs::exists(path(u"find.dat.damaged.bak")));

    // A change that could not be written stays in the window and goes with the next save.
    std::vector<SavedFilter> filters;
    saved_list_changes<SavedFiltersFile> changes;
    other_writer.emplace(path(u"filter.dat.lock").string());
    changes.add(filters, kFilters[0]);
    EXPECT_FALSE(changes.save(folder, SAVED_FILTERS_FILE, filters, 0));
    EXPECT_EQ(filters, kFilters);
    EXPECT_FALSE(fs::exists(path(u"filter.dat")));
    other_writer.reset();
    changes.add(filters, {u"next", false, {}});
    ASSERT_TRUE(changes.save(folder, SAVED_FILTERS_FILE, filters));
    EXPECT_EQ(file_bytes(path(u"filter.dat")), SavedFiltersFile::encode({kFilters[0], {u"next", false, {}}}));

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
    for (const auto& e : fs::directory_iterator(path(u"")))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

} // namespace
