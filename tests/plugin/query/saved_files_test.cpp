// The three saved files: byte-exact layouts, round trips through the disk, damaged input, the
// backup of a file of another version and replacing a file without half-written states.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "plugin/query/find_history_file.h"
#include "plugin/query/saved_filters_file.h"
#include "plugin/query/saved_select_file.h"

namespace fs = std::filesystem;

namespace {

Bytes bytes_of(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
    return b;
}

void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

Bytes le32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return bytes_of({int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF), int(u >> 24)});
}

const std::vector<UnicodeString> kHistory = {u"abc", u""};
const Bytes kHistoryBytes = bytes_of({2, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0, 0, 0});

const std::vector<SavedFilter> kFilters = {
    {u"F", true, {{FIELD_PROPERTY, u"W", OP_GREATER, u"2"}, {FIELD_NAME, u"", OP_CONTAINS, u"a"}}}};
const Bytes kFilterBytes = bytes_of({1, 0, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0, 'F', 0,  1,  2, 0, 0, 0,
                                     0, 0, 0, 0,  1, 0, 0, 0, 'W', 0,  1, 0, 0, 0,  1, 0, 0, 0, '2', 0,
                                     1, 0, 0, 0,  0, 0, 0, 0,  4, 0, 0, 0,  1, 0, 0, 0, 'a', 0});

const std::vector<SavedSelectFilter> kSelects = {{u"S", false, {{FIELD_MATERIAL, u"Materiał", true, u""}, {FIELD_PROPERTY, u"", true, u""}}}};
const Bytes kSelectBytes = bytes_of({1, 0, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0, 'S', 0,  0,  2, 0, 0, 0,
                                     5, 0, 0, 0,  8, 0, 0, 0, 'M', 0, 'a', 0, 't', 0, 'e', 0, 'r', 0, 'i', 0,
                                     'a', 0, 0x42, 0x01,  0, 0, 0, 0,  0, 0, 0, 0});

TEST(SavedFileLayout, GoldenBytes) {
    EXPECT_EQ(encode_find_history(kHistory), kHistoryBytes);
    EXPECT_EQ(encode_saved_filters(kFilters), kFilterBytes);
    EXPECT_EQ(encode_saved_select_filters(kSelects), kSelectBytes);

    std::vector<UnicodeString> history;
    EXPECT_EQ(parse_find_history(kHistoryBytes.data(), kHistoryBytes.size(), history), SavedFileStatus::ok);
    EXPECT_EQ(history, kHistory);
    std::vector<SavedFilter> filters;
    EXPECT_EQ(parse_saved_filters(kFilterBytes.data(), kFilterBytes.size(), filters), SavedFileStatus::ok);
    EXPECT_EQ(filters, kFilters);
    std::vector<SavedSelectFilter> selects;
    EXPECT_EQ(parse_saved_select_filters(kSelectBytes.data(), kSelectBytes.size(), selects), SavedFileStatus::ok);
    EXPECT_EQ(selects, kSelects);

    // Empty lists and a saved filter without conditions read back as they are.
    const std::vector<SavedFilter> bare = {{u"", false, {}}};
    const Bytes encoded = encode_saved_filters(bare);
    EXPECT_EQ(encoded, bytes_of({1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(parse_saved_filters(encoded.data(), encoded.size(), filters), SavedFileStatus::ok);
    EXPECT_EQ(filters, bare);
    const Bytes none = encode_saved_select_filters({});
    EXPECT_EQ(none, bytes_of({1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(parse_saved_select_filters(none.data(), none.size(), selects), SavedFileStatus::ok);
    EXPECT_TRUE(selects.empty());
}

TEST(SavedFileLayout, TruncatedAtEveryByte) {
    for (std::size_t n = 0; n < kFilterBytes.size(); ++n) {
        std::vector<SavedFilter> filters = kFilters;
        EXPECT_EQ(parse_saved_filters(kFilterBytes.data(), n, filters), SavedFileStatus::damaged) << n;
        EXPECT_TRUE(filters.empty()) << n;
    }
    for (std::size_t n = 0; n < kSelectBytes.size(); ++n) {
        std::vector<SavedSelectFilter> selects = kSelects;
        EXPECT_EQ(parse_saved_select_filters(kSelectBytes.data(), n, selects), SavedFileStatus::damaged) << n;
        EXPECT_TRUE(selects.empty()) << n;
    }
    // The history keeps the entries read whole before the damage, never an empty stand-in.
    for (std::size_t n = 0; n < kHistoryBytes.size(); ++n) {
        std::vector<UnicodeString> history{u"junk"};
        EXPECT_EQ(parse_find_history(kHistoryBytes.data(), n, history), SavedFileStatus::damaged) << n;
        const std::size_t whole = n >= 14 ? 1 : 0;
        EXPECT_EQ(history, std::vector<UnicodeString>(kHistory.begin(), kHistory.begin() + whole)) << n;
    }
}

TEST(SavedFileLayout, CountsBeyondTheFileAndValuesOutOfRange) {
    struct Case { const char* what; Bytes bytes; };
    auto filter_file = [](std::int32_t count, std::int32_t conditions, std::int32_t kind, std::int32_t op,
                          std::int32_t name_length) {
        Bytes b = le32(1);
        append(b, le32(count));
        append(b, le32(name_length));
        b.push_back(0);
        append(b, le32(conditions));
        append(b, le32(kind));
        append(b, le32(0));
        append(b, le32(op));
        append(b, le32(0));
        return b;
    };
    const Case filters[] = {
        {"huge filter count", filter_file(0x7FFFFFFF, 1, 0, 0, 0)},
        {"negative filter count", filter_file(-1, 1, 0, 0, 0)},
        {"huge condition count", filter_file(1, 0x10000000, 0, 0, 0)},
        {"huge name length", filter_file(1, 1, 0, 0, 0x7FFFFFFF)},
        {"negative name length", filter_file(1, 1, 0, 0, -2)},
        {"operator 9", filter_file(1, 1, 0, 9, 0)},
        {"operator -1", filter_file(1, 1, 0, -1, 0)},
        {"kind 6", filter_file(1, 1, 6, 0, 0)},
        {"kind -1", filter_file(1, 1, -1, 0, 0)},
    };
    for (const Case& c : filters) {
        std::vector<SavedFilter> out;
        EXPECT_EQ(parse_saved_filters(c.bytes.data(), c.bytes.size(), out), SavedFileStatus::damaged) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
    // The same file with sound values reads.
    const Bytes sound = filter_file(1, 1, 5, 4, 0);
    std::vector<SavedFilter> out;
    EXPECT_EQ(parse_saved_filters(sound.data(), sound.size(), out), SavedFileStatus::ok);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].conditions, (std::vector<Filter>{{FIELD_MATERIAL, u"", OP_CONTAINS, u""}}));

    Bytes select = le32(1);
    append(select, le32(1));
    append(select, le32(0));
    select.push_back(3);  // any non-zero flag byte is set
    append(select, le32(1));
    append(select, le32(9));
    append(select, le32(0));
    std::vector<SavedSelectFilter> selects;
    EXPECT_EQ(parse_saved_select_filters(select.data(), select.size(), selects), SavedFileStatus::damaged);
    select[17] = 4;
    EXPECT_EQ(parse_saved_select_filters(select.data(), select.size(), selects), SavedFileStatus::ok);
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_TRUE(selects[0].group_name);

    Bytes history = le32(0x7FFFFFFF);
    append(history, le32(1));
    history.push_back('x');
    history.push_back(0);
    std::vector<UnicodeString> entries;
    EXPECT_EQ(parse_find_history(history.data(), history.size(), entries), SavedFileStatus::damaged);
    EXPECT_EQ(entries, (std::vector<UnicodeString>{u"x"}));
    history = le32(-5);
    EXPECT_EQ(parse_find_history(history.data(), history.size(), entries), SavedFileStatus::damaged);
    EXPECT_TRUE(entries.empty());
}

TEST(SavedFileLayout, HistoryIsCappedAtTwenty) {
    std::vector<UnicodeString> long_history;
    for (int i = 0; i < 25; ++i) long_history.push_back(Utf8ToUtf16("text " + std::to_string(i)));
    const Bytes b = encode_find_history(long_history);
    std::vector<UnicodeString> read;
    EXPECT_EQ(parse_find_history(b.data(), b.size(), read), SavedFileStatus::ok);
    EXPECT_EQ(read, std::vector<UnicodeString>(long_history.begin(), long_history.begin() + 20));
}

TEST(SavedFileLayout, OtherVersionsAreNotRead) {
    for (std::int32_t version : {0, 2, -1}) {
        Bytes b = kFilterBytes;
        std::copy_n(le32(version).begin(), 4, b.begin());
        std::vector<SavedFilter> filters;
        EXPECT_EQ(parse_saved_filters(b.data(), b.size(), filters), SavedFileStatus::unknown_version);
        EXPECT_TRUE(filters.empty());
        Bytes s = kSelectBytes;
        std::copy_n(le32(version).begin(), 4, s.begin());
        std::vector<SavedSelectFilter> selects;
        EXPECT_EQ(parse_saved_select_filters(s.data(), s.size(), selects), SavedFileStatus::unknown_version);
    }
}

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
    EXPECT_EQ(file_bytes(path(u"find.dat")), encode_find_history(history));

    std::vector<UnicodeString> h;
    std::vector<SavedFilter> f;
    std::vector<SavedSelectFilter> s;
    EXPECT_EQ(read_find_history(folder + FIND_HISTORY_FILE, h), SavedFileStatus::ok);
    EXPECT_EQ(read_saved_filters_file(folder + SAVED_FILTERS_FILE, f), SavedFileStatus::ok);
    EXPECT_EQ(read_saved_select_file(folder + SAVED_SELECT_FILE, s), SavedFileStatus::ok);
    EXPECT_EQ(h, history);
    EXPECT_EQ(f, filters);
    EXPECT_EQ(s, selects);
    // Nothing is left beside the files.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(path(u""))) ++entries;
    EXPECT_EQ(entries, 3u);

    EXPECT_EQ(read_saved_filters_file(folder + u"absent.dat", f), SavedFileStatus::missing);
    EXPECT_TRUE(f.empty());
    EXPECT_FALSE(write_find_history(u"", history));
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

    // A damaged file of our own version is simply replaced.
    put_bytes(path(u"select_filter.dat"), bytes_of({1, 0, 0, 0, 9}));
    ASSERT_TRUE(write_saved_select_file(folder, kSelects));
    EXPECT_EQ(file_bytes(path(u"select_filter.dat")), kSelectBytes);
    EXPECT_FALSE(fs::exists(path(u"select_filter.dat.v1.bak")));
}

TEST_F(SavedFileDisk, FailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(write_find_history(folder, kHistory));
    // The temporary file cannot be created: a folder stands in its place.
    fs::create_directories(path(u"find.dat.tmp"));
    EXPECT_FALSE(write_find_history(folder, {u"new"}));
    EXPECT_EQ(file_bytes(path(u"find.dat")), kHistoryBytes);

    // A backup that cannot be made stops the save too.
    Bytes newer = kSelectBytes;
    newer[0] = 7;
    put_bytes(path(u"select_filter.dat"), newer);
    fs::create_directories(path(u"select_filter.dat.tmp"));
    EXPECT_FALSE(write_saved_select_file(folder, kSelects));
    EXPECT_TRUE(fs::exists(path(u"select_filter.dat.v7.bak")));
}

TEST_F(SavedFileDisk, TruncatedFileOnDiskReadsAsDamaged) {
    Bytes cut(kFilterBytes.begin(), kFilterBytes.end() - 3);
    put_bytes(path(u"filter.dat"), cut);
    std::vector<SavedFilter> filters = kFilters;
    EXPECT_EQ(read_saved_filters_file(folder + SAVED_FILTERS_FILE, filters), SavedFileStatus::damaged);
    EXPECT_TRUE(filters.empty());
}

} // namespace
