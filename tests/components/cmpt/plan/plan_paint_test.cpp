// The grid side of the paint: what each cell is told before it is painted (the current row and
// cell, the background by editor), what its options do, check-box cells, and the column-chooser
// button at the left of the first visible header.
#include <map>

#include "components/cmpt/controls/vo_colors.h"
#include "tests/components/cmpt/plan/plan_fixture.h"

namespace plan_test {
namespace {

using PlanPaintTest = PlanTest;

TEST_F(PlanPaintTest, CellsLearnTheCurrentRowAndCellAndTheirBackground) {
    NewPlan(500, 200);
    TColumn* name = AddColumn(u"Name", 100);
    TColumn* days = AddColumn(u"Days", 60);
    days->Editor = etNumber;
    plan->setRoot(BuildTree(2));
    plan->currentRow = plan->rows[1];
    plan->currentColumn = days;
    std::map<std::pair<int, int>, TCell> seen;
    plan->OnCellSetData = [&seen](TObject*, TCell& cell) {
        seen.emplace(std::pair{cell.row->index, cell.column->Index()}, cell);
    };
    plan->Invalidate();
    driver.ProcessMessages();
    ASSERT_EQ(seen.size(), 6u);
    const TColor background = plan->Colors->Background;
    for (const auto& [key, cell] : seen) {
        const auto [row, col] = key;
        uint16_t options = coText | coFill | coBorder;
        if (row == 1) options |= coHighlighted;
        if (row == 1 && col == 1) options |= coFocused;
        EXPECT_EQ(cell.options, options) << row << "," << col;
        EXPECT_EQ(cell.backColor, col == 1 ? clWhite : background) << row << "," << col;
        const TColumn* c = col == 0 ? name : days;
        EXPECT_EQ(cell.rect, TRect(c->left, 50 + 24 * row, c->left + c->GetWidth(), 74 + 24 * row));
        EXPECT_EQ(cell.type, etNone);
        EXPECT_TRUE(cell.text.empty());
    }
}

TEST_F(PlanPaintTest, CellOptions) {
    NewPlan(500, 200);
    AddColumn(u"Name", 100);
    plan->Colors->Background = 0xC0C0C0;
    plan->setRoot(BuildTree(1));
    plan->currentRow = nullptr;
    struct option_case {
        const char* what;
        uint16_t options;
        TColor back;
        TColor inside;  // a pixel well inside the cell
    };
    const option_case cases[] = {
        {"plain", coText | coFill | coBorder, 0x00AA00, 0x00AA00},
        {"read-only keeps a colour", coText | coFill | coReadOnly, 0x00AA00, 0x00AA00},
        {"read-only white becomes the background", coText | coFill | coReadOnly, clWhite, 0xC0C0C0},
    };
    TRect drawn;
    for (const option_case& c : cases) {
        plan->OnCellSetData = [&c](TObject*, TCell& cell) {
            if (cell.row->index != 1) return;
            cell.options = c.options | coDrawBackground;
            cell.backColor = c.back;
        };
        plan->OnDrawBackground = [&drawn](TObject*, TCanvas*, const TRect& rect, const TCell&) { drawn = rect; };
        plan->Invalidate();
        EXPECT_EQ(PixelAt(50, 84), c.inside) << c.what;
        // The background event gets the rectangle inside the border (right and bottom line).
        EXPECT_EQ(drawn, (c.options & coBorder) ? TRect(0, 74, 99, 97) : TRect(0, 74, 100, 98)) << c.what;
    }
}

TEST_F(PlanPaintTest, CheckBoxCellsShowTheirImageEnabledUnlessReadOnly) {
    NewPlan(500, 200);
    UseImages();
    TColumn* done = AddColumn(u"Done", 40);
    done->Editor = etBool;
    plan->setRoot(BuildTree(2));
    plan->currentRow = nullptr;
    plan->OnCellSetData = [](TObject*, TCell& cell) {
        cell.boolValue = cell.row->index >= 1;
        if (cell.row->index == 2) cell.options |= coReadOnly;
    };
    plan->Invalidate();
    auto shot = driver.Snapshot(plan);
    // The images are 12 x 12, centred in the cell inside its border and below the text margin:
    // left (39 - 12) / 2, top 4 + (19 - 12) / 2 below the row's top.
    EXPECT_EQ(shot->GetPixel(13, 57), 0x808080);  // row 0 unchecked: its frame
    EXPECT_EQ(shot->GetPixel(18, 62), clWhite);   // and the cell through it
    EXPECT_EQ(shot->GetPixel(13, 81), 0x208020);  // row 1 checked: its frame
    EXPECT_EQ(shot->GetPixel(18, 86), 0x208020);  // and its diagonal
    EXPECT_NE(shot->GetPixel(18, 110), 0x208020);  // row 2 read-only, checked: the disabled look
    EXPECT_EQ(shot->GetPixel(18, 110), static_cast<TColor>(ColorToRGB(clBtnShadow)));
}

TEST_F(PlanPaintTest, TheColumnChooserSitsInTheFirstVisibleHeader) {
    NewPlan(500, 200);
    TColumn* first = AddColumn(u"Name", 100);
    AddColumn(u"Days", 60);
    plan->setRoot(BuildTree(1));
    driver.ProcessMessages();
    EXPECT_EQ(plan->chooserRect, TRect(0, 0, 16, 50));
    first->Visible = false;
    driver.ProcessMessages();
    EXPECT_EQ(plan->chooserRect, TRect(0, 0, 16, 50));  // the next column now starts at 0
    plan->Columns->headerHeight = 40;
    first->Visible = true;
    first->SetIndex(1);
    driver.ProcessMessages();
    EXPECT_EQ(plan->chooserRect, TRect(0, 0, 16, 40));
    EXPECT_EQ(first->left, 60);
}

}  // namespace
}  // namespace plan_test
