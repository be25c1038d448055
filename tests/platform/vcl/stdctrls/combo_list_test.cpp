// The combo box and the list box as a user works them: dropping the list, choosing with the
// mouse and the keys, typing, owner-drawn items, and which events tell of what.
#include "platform/vcl/stdctrls/combo_box.h"
#include "platform/vcl/stdctrls/list_box.h"
#include "stdctrls_fixture.h"

namespace {

TPoint Plus(TPoint a, int dx, int dy) { return TPoint(a.X + dx, a.Y + dy); }

// Gives each test a shown combo with five items. The name of each event is pushed in the order it
// fires.
class ComboTest : public StdCtrlsTest {
protected:
    TComboBox* combo = nullptr;
    std::vector<std::string> events;
    void SetUp() override {
        StdCtrlsTest::SetUp();
        combo = Place<TComboBox>(u"cmb_field", TRect(10, 10, 160, 31));
        // BeginUpdate/EndUpdate wrap the adds as one batch.
        combo->Items->BeginUpdate();
        for (const char16_t* s : {u"Name", u"Description", u"Entity", u"User tag", u"Material"}) combo->Items->Add(s);
        combo->Items->EndUpdate();
        combo->OnChange = [this](TObject*) { events.push_back("change"); };
        combo->OnSelect = [this](TObject*) { events.push_back("select"); };
        combo->OnDropDown = [this](TObject*) { events.push_back("dropdown"); };
        combo->OnCloseUp = [this](TObject*) { events.push_back("closeup"); };
        ShowForm();
    }
    // The list must be dropped down, since ListBox() is used. The click lands 5 pixels in from the
    // item's left edge, at its vertical middle. A failed ASSERT leaves only this helper, not the
    // test.
    void ClickItem(int index) {
        TCustomListBox* list = combo->ListBox();
        ASSERT_NE(list, nullptr);
        TRect r = list->ItemRect(index);
        driver.Click(list, TPoint(r.Left + 5, r.Top + r.Height() / 2));
    }
};

TEST_F(ComboTest, ChangesFromCodeTellNothingUserChoicesTell) {
    // Setting Text to an item's text selects that item, so ItemIndex becomes 0. Neither code
    // change records an event.
    combo->ItemIndex = 2;
    combo->Text = u"Name";
    EXPECT_EQ(combo->ItemIndex.Get(), 0);
    EXPECT_TRUE(events.empty());
    driver.Click(combo, Plus(combo->ButtonRect().TopLeft(), 5, 5));
    ASSERT_TRUE(combo->DroppedDown);
    ClickItem(3);
    EXPECT_FALSE(combo->DroppedDown);
    EXPECT_EQ(combo->ItemIndex.Get(), 3);
    EXPECT_EQ(combo->Text.Get(), u"User tag");
    // A mouse pick records dropdown, select and closeup in that order, with no change event.
    EXPECT_EQ(events, (std::vector<std::string>{"dropdown", "select", "closeup"}));
}

TEST_F(ComboTest, TheListStaysOnTheFieldsMonitor) {
    UseTwoMonitors();
    const TRect monitor = Screen->Monitors(1).BoundsRect;
    combo->DropDownWidth = 300;
    struct place_case {
        TPoint field;  // where the field goes on the screen
        bool moved_left, above;
    };
    const place_case cases[] = {
        {TPoint(monitor.Left + 400, monitor.Top + 300), false, false},
        {TPoint(monitor.Right - 100, monitor.Bottom - 60), true, true},
    };
    for (const place_case& c : cases) {
        // Shifts the form by the difference between the wanted and the current screen point of the
        // combo's top-left, so the field lands at c.field.
        const TPoint at = form->ClientToScreen(combo->GetBoundsRect().TopLeft());
        form->SetBounds(form->GetLeft() + c.field.X - at.X, form->GetTop() + c.field.Y - at.Y, form->GetWidth(),
                        form->GetHeight());
        driver.ProcessMessages();
        const TPoint outer = form->ClientToScreen(combo->GetBoundsRect().TopLeft());
        const TRect field(outer.X, outer.Y, outer.X + combo->GetWidth(), outer.Y + combo->GetHeight());
        driver.Click(combo, Plus(combo->ButtonRect().TopLeft(), 5, 5));
        ASSERT_TRUE(combo->DroppedDown);
        const TRect list = combo->ListBox()->GetBoundsRect();
        const std::string where = std::to_string(c.field.X) + "," + std::to_string(c.field.Y);
        // In the first case there is room, so the list starts at the field's left and opens below
        // it. In the second the field starts 100 pixels from the monitor's right edge with a
        // 300-wide list, so the list is moved left until its right edge meets the monitor's. With
        // only 60 pixels below, it opens above the field.
        EXPECT_EQ(list.Left, c.moved_left ? monitor.Right - list.Width() : field.Left) << where;
        if (c.above) {
            EXPECT_LE(list.Bottom, field.Top) << where;
        } else {
            EXPECT_GE(list.Top, field.Bottom) << where;
        }
        driver.PressKey(VK_ESCAPE);
        EXPECT_FALSE(combo->DroppedDown);
    }
}

TEST_F(ComboTest, KeysMoveThroughTheListAndEscOrAnOutsideClickClosesIt) {
    driver.Click(combo, TPoint(5, 5));
    // Down on the closed field selects item 0 without opening the list. Alt+Down opens it, two
    // more Downs reach index 2 ("Entity"), and Return closes the list with that choice.
    driver.PressKey(VK_DOWN);
    EXPECT_EQ(combo->ItemIndex.Get(), 0);
    driver.PressKey(VK_DOWN, {ssAlt});
    ASSERT_TRUE(combo->DroppedDown);
    driver.PressKey(VK_DOWN);
    driver.PressKey(VK_DOWN);
    driver.PressKey(VK_RETURN);
    EXPECT_FALSE(combo->DroppedDown);
    EXPECT_EQ(combo->Text.Get(), u"Entity");
    combo->DroppedDown = true;
    driver.PressKey(VK_ESCAPE);
    EXPECT_FALSE(combo->DroppedDown);
    // A press elsewhere closes the list and does not reach the control under it.
    auto* other = Place<TComboBox>(u"cmb_other", TRect(10, 200, 160, 221));
    int otherClicks = 0;
    other->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++otherClicks; };
    // The press on the other combo only closes the list, so its OnMouseDown never runs.
    combo->DroppedDown = true;
    driver.Click(other);
    EXPECT_FALSE(combo->DroppedDown);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(ComboTest, TypingEditsWithCompletionAndListStylePicksByLetters) {
    driver.Click(combo, TPoint(5, 5));
    combo->Text = u"";
    events.clear();
    // Typing "de" completes from "Description" but keeps the typed letters, giving "description".
    // The completed tail "scription" is selected, so Delete removes it. The "de" left matches no
    // item exactly, so ItemIndex is -1.
    driver.TypeText(u"de");
    EXPECT_EQ(combo->Text.Get(), u"description");
    EXPECT_EQ(combo->SelText.Get(), u"scription");
    EXPECT_EQ(events.size(), 2u);  // one change per typed character
    driver.PressKey(VK_DELETE);
    EXPECT_EQ(combo->Text.Get(), u"de");
    EXPECT_EQ(combo->ItemIndex.Get(), -1);

    combo->Style = csDropDownList;
    combo->ItemIndex = 0;
    // In csDropDownList, letters pick the item they start. After the 1500 ms pause, "us" starts a
    // fresh search and matches "User tag".
    driver.TypeText(u"m");
    EXPECT_EQ(combo->Text.Get(), u"Material");
    driver.AdvanceClock(1500);
    driver.TypeText(u"us");
    EXPECT_EQ(combo->Text.Get(), u"User tag");
}

TEST_F(ComboTest, OwnerDrawnItemsAndTheFieldAreDrawnByTheHandler) {
    combo->Style = csOwnerDrawFixed;
    std::vector<std::pair<int, bool>> drawn;  // index, drawn as the field
    // odComboBoxEdit marks the call that draws the field. Selected items are filled navy and the
    // rest yellow, so the pixels show which call drew where.
    combo->OnDrawItem = [&](TWinControl* c, int index, TRect rect, TOwnerDrawState state) {
        drawn.emplace_back(index, state.Contains(odComboBoxEdit));
        auto* cb = static_cast<TComboBox*>(c);
        cb->Canvas->Brush->Color = state.Contains(odSelected) ? clNavy : clYellow;
        cb->Canvas->FillRect(rect);
    };
    combo->ItemIndex = 1;
    driver.ProcessMessages();
    ASSERT_FALSE(drawn.empty());
    // After ItemIndex 1, the last draw is item 1 as the field.
    EXPECT_EQ(drawn.back(), std::make_pair(1, true));
    drawn.clear();
    combo->DroppedDown = true;
    driver.ProcessMessages();
    int listItems = 0;
    for (auto& d : drawn) listItems += d.second ? 0 : 1;
    // All five items fit in the dropped list, so each is drawn once as a list item.
    EXPECT_EQ(listItems, 5);
    // The handler drew on the list: its pixels show there.
    auto shot = driver.Snapshot(combo->ListBox());
    TRect r = combo->ListBox()->ItemRect(3);
    // Item 3 is not selected, so the handler's yellow shows in the list's own snapshot.
    EXPECT_EQ(shot->GetPixel(r.Left + 3, r.Top + 3), clYellow);
    combo->DroppedDown = false;
}

TEST_F(ComboTest, AFontColourKeepsTheItemHeightAndANewSizeMeasuresAgain) {
    combo->Style = csOwnerDrawFixed;
    combo->ItemHeight = 24;
    // A colour change keeps the set ItemHeight of 24. Tripling the font size measures the items
    // again and makes them taller.
    combo->Font->Color = clRed;
    EXPECT_EQ(combo->GetItemHeight(), 24);
    combo->DroppedDown = true;
    EXPECT_EQ(combo->ListBox()->ItemRect(1).Height(), 24);
    combo->DroppedDown = false;
    combo->Font->Size = combo->Font->Size.Get() * 3;
    EXPECT_GT(combo->GetItemHeight(), 24);
}

TEST_F(ComboTest, VariableItemsAreMeasuredForTheList) {
    combo->Style = csOwnerDrawVariable;
    // Heights 12, 16, 20, 24 and 28 for items 0 to 4. Item 3 is 24 high, and the list is sized to
    // hold all five: 100 pixels.
    combo->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 12 + 4 * index; };
    combo->DroppedDown = true;
    TCustomListBox* list = combo->ListBox();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ItemRect(3).Height(), 24);
    EXPECT_EQ(list->ClientHeight.Get(), 12 + 16 + 20 + 24 + 28);
    EXPECT_EQ(list->ItemText(4), u"Material");
    combo->DroppedDown = false;
}

TEST_F(StdCtrlsTest, ListBoxSelectsByMouseKeysAndLettersAndScrolls) {
    auto* list = Place<TListBox>(u"lst_names", TRect(10, 10, 150, 90));
    // Thirty "item n" entries and then "zeta" give 31 items, so the last index is 30.
    for (int i = 0; i < 30; ++i) list->Items->Add(u"item " + Utf8ToUtf16(std::to_string(i)));
    list->Items->Add(u"zeta");
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    ShowForm();
    // Setting ItemIndex from code fires no OnClick; the mouse click fires it once.
    list->ItemIndex = 2;
    EXPECT_EQ(clicks, 0);
    TRect r = list->ItemRect(4);
    driver.Click(list, TPoint(r.Left + 4, r.Top + 2));
    EXPECT_EQ(list->ItemIndex.Get(), 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->ItemAtPos(TPoint(4, r.Top + 2), true), 4);
    driver.PressKey(VK_END);
    EXPECT_EQ(list->ItemIndex.Get(), 30);
    EXPECT_GT(list->TopIndex.Get(), 0);
    // A point below the last item gives -1 when the second argument is true.
    EXPECT_EQ(list->ItemAtPos(TPoint(4, 1000), true), -1);
    driver.PressKey(VK_HOME);
    EXPECT_EQ(list->TopIndex.Get(), 0);
    // "z" picks "zeta", the only item starting with that letter.
    driver.TypeText(u"z");
    EXPECT_EQ(list->ItemIndex.Get(), 30);
    driver.Wheel(list, 120);
    EXPECT_LT(list->TopIndex.Get(), 30);
}

TEST_F(StdCtrlsTest, VirtualOwnerDrawListAsksForEachItem) {
    auto* list = Place<TListBox>(u"lst_virtual", TRect(10, 10, 150, 90));
    list->Style = lbVirtualOwnerDraw;
    // Count gives the list 1000 items it does not store. Each one is asked of OnDrawItem when it
    // must be drawn, so only about a screenful of indices is ever drawn.
    list->Count = 1000;
    int drawCalls = 0, maxIndex = -1;
    list->OnDrawItem = [&](TWinControl*, int index, TRect, TOwnerDrawState) {
        ++drawCalls;
        maxIndex = std::max(maxIndex, index);
    };
    ShowForm();
    // Only what is on screen is drawn.
    EXPECT_GT(drawCalls, 0);
    EXPECT_LT(maxIndex, 10);
    list->MultiSelect = true;
    driver.Click(list, Plus(list->ItemRect(1).TopLeft(), 3, 3));
    // A Shift-click selects the range 1..3 from the anchor (three items). A Ctrl-click on item 2
    // then toggles it off, leaving two.
    driver.Click(list, Plus(list->ItemRect(3).TopLeft(), 3, 3), TShiftState{ssShift});
    EXPECT_EQ(list->SelCount(), 3);
    driver.Click(list, Plus(list->ItemRect(2).TopLeft(), 3, 3), TShiftState{ssCtrl});
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_FALSE(list->Selected(2));
}

// End, PageUp and PageDown in a list of a million items, and a combo opening on its last item,
// with heights fixed or measured per item: each reads the heights of a few pages of items,
// and the last item ends at the bottom of the list.
TEST_F(StdCtrlsTest, LongListsScrollToTheirEndReadingAFewPages) {
    // list_box_height_reads counts how many item heights the list reads. The bounds below are
    // measured in visible pages, so reading all million heights would fail them.
    constexpr int rows = 1000000;
    auto* list = Place<TListBox>(u"lst_long", TRect(10, 10, 150, 90));
    ShowForm();
    list->SetFocus();
    for (const bool variable : {false, true}) {
        SCOPED_TRACE(variable ? "measured heights" : "fixed heights");
        // Measured heights cycle 12, 16, 20. The same handler serves both passes, and the
        // fixed-height pass does not use it.
        list->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 12 + index % 3 * 4; };
        list->Style = variable ? lbOwnerDrawVariable : lbVirtualOwnerDraw;
        list->Perform(LB_SETCOUNT, rows);
        list->ItemIndex = 0;
        driver.ProcessMessages();
        const uint64_t page = static_cast<uint64_t>(list->VisibleCount()), start = list_box_height_reads;
        driver.PressKey(VK_END);
        driver.ProcessMessages();
        EXPECT_LE(list_box_height_reads - start, 8 * page) << "end";
        EXPECT_EQ(list->ItemIndex.Get(), rows - 1);
        const int top = list->TopIndex;
        // The last item ends inside the client. From the item above TopIndex down to the end is
        // taller than the client, so TopIndex is the first item that still leaves the list full.
        EXPECT_LE(list->ItemRect(rows - 1).Bottom, list->ClientHeight.Get());
        EXPECT_GT(list->ItemRect(rows - 1).Bottom - list->ItemRect(top - 1).Top, list->ClientHeight.Get());
        const uint64_t paged = list_box_height_reads;
        // Two Page Ups and one Page Down move back from the end, reading no more than 16 pages of
        // heights in all.
        driver.PressKey(VK_PRIOR);
        driver.PressKey(VK_PRIOR);
        driver.PressKey(VK_NEXT);
        driver.ProcessMessages();
        EXPECT_LE(list_box_height_reads - paged, 16 * page) << "three pages";
        EXPECT_LT(list->ItemIndex.Get(), rows - 1);
        EXPECT_LT(list->TopIndex.Get(), top);
    }

    auto* combo = Place<TComboBox>(u"cmb_long", TRect(10, 100, 160, 121));
    combo->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 12 + index % 3 * 4; };
    combo->Items->BeginUpdate();
    for (int i = 0; i < 100000; ++i) combo->Items->Add(u"i");
    combo->Items->EndUpdate();
    // The combo opens on its last item. It must show that item within the drop list while reading
    // at most 20 visible pages of heights, both with the standard list and with measured items.
    combo->ItemIndex = 99999;
    for (const TComboBoxStyle style : {csDropDownList, csOwnerDrawVariable}) {
        combo->Style = style;
        const uint64_t start = list_box_height_reads;
        combo->DroppedDown = true;
        driver.ProcessMessages();
        TCustomListBox* drop = combo->ListBox();
        EXPECT_LE(list_box_height_reads - start, 20u * static_cast<uint64_t>(drop->VisibleCount()))
            << (style == csDropDownList ? "combo" : "measured combo");
        EXPECT_EQ(drop->ItemIndex.Get(), 99999);
        EXPECT_LE(drop->ItemRect(99999).Bottom, drop->ClientHeight.Get());
        combo->DroppedDown = false;
    }
}

}  // namespace
