// The library's group box, check group, label group and transparent check box on a form, with
// the fixed-metric text engine (7 pixels a character, lines 13 high): the layouts, the clicks,
// and what the frames and backgrounds look like.
#include <string>
#include <vector>

#include "components/cmpt/controls/vo_check_box.h"
#include "components/cmpt/controls/vo_check_group.h"
#include "components/cmpt/controls/vo_group_box.h"
#include "components/cmpt/controls/vo_label_group.h"
#include "platform/rtl/sysutils.h"
#include "tests/components/cmpt/controls/form_fixture.h"

namespace {

// Check groups are placed 300x190 at (10, 10), holding count items captioned "Option 0", "Option
// 1" and so on. bounds turns a control's position and size into a TRect so that layouts compare
// with a single EXPECT_EQ.
class GroupControlsTest : public ControlFormTest {
protected:
    VO_check_group* new_check_group(int count, int columns) {
        auto* g = Place<VO_check_group>(u"cbg_options", TRect(10, 10, 310, 200));
        g->Caption = u"Options";
        g->ColumnCount = columns;
        for (int i = 0; i < count; ++i) g->CheckBoxes->add()->Caption = u"Option " + IntToStr(i);
        return g;
    }
    static TRect bounds(TControl* c) { return TRect(c->GetLeft(), c->GetTop(), c->GetLeft() + c->GetWidth(), c->GetTop() + c->GetHeight()); }
};

// 5 items in 2 columns make 3 rows, filled down each column: items 0 to 2 in the first column and
// items 3 and 4 in the second. With AutoSize the height is 3 rows of 20, plus 18 above the first
// row and 12 below, so 90.
TEST_F(GroupControlsTest, CheckBoxesFillTheColumnsOneAfterTheOther) {
    VO_check_group* g = new_check_group(5, 2);
    g->AutoSize = true;
    ShowForm();
    // Text height 13: rows 20 apart, the first at 18; columns 300 / 2 - 12 = 138 wide.
    ASSERT_EQ(g->row_height(), 20);
    EXPECT_EQ(g->CheckBoxes->rows, 3);
    const TRect expected[] = {{12, 18, 150, 38}, {12, 38, 150, 58}, {12, 58, 150, 78}, {150, 18, 288, 38}, {150, 38, 288, 58}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bounds(g->CheckBoxes->item(i)->control()), expected[i]) << i;
    EXPECT_EQ(g->GetHeight(), 3 * 20 + 18 + 12);
    // Hiding one closes the gap.
    g->CheckBoxes->item(1)->Visible = false;
    EXPECT_FALSE(g->CheckBoxes->item(1)->control()->Visible);
    EXPECT_EQ(bounds(g->CheckBoxes->item(2)->control()), (TRect{12, 38, 150, 58}));
    EXPECT_EQ(bounds(g->CheckBoxes->item(3)->control()), (TRect{150, 18, 288, 38}));
    EXPECT_EQ(g->GetHeight(), 2 * 20 + 18 + 12);
    // One column; none is not possible and reads as one.
    g->ColumnCount = 0;
    EXPECT_EQ(g->ColumnCount.Get(), 1);
    EXPECT_EQ(bounds(g->CheckBoxes->item(4)->control()), (TRect{12, 78, 300, 98}));
}

TEST_F(GroupControlsTest, AClickChecksTheItemAndTellsWhichOne) {
    VO_check_group* g = new_check_group(3, 1);
    std::vector<std::pair<TObject*, CheckBoxItem*>> clicks;
    g->OnCheckBoxClick = [&](TObject* sender, CheckBoxItem* item) { clicks.emplace_back(sender, item); };
    ShowForm();
    CheckBoxItem* second = g->CheckBoxes->item(1);
    // A click at (6, 10) inside the item's check box checks it, and OnCheckBoxClick reports the
    // group as the sender together with that item.
    driver.Click(second->control(), TPoint(6, 10));
    EXPECT_TRUE(second->Checked.Get());
    EXPECT_TRUE(g->getChecked(1));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, g);
    EXPECT_EQ(clicks[0].second, second);
    // Changes from code reach the check boxes.
    g->setChecked(1, false);
    EXPECT_FALSE(second->control()->Checked.Get());
    second->Enabled = false;
    second->Caption = u"Zażółć";
    EXPECT_FALSE(second->control()->Enabled.Get());
    EXPECT_EQ(second->control()->Caption.Get(), u"Zażółć");
    driver.Click(second->control(), TPoint(6, 10));  // disabled: nothing
    EXPECT_FALSE(second->Checked.Get());
    // The group holds 3 items, so index 3 is out of range, as is -1; both throw EListError.
    EXPECT_THROW(g->setChecked(3, true), EListError);
    EXPECT_THROW(g->getChecked(-1), EListError);
}

TEST_F(GroupControlsTest, CopiedCollectionsBringTheirItems) {
    VO_check_group* g = new_check_group(2, 1);
    g->CheckBoxes->item(1)->Checked = true;
    auto* other = Place<VO_check_group>(u"cbg_copy", TRect(10, 210, 310, 300));
    // setCheckBoxes copies the items with their captions and checked states, and the copied
    // controls are parented to the receiving group.
    other->setCheckBoxes(g->CheckBoxes);
    ASSERT_EQ(other->CheckBoxes->Count(), 2);
    EXPECT_EQ(other->CheckBoxes->item(0)->GetDisplayName(), u"Option 0");
    EXPECT_TRUE(other->getChecked(1));
    EXPECT_EQ(other->CheckBoxes->item(1)->control()->Parent.Get(), other);
}

TEST_F(GroupControlsTest, TheTitleColumnFollowsTheWidestTitleUpToTheLimit) {
    auto* g = Place<VO_label_group>(u"lbg_info", TRect(10, 10, 410, 200));
    g->AutoSize = true;
    LabelItem* a = g->Labels->add();
    // Titles measure 7 pixels a character plus 2. The widest title, 135, is cut to the default
    // limit of 120, as the next checks show.
    a->Title = u"Name:";  // 5 x 7 + 2 = 37
    a->Text = u"Ściana";
    LabelItem* b = g->Labels->add();
    b->Title = u"A rather long title";  // 19 x 7 + 2 = 135
    b->Text = u"Стена";
    ShowForm();
    // Rows 13 + 4 = 17 high, the first at 16.
    ASSERT_EQ(g->row_height(), 17);
    EXPECT_EQ(g->Labels->titleWidth, 120);
    // Rows start at 16 and are 17 apart, so the second row covers y 33 to 50. The text column
    // begins 12 past the 120-wide title column and ends 12 short of the group's right edge.
    EXPECT_EQ(bounds(b->title_label()), (TRect{12, 33, 132, 50}));
    EXPECT_EQ(bounds(b->text_label()), (TRect{144, 33, 400 - 12, 50}));
    EXPECT_EQ(b->text_label()->Caption.Get(), u"Стена");
    EXPECT_TRUE(b->title_label()->Font->Style.Get().Contains(fsBold));
    // Raising the limit to 200 lets the full 135 through.
    g->MaxTitleWidth = 200;
    EXPECT_EQ(g->Labels->titleWidth, 135);
    // A hidden row takes no room and its title no width.
    b->Visible = false;
    EXPECT_FALSE(b->title_label()->Visible);
    EXPECT_EQ(g->Labels->titleWidth, 37);
    EXPECT_EQ(g->GetHeight(), 17 + 16 + 12);
    // Both labels show on the group's colour.
    g->Color = clInfoBk;
    b->Visible = true;
    EXPECT_EQ(a->title_label()->Color.Get(), clInfoBk);
    EXPECT_EQ(a->text_label()->Color.Get(), clInfoBk);
}

TEST_F(GroupControlsTest, TheFrameItsCaptionAndThePlainFill) {
    auto* g = Place<VO_GroupBox>(u"grp_frame", TRect(10, 10, 210, 110));
    g->Color = clWhite;
    g->ColorBorderLo = clNavy;
    g->ColorBorderHi = clYellow;
    ShowForm();
    // Text height 13: the frame starts at 13 / 2 - 1 = 5, Lo outside, Hi inside.
    auto shot = driver.Snapshot(g);
    for (int x : {4, 50, 100})
        EXPECT_EQ(shot->GetPixel(x, 5), ColorToRGB(clNavy)) << x;
    EXPECT_EQ(shot->GetPixel(50, 6), ColorToRGB(clYellow));
    EXPECT_EQ(shot->GetPixel(0, 50), ColorToRGB(clNavy));
    EXPECT_EQ(shot->GetPixel(199, 50), ColorToRGB(clYellow));
    EXPECT_EQ(shot->GetPixel(100, 50), ColorToRGB(clWhite));
    // A caption covers the line behind it, from x 8 on.
    g->Caption = u"Group";
    shot = driver.Snapshot(g);
    EXPECT_EQ(shot->GetPixel(7, 5), ColorToRGB(clNavy));
    EXPECT_NE(shot->GetPixel(9, 5), ColorToRGB(clNavy));
    EXPECT_EQ(shot->GetPixel(8 + 5 * 7 + 2, 5), ColorToRGB(clNavy));
    // Without the border only the fill is left.
    g->ShowBorder = false;
    shot = driver.Snapshot(g);
    for (int y : {0, 5, 6, 50, 99}) EXPECT_EQ(shot->GetPixel(0, y), ColorToRGB(clWhite)) << y;
}

// The box spans x 10 to 160 and y 10 to 30 inside the panel. (155, 15) lies inside it and must
// show the panel's yellow rather than the box's own red, while somewhere in its text area the blue
// font colour must appear.
TEST_F(GroupControlsTest, TheCheckBoxShowsItsParentBehindItsText) {
    auto* panel = Place<VO_GroupBox>(u"grp_back", TRect(10, 10, 210, 110));
    panel->Color = clYellow;
    panel->ShowBorder = false;
    auto* box = new VO_check_box(form.get());
    box->Parent = panel;
    box->SetBounds(10, 10, 150, 20);
    box->Caption = u"Only visible";
    box->ParentColor = false;
    box->Color = clRed;  // never filled
    box->Font->Color = clBlue;
    ShowForm();
    auto shot = driver.Snapshot(panel);
    EXPECT_EQ(shot->GetPixel(155, 15), ColorToRGB(clYellow));
    bool blue = false;
    for (int x = 30; x < 150 && !blue; ++x)
        for (int y = 10; y < 30 && !blue; ++y) blue = shot->GetPixel(x, y) == ColorToRGB(clBlue);
    EXPECT_TRUE(blue);
}

}  // namespace
