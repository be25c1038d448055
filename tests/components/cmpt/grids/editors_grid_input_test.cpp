// What the editors grid does with characters typed on it and with double clicks: which open the
// cell's editor and which go to the grid's own key handling.
#include "platform/win/virtual_keys.h"
#include "tests/components/cmpt/grids/editors_grid_fixture.h"

namespace {

using cell_pos = std::pair<int, int>;
using EditorsGridInputTest = EditorsGridTest;

TEST_F(EditorsGridInputTest, KeysThatOpenNoEditorGoToTheGridAndPlusToNobody) {
    std::u16string heard;
    grid->OnKeyPress = [&](TObject*, char16_t& key) { heard += key; };
    go_to(2, 1);  // read-only: no editor
    driver.TypeText(u"a+");
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(heard, u"a");
    // A key the application refuses opens nothing either, not even through the grid's own handling.
    go_to(1, 1);
    std::u16string asked;
    grid->OnCanActivateEditor = [&](TObject*, char16_t key) {
        asked += key;
        return key != u'n';
    };
    driver.TypeText(u"n");
    EXPECT_FALSE(combo1->GetVisible());
    EXPECT_EQ(heard, u"an");
    driver.TypeText(u"y");
    EXPECT_TRUE(combo1->GetVisible());
    EXPECT_EQ(combo1->Text.Get(), u"y");
    EXPECT_EQ(heard, u"an");
    driver.PressKey(VK_ESCAPE);
    // Letters past Latin-1 open the editor as any other letter does.
    go_to(1, 2);
    driver.TypeText(u"ł");
    EXPECT_EQ(combo1->Text.Get(), u"ł");
    EXPECT_EQ(asked, u"nył");
    EXPECT_EQ(heard, u"an");
    driver.PressKey(VK_ESCAPE);
    // Without UseKeyPress the characters take the framework's way, but '+' is still swallowed.
    grid->UseKeyPress = false;
    go_to(2, 3);
    driver.TypeText(u"+b");
    EXPECT_EQ(heard, u"anb");
}

TEST_F(EditorsGridInputTest, ADoubleClickOpensTheEditorOnlyWhereTheGridAllowsIt) {
    int before = 0;
    grid->OnBeforeDblClick = [&](TObject*) { ++before; };
    driver.DoubleClick(grid, In(grid, 1, 2));
    EXPECT_EQ(cell(), cell_pos(1, 2));
    EXPECT_FALSE(combo1->GetVisible());  // DblClickActivateEditor is off
    grid->DblClickActivateEditor = true;
    driver.DoubleClick(grid, In(grid, 2, 2));
    EXPECT_FALSE(grid->GetEditorMode());  // read-only
    grid->OnCellData = [this](TObject*, GridCellData& cell) {
        if (cell.row > 0 && cell.col > 0) cell.text = data[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)];
        if (cell.col == 3 && cell.row == 3) cell.setStateFlags(gcsCheckbox);
    };
    driver.DoubleClick(grid, In(grid, 3, 3));
    EXPECT_FALSE(combo3->GetVisible());  // a check box
    driver.DoubleClick(grid, In(grid, 1, 2));
    ASSERT_TRUE(combo1->GetVisible());
    EXPECT_EQ(combo1->Text.Get(), u"a2");
    EXPECT_EQ(before, 4);
}

}  // namespace
