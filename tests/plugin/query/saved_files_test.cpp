// The three saved lists in memory: byte-exact layouts, damaged input, values out of range kept
// as stored, and the search history's step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "saved_files_fixture.h"

namespace {

using namespace saved_files_test;

// Each sample is checked both ways: encode must give its bytes exactly, and parsing those bytes
// must give ok and the same list, so a change to either direction of the layout fails here.
TEST(SavedFileLayout, GoldenBytes) {
    EXPECT_EQ(FindHistoryFile::encode(kHistory), kHistoryBytes);
    EXPECT_EQ(SavedFiltersFile::encode(kFilters), kFilterBytes);
    EXPECT_EQ(SavedSelectFile::encode(kSelects), kSelectBytes);

    std::vector<UnicodeString> history;
    EXPECT_EQ(FindHistoryFile::parse(kHistoryBytes.data(), kHistoryBytes.size(), history), SavedFileStatus::ok);
    EXPECT_EQ(history, kHistory);
    std::vector<SavedFilter> filters;
    EXPECT_EQ(SavedFiltersFile::parse(kFilterBytes.data(), kFilterBytes.size(), filters), SavedFileStatus::ok);
    EXPECT_EQ(filters, kFilters);
    std::vector<SavedSelectFilter> selects;
    EXPECT_EQ(SavedSelectFile::parse(kSelectBytes.data(), kSelectBytes.size(), selects), SavedFileStatus::ok);
    EXPECT_EQ(selects, kSelects);

    // Empty lists and a saved filter without conditions read back as they are.
    const std::vector<SavedFilter> bare = {{u"", false, {}}};
    const Bytes encoded = SavedFiltersFile::encode(bare);
    // An empty name and no conditions still take seventeen bytes: empty values are written, not
    // left out.
    EXPECT_EQ(encoded, bytes_of({1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SavedFiltersFile::parse(encoded.data(), encoded.size(), filters), SavedFileStatus::ok);
    EXPECT_EQ(filters, bare);
    // The empty select list parses into selects, which still held the golden read, and must leave
    // it empty.
    const Bytes none = SavedSelectFile::encode({});
    EXPECT_EQ(none, bytes_of({1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SavedSelectFile::parse(none.data(), none.size(), selects), SavedFileStatus::ok);
    EXPECT_TRUE(selects.empty());
}

// Every proper prefix, from no bytes to one short of whole, must be damaged; the outputs start
// filled with the sample, so the empty check shows the filter and select readers keep nothing
// partly read.
TEST(SavedFileLayout, TruncatedAtEveryByte) {
    for (std::size_t n = 0; n < kFilterBytes.size(); ++n) {
        std::vector<SavedFilter> filters = kFilters;
        EXPECT_EQ(SavedFiltersFile::parse(kFilterBytes.data(), n, filters), SavedFileStatus::damaged) << n;
        EXPECT_TRUE(filters.empty()) << n;
    }
    for (std::size_t n = 0; n < kSelectBytes.size(); ++n) {
        std::vector<SavedSelectFilter> selects = kSelects;
        EXPECT_EQ(SavedSelectFile::parse(kSelectBytes.data(), n, selects), SavedFileStatus::damaged) << n;
        EXPECT_TRUE(selects.empty()) << n;
    }
    // The history keeps the entries read whole before the damage, never an empty stand-in.
    for (std::size_t n = 0; n < kHistoryBytes.size(); ++n) {
        std::vector<UnicodeString> history{u"junk"};
        EXPECT_EQ(FindHistoryFile::parse(kHistoryBytes.data(), n, history), SavedFileStatus::damaged) << n;
        // A prefix of 14 bytes or more holds the first entry whole, so only then is it kept;
        // shorter prefixes leave the history empty although it started with "junk".
        const std::size_t whole = n >= 14 ? 1 : 0;
        EXPECT_EQ(history, std::vector<UnicodeString>(kHistory.begin(), kHistory.begin() + whole)) << n;
    }
}

TEST(SavedFileLayout, CountsBeyondTheFileAreDamage) {
    // Each case puts one oversized or negative number into a buffer far too short to back it.
    struct Case { const char* what; std::int32_t count, conditions, name_length; };
    const Case cases[] = {
        {"huge filter count", 0x7FFFFFFF, 1, 0},
        {"negative filter count", -1, 1, 0},
        {"huge condition count", 1, 0x10000000, 0},
        {"negative condition count", 1, -1, 0},
        {"huge name length", 1, 1, 0x7FFFFFFF},
        {"negative name length", 1, 1, -2},
    };
    for (const Case& c : cases) {
        // The buffer is a leading 1, the case's count and name length, one zero byte, then its
        // condition count and four zero words; parse must report damaged and leave out empty in
        // every case.
        Bytes b = le32(1);
        for (std::int32_t v : {c.count, c.name_length}) append(b, le32(v));
        b.push_back(0);
        for (std::int32_t v : {c.conditions, 0, 0, 0, 0}) append(b, le32(v));
        std::vector<SavedFilter> out;
        EXPECT_EQ(SavedFiltersFile::parse(b.data(), b.size(), out), SavedFileStatus::damaged) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }

    // A count of 0x7FFFFFFF followed by one whole entry: the entry read is kept and the shortfall
    // is damage.
    Bytes history = le32(0x7FFFFFFF);
    append(history, le32(1));
    history.push_back('x');
    history.push_back(0);
    std::vector<UnicodeString> entries;
    EXPECT_EQ(FindHistoryFile::parse(history.data(), history.size(), entries), SavedFileStatus::damaged);
    EXPECT_EQ(entries, (std::vector<UnicodeString>{u"x"}));
    // The "x" left in entries by the call above is gone after a negative count, so parse replaces
    // its output rather than appending.
    history = le32(-5);
    EXPECT_EQ(FindHistoryFile::parse(history.data(), history.size(), entries), SavedFileStatus::damaged);
    EXPECT_TRUE(entries.empty());
}

// Reads the list's file and writes it again: both must give back what they were given.
template <class File>
typename File::List read_and_write_again(const typename File::List& list) {
    // Writing the parsed list must give the same bytes again, so no field is changed on the way
    // through.
    const Bytes bytes = File::encode(list);
    typename File::List read;
    EXPECT_EQ(File::parse(bytes.data(), bytes.size(), read), SavedFileStatus::ok);
    EXPECT_EQ(read, list);
    EXPECT_EQ(File::encode(read), bytes);
    return read;
}

// A kind or operator out of range is read as stored and written back unchanged; only using it
// skips it.
TEST(SavedFileLayout, OddKindsAndOperatorsAreKeptAsStored) {
    // The second filter mixes usable conditions with a kind of 9 and an operator of -1; the third
    // has only a kind of -7 and operator 5.
    const std::vector<SavedFilter> filters = {
        kFilters[0],
        {u"odd", false, {{FIELD_NAME, u"", OP_EQUAL, u"a"}, {9, u"P", OP_EQUAL, u"b"}, {FIELD_NAME, u"", -1, u"c"},
                         {FIELD_USER_TAG, u"", OP_LESS, u"4"}}},
        {u"last", true, {{-7, u"", 5, u""}}}};
    const std::vector<SavedFilter> read = read_and_write_again<SavedFiltersFile>(filters);
    ASSERT_EQ(read.size(), 3u);
    // read still holds every condition, as the round trip required; usable_entries returns the
    // usable ones in their order and skips the rest.
    EXPECT_EQ(usable_entries(read[1].conditions),
              (std::vector<Filter>{{FIELD_NAME, u"", OP_EQUAL, u"a"}, {FIELD_USER_TAG, u"", OP_LESS, u"4"}}));
    EXPECT_TRUE(usable_entries(read[2].conditions).empty());

    const std::vector<SavedSelectFilter> selects = {
        {u"odd", true, {{FIELD_NAME, u"Name", true, u""}, {6, u"?", true, u""}, {FIELD_PROPERTY, u"P", true, u""}}},
        kSelects[0]};
    const std::vector<SavedSelectFilter> rows = read_and_write_again<SavedSelectFile>(selects);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(usable_entries(rows[0].rows),
              (std::vector<SelectFilter>{{FIELD_NAME, u"Name", true, u""}, {FIELD_PROPERTY, u"P", true, u""}}));
}

TEST(SavedFileLayout, OtherVersionsAreNotRead) {
    // Only version 1 is read: 0, 2 and -1 written over the first four bytes give unknown_version;
    // for selects only the status is checked.
    for (std::int32_t version : {0, 2, -1}) {
        Bytes b = kFilterBytes;
        std::copy_n(le32(version).begin(), 4, b.begin());
        std::vector<SavedFilter> filters;
        EXPECT_EQ(SavedFiltersFile::parse(b.data(), b.size(), filters), SavedFileStatus::unknown_version);
        EXPECT_TRUE(filters.empty());
        Bytes s = kSelectBytes;
        std::copy_n(le32(version).begin(), 4, s.begin());
        std::vector<SavedSelectFilter> selects;
        EXPECT_EQ(SavedSelectFile::parse(s.data(), s.size(), selects), SavedFileStatus::unknown_version);
    }
}

// Bytes after a whole list (a count that shrank, say) keep the list but are reported, so that
// the next save keeps the file aside.
TEST(SavedFileLayout, BytesAfterTheListAreReported) {
    Bytes b = kFilterBytes;
    b.push_back(0);
    std::vector<SavedFilter> filters;
    EXPECT_EQ(SavedFiltersFile::parse(b.data(), b.size(), filters), SavedFileStatus::extra_bytes);
    EXPECT_EQ(filters, kFilters);
    Bytes h = kHistoryBytes;
    // With the first byte set to 1 the count claims one entry, so the second entry's bytes are the
    // extra ones and only "abc" is read.
    h[0] = 1;
    std::vector<UnicodeString> history;
    EXPECT_EQ(FindHistoryFile::parse(h.data(), h.size(), history), SavedFileStatus::extra_bytes);
    EXPECT_EQ(history, (std::vector<UnicodeString>{u"abc"}));
}

// Distinct texts "text 0" up to "text count-1", so the order of a history can be checked.
std::vector<UnicodeString> numbered(int count) {
    std::vector<UnicodeString> texts;
    for (int i = 0; i < count; ++i) texts.push_back(Utf8ToUtf16("text " + std::to_string(i)));
    return texts;
}

TEST(FindHistory, ALongerFileIsReadWhole) {
    // Twenty-five entries, more than the step keeps, still parse whole: the reader puts no cap on
    // the count.
    const std::vector<UnicodeString> long_history = numbered(25);
    const Bytes b = FindHistoryFile::encode(long_history);
    std::vector<UnicodeString> read;
    EXPECT_EQ(FindHistoryFile::parse(b.data(), b.size(), read), SavedFileStatus::ok);
    EXPECT_EQ(read, long_history);
}

TEST(FindHistory, StepPutsANewTextFirstAndDropsTheLastBeyondTwenty) {
    struct Case { int held; bool listed; std::size_t size_after; bool last_dropped; };
    const Case cases[] = {
        {0, false, 1, false},
        {19, false, 20, false},
        {20, false, 20, true},   // the 21st text drops the oldest
        {25, false, 25, true},   // a longer history keeps its length
        {20, true, 20, false},   // a listed text changes nothing
    };
    for (const Case& c : cases) {
        const std::vector<UnicodeString> before = numbered(c.held);
        std::vector<UnicodeString> history = before;
        // The step returns true exactly when the text was not listed and so was added.
        EXPECT_EQ(find_history_step(history, u"new", c.listed), !c.listed) << c.held;
        ASSERT_EQ(history.size(), c.size_after) << c.held;
        if (c.listed) {
            EXPECT_EQ(history, before);
            continue;
        }
        EXPECT_EQ(history.front(), u"new");
        // For held 20, "new" goes first, before[0..18] follow at positions 1..19 and before[19] is
        // dropped; for held 25 the length stays 25 and only before[24] goes.
        const std::size_t kept = c.last_dropped ? before.size() - 1 : before.size();
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + kept, history.begin() + 1)) << c.held;
    }
}

} // namespace
