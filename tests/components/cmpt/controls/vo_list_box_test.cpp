// The library's list box: virtual data asked for only as far as it is shown, the top-index report
// shared by all list boxes, texts kept in UTF-16 end to end, columns, Enter moving on and the
// colours of the focused state.
#include <set>
#include <string>
#include <vector>

#include "components/cmpt/controls/vo_list_box.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/controls/form_fixture.h"

namespace {

// Fixture that builds virtual lists on the form and records every data request and every top-index
// report they make, so each test can check what a list asked for and when it reported.
class VoListBoxTest : public ControlFormTest {
protected:
    // Each (index, column) pair passed to OnGetData, in call order; tests clear it right before an
    // action to see only the requests that action caused.
    std::vector<std::pair<int, int>> asked;  // (index, column)
    // Each top-index report as "name old->new", for example "lst_rows 0->900", so several lists on
    // one form can be told apart.
    std::vector<std::string> topChanges;

    void SetUp() override {
        ControlFormTest::SetUp();
        // lastTopIndex is static and shared by every VO_list_box, and it supplies the old index of
        // the next report, so it is zeroed here to keep one test's scrolling out of the next
        // test's expected strings.
        VO_list_box::lastTopIndex = 0;
    }
    // Places a virtual list of count rows whose text comes from the row and column: row 7 gives
    // "Wiersz 7" in column 0 and "Wiersz 7 / 2" in column 2.
    VO_list_box* new_virtual(const char16_t* name, TRect r, int count) {
        auto* list = Place<VO_list_box>(name, r);
        list->OnGetData = [this](TWinControl*, int index, int col, UnicodeString& data, TColor*) {
            asked.emplace_back(index, col);
            data = u"Wiersz " + IntToStr(index) + (col ? u" / " + IntToStr(col) : u"");
        };
        list->OnTopIndexChanged = [this, list](TObject* sender, int oldIndex, int newIndex) {
            // The sender is cast back to the list to read its Name, and the EXPECT checks that the
            // report really comes from the list the handler was attached to.
            topChanges.push_back(Utf16ToUtf8(static_cast<VO_list_box*>(sender)->Name.Get()) + " " + std::to_string(oldIndex) +
                                 "->" + std::to_string(newIndex));
            EXPECT_EQ(sender, list);
        };
        list->Virtual = true;
        list->set_count(count);
        return list;
    }
};

TEST_F(VoListBoxTest, AVirtualListAsksOnlyForWhatIsShown) {
    VO_list_box* list = new_virtual(u"lst_rows", TRect(10, 10, 210, 150), 1000);
    ShowForm();
    EXPECT_EQ(list->get_count(), 1000);
    EXPECT_EQ(list->Perform(LB_GETCOUNT, 0, 0), 1000);
    // In virtual mode the count set by set_count answers both get_count and LB_GETCOUNT, while
    // Items holds nothing.
    EXPECT_EQ(list->Items->Count(), 0);  // no strings are kept
    ASSERT_FALSE(asked.empty());
    std::set<int> rows;
    for (auto [index, col] : asked) rows.insert(index);
    EXPECT_EQ(*rows.begin(), 0);
    // After the first show only rows 0 up to about VisibleCount were requested, not all 1000.
    EXPECT_LE(*rows.rbegin(), list->VisibleCount());
    // Scrolling far asks for the rows that come into view only.
    asked.clear();
    // Jumping to row 900 should request only rows 900 to 900 + VisibleCount and record exactly one
    // report, 0->900.
    list->TopIndex = 900;
    driver.ProcessMessages();
    rows.clear();
    for (auto [index, col] : asked) rows.insert(index);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(*rows.begin(), 900);
    EXPECT_LE(*rows.rbegin(), 900 + list->VisibleCount());
    EXPECT_EQ(topChanges, std::vector<std::string>{"lst_rows 0->900"});
}

TEST_F(VoListBoxTest, TheLastTopIndexIsSharedByAllListBoxes) {
    VO_list_box* first = new_virtual(u"lst_first", TRect(10, 10, 150, 100), 500);
    VO_list_box* second = new_virtual(u"lst_second", TRect(160, 10, 300, 100), 500);
    ShowForm();
    first->TopIndex = 50;
    EXPECT_EQ(first->GetString(60, 0, nullptr), u"Wiersz 60");  // GetString itself reports nothing
    EXPECT_TRUE(topChanges.empty());
    // ItemText goes through the list messages, and that path reports the change from the shared
    // lastTopIndex (0) to this list's top (50).
    EXPECT_EQ(first->ItemText(60), u"Wiersz 60");  // a text message does
    EXPECT_EQ(topChanges, std::vector<std::string>{"lst_first 0->50"});
    // The old index of 50 comes from the shared static that the first list set, and the new index
    // is the second list's own top, 0.
    EXPECT_EQ(second->ItemText(3), u"Wiersz 3");
    EXPECT_EQ(topChanges, (std::vector<std::string>{"lst_first 0->50", "lst_second 50->0"}));
    // A handler that reads texts of its own list meanwhile gets nothing and no second report.
    std::vector<LRESULT> inside;
    // The handler asks for the length of its own row 5 during the report; the expected single
    // LB_ERR shows that the read fails and that no nested report follows.
    second->OnTopIndexChanged = [&](TObject*, int, int) { inside.push_back(second->Perform(LB_GETTEXTLEN, 5, 0)); };
    second->TopIndex = 7;
    second->ItemText(8);
    EXPECT_EQ(inside, std::vector<LRESULT>{LB_ERR});
    // After the report, the shared static holds the second list's new top.
    EXPECT_EQ(VO_list_box::lastTopIndex, 7);
}

TEST_F(VoListBoxTest, TextsStayUtf16InBothModes) {
    // Polish, Cyrillic and Greek letters and a check mark, so any narrowing to 8-bit text would
    // change them.
    const UnicodeString texts[] = {u"Łódź – Żółć", u"Москва, ул. Тверская", u"Ελληνικά ✓"};
    auto* plain = Place<VO_list_box>(u"lst_plain", TRect(10, 10, 210, 100));
    for (const UnicodeString& t : texts) plain->Items->Add(t);
    auto* virt = Place<VO_list_box>(u"lst_virtual", TRect(10, 110, 210, 200));
    virt->Virtual = true;
    virt->set_count(3);
    TColor given = clNone;
    virt->OnGetData = [&](TWinControl*, int index, int col, UnicodeString& data, TColor* color) {
        data = texts[index] + (col ? u" +" : u"");
        if (color) *color = given = clGreen;
    };
    ShowForm();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plain->GetString(i, 0, nullptr), texts[i]);
        EXPECT_EQ(plain->GetString(i, 2, nullptr), texts[i]);  // the column does not matter
        EXPECT_EQ(virt->ItemText(i), texts[i]);                // through LB_GETTEXTLEN and LB_GETTEXT
        TColor color = clBlack;
        // Column 1 appends " +" in the handler, and the colour comes back through the pointer that
        // GetString passes on.
        EXPECT_EQ(virt->GetString(i, 1, &color), texts[i] + u" +");
        EXPECT_EQ(color, clGreen);
    }
    // An index past the last item gives an empty string, and so does a virtual list without
    // OnGetData.
    EXPECT_EQ(plain->GetString(3, 0, nullptr), u"");
    virt->OnGetData = nullptr;
    EXPECT_EQ(virt->GetString(0, 0, nullptr), u"");
}

TEST_F(VoListBoxTest, LengthAndTextOfOneItemAgreeWhenTheDataChangesBetween) {
    auto* list = Place<VO_list_box>(u"lst_changing", TRect(10, 10, 210, 100));
    list->Virtual = true;
    list->set_count(2);
    int calls = 0;
    list->OnGetData = [&](TWinControl*, int, int, UnicodeString& data, TColor*) {
        // The first call gives "short" and every later call gives a longer text, which simulates
        // data that changes between the length request and the text request.
        data = ++calls == 1 ? u"short" : u"a much longer text than the buffer";
    };
    const LRESULT length = list->Perform(LB_GETTEXTLEN, 1, 0);
    ASSERT_EQ(length, 5);
    // The buffer holds length + 1 characters plus 40 guard '#'s; the check expects "short", its
    // terminator and an untouched '#' after it, so LB_GETTEXT writes the same 5 characters that
    // LB_GETTEXTLEN reported.
    std::u16string buffer(static_cast<size_t>(length) + 1, u'#');
    buffer.append(40, u'#');  // guard
    EXPECT_EQ(list->Perform(LB_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer.data())), 5);
    EXPECT_EQ(buffer.substr(0, 7), std::u16string(u"short\0#", 7));
}

TEST_F(VoListBoxTest, ColumnsKeepAtLeastOneAndIgnoreOthers) {
    auto* list = Place<VO_list_box>(u"lst_cols", TRect(10, 10, 210, 100));
    EXPECT_EQ(list->get_col_count(), 1);
    EXPECT_EQ(list->get_col_widths(0), 50);
    list->set_col_count(3);
    EXPECT_EQ(list->get_col_widths(2), 50);
    list->set_col_widths(2, 80);
    // With 3 columns, indexes 3 and -1 lie outside the range, so both writes are ignored and
    // reading index 3 gives 0.
    list->set_col_widths(3, 99);
    list->set_col_widths(-1, 99);
    EXPECT_EQ(list->get_col_widths(2), 80);
    EXPECT_EQ(list->get_col_widths(3), 0);
    // A column count of 0 is raised to 1, which puts index 1 outside the range, so its width reads
    // as 0.
    list->set_col_count(0);
    EXPECT_EQ(list->get_col_count(), 1);
    EXPECT_EQ(list->get_col_widths(1), 0);
}

TEST_F(VoListBoxTest, ExtraColumnsAreDrawnAtTheRightInTheirWidths) {
    VO_list_box* list = new_virtual(u"lst_drawn", TRect(10, 10, 310, 100), 3);
    list->set_col_count(2);
    list->set_col_widths(1, 100);
    list->OnGetData = [](TWinControl*, int, int col, UnicodeString& data, TColor* color) {
        data = col ? u"MMMMMM" : u"WWWWWW";
        if (col && color) *color = clRed;
    };
    ShowForm();
    auto shot = driver.Snapshot(list);
    const TRect row = list->ItemRect(1);
    // Column 1 takes the rightmost 100 pixels, so the extra column starts at the client width
    // minus 100; the 3-pixel margin allows for the cell's inner offset.
    const int right = list->ClientWidth() - 100;
    bool redRight = false, redLeft = false;
    for (int x = 0; x < list->ClientWidth(); ++x)
        for (int y = row.Top; y < row.Bottom; ++y)
            if (shot->GetPixel(x, y) == ColorToRGB(clRed)) (x >= right + 3 ? redRight : redLeft) = true;
    EXPECT_TRUE(redRight);
    EXPECT_FALSE(redLeft);
}

TEST_F(VoListBoxTest, EnterMovesOnAndTheColoursFollowTheFocus) {
    auto* list = Place<VO_list_box>(u"lst_keys", TRect(10, 10, 210, 100));
    auto* after = Place<TEdit>(u"edt_after", TRect(10, 110, 210, 131));
    list->Items->Add(u"one");
    list->TabStop = true;
    after->TabStop = true;
    list->ColorActvBkgr = clInfoBk;
    list->ColorNormBkgr = clBtnFace;
    // The normal colour is applied at once while the list has no focus.
    EXPECT_EQ(list->Color.Get(), clBtnFace);
    ShowForm();
    list->SetFocus();
    EXPECT_EQ(list->Color.Get(), clInfoBk);
    // Enter moves the focus to the next tab stop, and leaving puts the normal background back.
    driver.PressKey(VK_RETURN);
    EXPECT_TRUE(after->Focused());
    EXPECT_EQ(list->Color.Get(), clBtnFace);
}

TEST_F(VoListBoxTest, LeavingVirtualModeBringsBackTheStrings) {
    VO_list_box* list = new_virtual(u"lst_switch", TRect(10, 10, 210, 100), 100);
    ShowForm();
    list->Virtual = false;
    // Turning virtual mode off makes the count come from Items, which is empty.
    EXPECT_EQ(list->get_count(), 0);
    list->Items->Add(u"Łąka");
    EXPECT_EQ(list->get_count(), 1);
    EXPECT_EQ(list->ItemText(0), u"Łąka");
    list->ResetContent();
    EXPECT_EQ(list->get_count(), 0);
    list->Virtual = true;
    // Turning virtual mode back on restores the count of 100 that was set before.
    EXPECT_EQ(list->Count.Get(), 100);
    list->ResetContent();  // a virtual list keeps its count
    EXPECT_EQ(list->Perform(LB_GETCOUNT, 0, 0), 100);
}

}  // namespace
