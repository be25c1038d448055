/*
 * Exercises TStringList through its public calls: order, case-insensitive lookup and change events
 * in unsorted lists, the Duplicates rule and refused inserts in sorted lists, Capacity reserving
 * storage, and saving and loading Unicode text, including a UTF-16 file with a byte-order mark.
 * Each test builds its own lists, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/string_list.h"
#include "platform/rtl/sysutils.h"

namespace {

TEST(StringList, UnsortedListKeepsOrderAndFindsIgnoringCase) {
    TStringList l;
    int changes = 0;
    l.OnChange = [&](TObject*) { ++changes; };
    l.Add(u"beta");
    l.Add(u"Alpha");
    l.Insert(0, u"gamma");
    EXPECT_EQ(l.GetText(), u"gamma\r\nbeta\r\nAlpha\r\n");
    EXPECT_EQ(l.IndexOf(u"ALPHA"), 2);
    EXPECT_EQ(l.IndexOf(u"delta"), -1);
    l.SetCaseSensitive(true);
    EXPECT_EQ(l.IndexOf(u"ALPHA"), -1);
    l.Delete(1);
    EXPECT_EQ(l.Count(), 2);
    // Four changes: the two Adds, the Insert and the Delete. SetCaseSensitive must not fire
    // OnChange, or the count would be five.
    EXPECT_EQ(changes, 4);
    EXPECT_THROW(l.Delete(5), EListError);
    // Count is 2 here, so index 3 lies past the append position and is rejected like the bad
    // Delete and index.
    EXPECT_THROW(l.Insert(3, u"x"), EListError);
    EXPECT_THROW((void)l[-1], EListError);
}

TEST(StringList, SortedListsFollowTheDuplicatesRule) {
    TStringList l;
    l.Sorted = true;
    EXPECT_EQ(l.Add(u"m"), 0);
    EXPECT_EQ(l.Add(u"c"), 0);
    // Trace: m goes to 0; c sorts before it and takes 0, pushing m to 1; x sorts after both and
    // lands at 2.
    EXPECT_EQ(l.Add(u"x"), 2);
    EXPECT_EQ(l.Add(u"M"), 1);  // dupIgnore: the existing index, nothing added
    EXPECT_EQ(l.Count(), 3);
    l.Duplicates = dupError;
    EXPECT_THROW(l.Add(u"c"), EListError);
    l.Duplicates = dupAccept;
    l.Add(u"c");
    EXPECT_EQ(l.GetText(), u"c\r\nc\r\nm\r\nx\r\n");
    // Inserting at a chosen position could break the sort order, so a sorted list refuses it with
    // a different exception type than the range errors.
    EXPECT_THROW(l.Insert(0, u"a"), EInvalidOperation);
    EXPECT_EQ(l.IndexOf(u"X"), 3);
    // Sorting an unsorted list sorts what is there.
    TStringList u;
    u.Text = u"b\nA\r\nc";
    u.Sorted = true;
    // Text splits on both LF and CRLF, and sorting ignores case, so A precedes b.
    EXPECT_TRUE(u.Text == u"A\r\nb\r\nc\r\n");
}

TEST(StringList, CapacityHoldsTheStringsInPlaceAndNeverDropsAny) {
    TStringList l;
    l.Add(u"first");
    l.Capacity = 100;
    EXPECT_GE(l.GetCapacity(), 100);
    const UnicodeString* first = &l[0];
    for (int i = 1; i < 100; ++i) l.Add(u"more");
    // Element 0 keeps its address across 99 Adds, which shows the storage reserved by Capacity was
    // not reallocated.
    EXPECT_EQ(&l[0], first);  // no growth on the way
    // A Capacity below the current Count of 100 is rejected rather than dropping strings.
    EXPECT_THROW(l.SetCapacity(99), EListError);
    EXPECT_EQ(l.Count(), 100);
}

TEST(StringList, FilesRoundTripUnicodeText) {
    const char* tmp = std::getenv("ARDV_TEST_TMP");
    const std::string dir = tmp ? tmp : "/tmp";
    ASSERT_TRUE(ForceDirectories(Utf8ToUtf16(dir)));
    const UnicodeString file = Utf8ToUtf16(dir + "/string_list.txt");
    TStringList a;
    a.Add(u"Zażółć gęślą jaźń");
    a.Add(u"");
    a.Add(u"line 3");
    a.SaveToFile(file);
    TStringList b;
    b.LoadFromFile(file);
    EXPECT_EQ(b.GetText(), a.GetText());
    // A UTF-16 file with its byte-order mark reads too.
    {
        std::ofstream f(Utf16ToUtf8(file), std::ios::binary);
        f.write("\xFF\xFE" "a\0\n\0\x05\x01", 8);
    }
    b.LoadFromFile(file);
    EXPECT_EQ(b.GetText(), u"a\r\n\u0105\r\n");
    EXPECT_THROW(b.LoadFromFile(file + u".missing"), EFileError);
    EXPECT_THROW(a.SaveToFile(u"/proc/no_such_dir/x.txt"), EFileError);
}

} // namespace
