// List view, date picker, scroll bars, splitter, labels and hints as a user meets them.
#include "platform/rtl/format_settings.h"
#include "platform/vcl/application.h"
#include "platform/vcl/hint_manager.h"
#include "platform/vcl/stdctrls/date_picker.h"
#include "platform/vcl/stdctrls/label.h"
#include "platform/vcl/stdctrls/list_box.h"
#include "platform/vcl/stdctrls/list_view.h"
#include "platform/vcl/stdctrls/panel.h"
#include "platform/vcl/stdctrls/scroll_bar.h"
#include "platform/vcl/stdctrls/splitter.h"
#include "platform/vcl/window_functions.h"
#include "stdctrls_fixture.h"

namespace {

TEST_F(StdCtrlsTest, ListViewColumnsItemsChecksSelectionAndHitTest) {
    auto* view = Place<TListView>(u"lv_cols", TRect(10, 10, 260, 160));
    view->RowSelect = true;
    auto* state = view->Columns->Add();
    // The first column is 25 wide and holds the check boxes. The auto-sized second column gets the
    // rest: ClientWidth - 25.
    state->Width = 25;
    auto* name = view->Columns->Add();
    name->Caption = u"Name";
    name->AutoSize = true;
    view->Checkboxes = true;
    // Items have empty captions and one sub-item each, so their text appears in the second column.
    for (const char16_t* s : {u"Name", u"Description", u"Entity"}) view->Items->Add()->SubItems->Add(s);
    std::vector<int> selected;
    // Records selections only; deselections are ignored.
    view->OnSelectItem = [&](TObject*, TListItem* item, bool sel) {
        if (sel) selected.push_back(item->Index());
    };
    int checked = 0;
    view->OnItemChecked = [&](TObject*, TListItem*) { ++checked; };
    ShowForm();
    EXPECT_EQ(view->ColumnWidth(1), view->ClientWidth - 25);
    // The middle of row 1: header height, plus one row height, plus half a row.
    int rowY = view->HeaderHeight() + view->RowHeight() + view->RowHeight() / 2;
    // x 5 lies inside the 25-wide first column, on the check box. x 100 lies in the text.
    EXPECT_TRUE(view->GetHitTestInfoAt(5, rowY).Contains(htOnStateIcon));
    EXPECT_FALSE(view->GetHitTestInfoAt(100, rowY).Contains(htOnStateIcon));
    EXPECT_EQ(view->GetItemAt(100, rowY), view->Items->Item(1));
    EXPECT_EQ(view->GetItemAt(100, 2), nullptr);  // the header
    // Clicking the text selects row 1 without checking it. The click at x 6, on the state icon,
    // then checks it.
    driver.Click(view, TPoint(100, rowY));
    EXPECT_EQ(view->ItemIndex.Get(), 1);
    EXPECT_FALSE(view->Items->Item(1)->Checked);
    driver.Click(view, TPoint(6, rowY));
    EXPECT_TRUE(view->Items->Item(1)->Checked);
    // Down moves to row 2 and Space checks it. This gives two check events and the selections 1
    // then 2.
    driver.PressKey(VK_DOWN);
    driver.PressKey(VK_SPACE);
    EXPECT_TRUE(view->Items->Item(2)->Checked);
    EXPECT_EQ(checked, 2);
    EXPECT_EQ(selected, (std::vector<int>{1, 2}));
    // The header is a window of its own, and the item rectangles answer as the messages ask.
    HWND header = reinterpret_cast<HWND>(view->Perform(LVM_GETHEADER));
    TRect hr;
    ASSERT_TRUE(GetWindowRect(header, &hr));
    EXPECT_EQ(hr.Height(), view->HeaderHeight());
    TRect ir;
    // For LVM_GETITEMRECT, the rectangle's Left carries LVIR_BOUNDS in, and wParam 0 asks for item
    // 0.
    ir.Left = LVIR_BOUNDS;
    ASSERT_TRUE(view->Perform(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&ir)));
    EXPECT_EQ(ir.Height(), view->RowHeight());
    // Deleting the selected item leaves nothing selected; sorting reorders.
    view->Items->Item(2)->Delete();
    EXPECT_EQ(view->ItemIndex.Get(), -1);
    // Compares b against a, giving descending order by the first sub-item, so "Name" comes before
    // "Description".
    view->Items->CustomSort([](TListItem* a, TListItem* b) { return b->SubItems->Strings(0).compare(a->SubItems->Strings(0)); });
    EXPECT_EQ(view->Items->Item(0)->SubItems->Strings(0), u"Name");
}

TEST_F(StdCtrlsTest, DatePickerStepsPartsAndTakesTypedDigits) {
    // Day.month.year with '.' as separator. The settings are put back to a default TFormatSettings
    // at the end.
    FormatSettings().ShortDateFormat = u"dd.mm.yyyy";
    FormatSettings().DateSeparator = u'.';
    auto* date = Place<TDateTimePicker>(u"dtp_from", TRect(10, 10, 150, 31));
    date->Date = EncodeDate(2024, 1, 31);
    int changes = 0;
    date->OnChange = [&](TObject*) { ++changes; };
    ShowForm();
    EXPECT_EQ(date->Text.Get(), u"31.01.2024");
    // x 5 falls on the day part of "31.01.2024".
    driver.Click(date, TPoint(5, 8));  // on the day
    // Up from 31 wraps to 01, and January stays.
    driver.PressKey(VK_UP);            // the day wraps within the month
    EXPECT_EQ(date->Text.Get(), u"01.01.2024");
    driver.PressKey(VK_RIGHT);
    // Down from January wraps to 12, and the year stays 2024.
    driver.PressKey(VK_DOWN);  // month 12, the year stays
    EXPECT_EQ(date->Text.Get(), u"01.12.2024");
    driver.PressKey(VK_LEFT);
    // Two digits fill the day and move on to the month. After the single "2", the year part, index
    // 2, is current.
    driver.TypeText(u"29");  // the day, then on to the month
    driver.TypeText(u"2");
    EXPECT_EQ(date->Text.Get(), u"29.02.2024");
    EXPECT_EQ(date->CurrentPart(), 2);
    // Changing the year to 2023 clamps 29 February to the 28th.
    driver.TypeText(u"2023");  // not a leap year: the day follows the month's end
    EXPECT_EQ(date->Text.Get(), u"28.02.2023");
    EXPECT_GE(changes, 5);
    changes = 0;
    // Assigning Date from code fires no OnChange.
    date->Date = EncodeDate(2020, 5, 5);
    EXPECT_EQ(changes, 0);
    FormatSettings() = TFormatSettings();
}

TEST_F(StdCtrlsTest, ScrollBarArrowsPagesAndThumbTracking) {
    auto* bar = Place<TScrollBar>(u"sb_pos", TRect(10, 10, 210, 27));
    // The range is 0..99. With PageSize 10, the highest position is 99 - 10 + 1 = 90, as the last
    // check shows.
    bar->SetParams(0, 0, 99);
    bar->PageSize = 10;
    bar->LargeChange = 10;
    std::vector<TScrollCode> codes;
    bar->OnScroll = [&](TObject*, TScrollCode code, int& pos) {
        codes.push_back(code);
        // Any position past 80 is held at 80. That is why the drag to the far right ends at 80,
        // not 90.
        if (pos > 80) pos = 80;  // the handler may hold the position back
    };
    ShowForm();
    // x 195 of the 200-wide bar is on the right arrow: one step, 0 to 1.
    driver.Click(bar, TPoint(200 - 5, 8));  // right arrow
    EXPECT_EQ(bar->Position.Get(), 1);
    // A click in the track right of the thumb steps by LargeChange: 1 to 11.
    driver.Click(bar, TPoint(150, 8));  // the track right of the thumb
    EXPECT_EQ(bar->Position.Get(), 11);
    // The press lands 2 pixels inside the thumb, and the drag goes 400 pixels to the right. During
    // it, scTrack codes must appear, and scEndScroll must come last.
    TRect thumb = bar->Model().ThumbRect(bar->ClientRect());
    driver.MouseDown(bar, mbLeft, TPoint(thumb.Left + 2, 8));
    driver.MoveMouse(bar, TPoint(thumb.Left + 2 + 400, 8));
    driver.MouseUp(bar, mbLeft, TPoint(thumb.Left + 2 + 400, 8));
    EXPECT_EQ(bar->Position.Get(), 80);
    EXPECT_EQ(codes.back(), scEndScroll);
    EXPECT_NE(std::find(codes.begin(), codes.end(), scTrack), codes.end());
    // The OnScroll cap of 80 does not apply to this assignment. Only the range limit does, giving
    // 90.
    bar->Position = 1000;  // kept in range
    EXPECT_EQ(bar->Position.Get(), 90);
}

TEST_F(StdCtrlsTest, StandardScrollBarOfAListTracksItsThumb) {
    auto* list = Place<TListBox>(u"lst_many", TRect(10, 10, 150, 110));
    // One hundred items are more than the 100-pixel-high box shows, so the vertical bar appears.
    for (int i = 0; i < 100; ++i) list->Items->Add(Utf8ToUtf16(std::to_string(i)));
    ShowForm();
    ASSERT_TRUE(list->ScrollBarVisible(SB_VERT));
    // The bar's rectangle is in window coordinates. Subtracting the non-client insets turns a
    // point on it into client coordinates, which are negative or past the client width.
    TRect bar = list->ScrollBarRect(SB_VERT);
    TRect ins = list->NonClientInsets();
    // Points on the bar in client coordinates lie right of the client area.
    auto onBar = [&](int windowY) { return TPoint(bar.Left + 5 - ins.Left, windowY - ins.Top); };
    // 4 pixels above the bar's bottom is the down arrow, which scrolls the list by one item.
    driver.Click(list, onBar(bar.Bottom - 4));  // down arrow
    EXPECT_EQ(list->TopIndex.Get(), 1);
    TRect thumb = list->ScrollBarModel(SB_VERT).ThumbRect(bar);
    // The press lands on the thumb, and the pointer is dragged 50 pixels past the bar's bottom.
    driver.MouseDown(list, mbLeft, onBar(thumb.Top + 2));
    driver.MoveMouse(list, onBar(bar.Bottom + 50));
    driver.MouseUp(list, mbLeft, onBar(bar.Bottom + 50));
    // Dragged to the end: the last item is in full view at the bottom.
    EXPECT_GT(list->TopIndex.Get(), 90);
    // The last item's bottom is inside the client area, and one more item height would pass it. So
    // item 99 is fully shown, at the bottom.
    EXPECT_LE(list->ItemRect(99).Bottom, list->ClientHeight.Get());
    EXPECT_GT(list->ItemRect(99).Bottom + list->ItemHeight.Get(), list->ClientHeight.Get());
}

TEST_F(StdCtrlsTest, SplitterDragResizesTheControlBesideIt) {
    auto* left = Place<TPanel>(u"pnl_left", TRect(0, 0, 100, 100));
    // Left panel, then splitter, both aligned left, with the right panel filling the rest. The
    // splitter resizes the control before it.
    left->Align = alLeft;
    auto* split = Place<TSplitter>(u"spl_main", TRect(100, 0, 104, 100));
    split->Align = alLeft;
    split->MinSize = 40;
    split->ResizeStyle = rsUpdate;
    auto* right = Place<TPanel>(u"pnl_right", TRect(104, 0, 200, 100));
    right->Align = alClient;
    int moved = 0;
    split->OnMoved = [&](TObject*) { ++moved; };
    ShowForm();
    ASSERT_EQ(split->ResizeControl(), left);
    // Moving from x 1 to x 61 drags 60 pixels, so the left panel goes from 100 to 160. The release
    // at x 1 is in the splitter's own coordinates after it has followed the pointer.
    driver.MouseDown(split, mbLeft, TPoint(1, 50));
    driver.MoveMouse(split, TPoint(61, 50));
    driver.MouseUp(split, mbLeft, TPoint(1, 50));  // the bar has followed the pointer
    EXPECT_EQ(left->Width.Get(), 160);
    EXPECT_EQ(split->Left.Get(), 160);
    EXPECT_GT(moved, 0);
    // MinSize holds on the left side.
    driver.MouseDown(split, mbLeft, TPoint(1, 50));
    // The drag far to the left stops at MinSize, 40.
    driver.MoveMouse(split, TPoint(-500, 50));
    driver.MouseUp(split, mbLeft, TPoint(-500, 50));
    EXPECT_EQ(left->Width.Get(), 40);
    // A pattern drag changes the size only on release.
    split->ResizeStyle = rsPattern;
    driver.MouseDown(split, mbLeft, TPoint(1, 50));
    // In pattern style, a 30-pixel move changes nothing until the release, which sets 40 + 30 =
    // 70.
    driver.MoveMouse(split, TPoint(31, 50));
    EXPECT_EQ(left->Width.Get(), 40);
    driver.MouseUp(split, mbLeft, TPoint(31, 50));
    EXPECT_EQ(left->Width.Get(), 70);
}

TEST_F(StdCtrlsTest, LabelAutoSizesAndPanelBevelsKeepChildrenInside) {
    // Starts at 10x10. After the caption is set, the width is the text width.
    auto* label = Place<TLabel>(u"lbl_found", TRect(10, 10, 20, 20));
    label->Caption = u"Found 12 objects";
    EXPECT_EQ(label->Width.Get(), label->Canvas->TextWidth(u"Found 12 objects"));
    label->Alignment = taRightJustify;
    // The right edge is recorded. With right alignment, the shorter caption must keep it.
    int right = label->Left + label->Width;
    label->Caption = u"Found 1";
    EXPECT_EQ(label->Left + label->Width, right);  // right-aligned labels grow to the left
    auto* panel = Place<TPanel>(u"pnl_box", TRect(10, 40, 210, 140));
    panel->BevelInner = bvLowered;
    panel->BevelWidth = 2;
    auto* inner = new TPanel(form.get());
    inner->Align = alClient;
    inner->Parent = panel;
    ShowForm();
    // The child sits 4 pixels in from each side, so the 200-wide panel leaves it 192.
    EXPECT_EQ(inner->Left.Get(), 4);
    EXPECT_EQ(inner->Width.Get(), 200 - 8);
}

TEST_F(StdCtrlsTest, HintShowsAfterThePauseAndGoesOnTimeoutOrMove) {
    auto* a = Place<TPanel>(u"pnl_a", TRect(10, 10, 110, 60));
    // Only the part before '|', "Search", appears in the hint window.
    a->Hint = u"Search|Searches the model";
    a->ShowHint = true;
    auto* b = Place<TPanel>(u"pnl_b", TRect(150, 10, 250, 60));
    ShowForm();
    Application->HintPause = 500;
    Application->HintHidePause = 2500;
    driver.MoveMouse(a);
    // 400 ms is still under the 500 ms pause. 200 more, 600 in all, shows the hint.
    driver.AdvanceClock(400);
    EXPECT_EQ(THintManager::Instance().ShownHint(), nullptr);
    driver.AdvanceClock(200);
    THintWindow* hint = THintManager::Instance().ShownHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Caption.Get(), u"Search");
    EXPECT_TRUE(hint->Visible);
    // 2600 ms passes the 2500 ms hide pause, and the hint goes.
    driver.AdvanceClock(2600);
    EXPECT_EQ(THintManager::Instance().ShownHint(), nullptr);
    // Leaving and coming back restarts the pause, so 600 ms later the hint shows again.
    driver.MoveMouse(b);
    driver.MoveMouse(a);
    driver.AdvanceClock(600);
    ASSERT_NE(THintManager::Instance().ShownHint(), nullptr);
    // Moving onto b, which has no hint, hides the hint at once.
    driver.MoveMouse(b);
    EXPECT_EQ(THintManager::Instance().ShownHint(), nullptr);
    // Cancel on the shared manager ends the hint state before the test returns.
    THintManager::Instance().Cancel();
}

TEST_F(StdCtrlsTest, AHintStaysOnThePointersMonitor) {
    UseTwoMonitors();
    const TRect monitor = Screen->Monitors(1).BoundsRect;
    auto* a = Place<TPanel>(u"pnl_a", TRect(10, 10, 110, 60));
    a->Hint = u"Searches the model by name, type or property";
    a->ShowHint = true;
    ShowForm();
    // The panel's centre a few pixels from the second monitor's right edge.
    const TPoint centre = a->ClientToScreen(TPoint(50, 25));
    // Moves the form by monitor.Right - 5 - centre.X, so the panel's centre lands 5 pixels left of
    // the second monitor's right edge, and 400 pixels lower.
    form->SetBounds(form->GetLeft() + monitor.Right - 5 - centre.X, form->GetTop() + 400, form->GetWidth(),
                    form->GetHeight());
    driver.ProcessMessages();
    Application->HintPause = 500;
    driver.MoveMouse(a);
    driver.AdvanceClock(600);
    THintWindow* hint = THintManager::Instance().ShownHint();
    ASSERT_NE(hint, nullptr);
    const TRect r = hint->GetBoundsRect();
    // The long hint would run past the monitor. It is kept there, with its right edge exactly on
    // the monitor's right edge.
    EXPECT_EQ(r.Right, monitor.Right);
    EXPECT_GE(r.Left, monitor.Left);
    THintManager::Instance().Cancel();
}

}  // namespace
