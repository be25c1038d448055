// The header button and its menu, used as a person does: a click on the button in the top-left
// header cell, a choice in the menu that opens.
#include <cstdio>
#include <memory>
#include <vector>

#include "components/cmpt/controls/vo_localization.h"
#include "components/cmpt/grids/grid_layout_store.h"
#include "components/cmpt/grids/vo_common_grid.h"
#include "platform/graphics/bitmap.h"
#include "platform/automation/menu_choice.h"
#include "platform/vcl/dialogs/file_dialog.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/menus/menu_loop.h"
#include "tests/components/cmpt/grids/column_grid_fixture.h"
#include "tests/components/cmpt/grids/tree_grid_fixture.h"

namespace {

// Holds the item states read at one popup. The defaulted == lets a whole set be checked in a
// single EXPECT_EQ.
struct ItemStates {
    bool cols, exportVisible, exportEnabled, oneRowChecked, adjustVisible;
    bool operator==(const ItemStates&) const = default;
};

class ColumnGridMenuTest : public ColumnGridTest {
protected:
    // The static export function is saved before any test replaces it, so TearDown can put it
    // back.
    void (*exportBefore)(VO_column_grid*) = VO_column_grid::export_grid_to_file;
    // Clicks the header button; inside runs while the menu is open.
    void WithMenu(const std::function<void()>& inside) {
        // The popup runs its own loop, so the handler is registered first and runs inside that
        // loop.
        driver.AnswerNextPopup([&](TPopupMenu*) { inside(); });
        driver.Click(grid, TPoint(5, 5));
    }
    void Choose(TMenuItem* item) {
        WithMenu([&] { ClickMenuItem(driver, item); });
    }
    // Reads every item while the menu is open, then closes it with Escape so nothing is chosen.
    ItemStates StatesAtPopup() {
        ItemStates s{};
        WithMenu([&] {
            TMenuItem** m = grid->menuItems;
            s = {m[menu_choose_columns]->GetVisible(), m[menu_export]->GetVisible(), m[menu_export]->GetEnabled(),
                 m[menu_one_row_list]->GetChecked(), m[menu_adjust_col_size]->GetVisible()};
            driver.PressKey(VK_ESCAPE);
        });
        return s;
    }
    // These statics are shared by all grids, so each one is reset here. Otherwise a test's setting
    // would carry into later tests.
    void TearDown() override {
        VO_column_grid::SaveDialog = nullptr;
        VO_column_grid::EnableExport = true;
        VO_column_grid::GridsConfig = nullptr;
        VO_column_grid::export_grid_to_file = exportBefore;
        ColumnGridTest::TearDown();
    }
};

// In the case table, a first column 40 wide gives hits at x 0 to 15. At width 12 hits stop after x
// 9, and at width 10 after x 7, so a narrow column narrows the hit area. With the button switched
// off, no x hits.
TEST_F(ColumnGridMenuTest, TheButtonsHitAreaIsNarrowedByANarrowFirstColumn) {
    Init();
    struct Case {
        int firstWidth;
        bool show;
        int x;
        bool hit;
    } cases[] = {
        {40, true, 0, true},   {40, true, 15, true},  {40, true, 16, false}, {12, true, 9, true},
        {12, true, 10, false}, {40, false, 5, false}, {10, true, 7, true}, {10, true, 8, false},
    };
    for (const Case& c : cases) {
        grid->SetColWidths(0, c.firstWidth);
        grid->setShowButtonAndMenu(c.show);
        EXPECT_EQ(grid->pointInMenuButtonRect(c.x, 5), c.hit) << c.firstWidth << " " << c.x;
    }
    // A first column narrower than the button paints the button alone.
    grid->SetColWidths(0, 12);
    grid->setShowButtonAndMenu(true);
    // Forcing the pressed state makes the button paint. The pixel at x 5 must differ from the one
    // at x 30, which is past the 12-pixel column.
    grid->menuButtonDown = true;
    const auto picture = driver.Snapshot(grid);
    EXPECT_NE(picture->GetPixel(5, 5), picture->GetPixel(30, 5));
    grid->menuButtonDown = false;
    // The bottom edge of the header cell is still on the button, the row below is not.
    grid->SetColWidths(0, 40);
    grid->setShowButtonAndMenu(true);
    // The header cell's Bottom still counts as on the button; one pixel lower does not.
    const int bottom = grid->CellRect(0, 0).Bottom;
    EXPECT_TRUE(grid->pointInMenuButtonRect(3, bottom));
    EXPECT_FALSE(grid->pointInMenuButtonRect(3, bottom + 1));
}

TEST_F(ColumnGridMenuTest, AReleaseBesideTheButtonOpensNothing) {
    Init();
    int popups = 0;
    grid->OnBeforePopupGridMenu = [&](TObject*) { ++popups; };
    driver.MouseDown(grid, mbLeft, TPoint(5, 5));
    EXPECT_TRUE(grid->menuButtonDown);
    driver.MouseUp(grid, mbLeft, TPoint(60, 30));
    EXPECT_FALSE(grid->menuButtonDown);
    EXPECT_EQ(popups, 0);
    // Row 1 is the first row under the single fixed row. It stays current, which shows the press
    // was not passed on as a cell click.
    EXPECT_EQ(grid->GetRow(), 1) << "the press went no further than the button";
    // A full click on the button then opens the menu once, and focus ends on the grid.
    WithMenu([&] { driver.PressKey(VK_ESCAPE); });
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(grid->Focused());
}

TEST_F(ColumnGridMenuTest, ItemStatesFollowTheGridAtEveryPopup) {
    // Before Init the choose-columns item is hidden. After Init it shows. The export item shows
    // only once a save dialog is set. The one-row item's check follows OneLineList, and the fit
    // item follows DblClickAdjustColumnSize.
    EXPECT_EQ(StatesAtPopup(), (ItemStates{false, false, true, false, false})) << "before set-up";
    Init();
    EXPECT_EQ(StatesAtPopup(), (ItemStates{true, false, true, false, false}));
    TSaveDialog dialog(nullptr);
    VO_column_grid::SaveDialog = &dialog;
    grid->OneLineList = true;
    grid->DblClickAdjustColumnSize = true;
    EXPECT_EQ(StatesAtPopup(), (ItemStates{true, true, true, true, true}));
    // Export switched off before a grid is made: the item shows, greyed, and does nothing.
    VO_column_grid::EnableExport = false;
    // EnableExport is read when a grid is made. So only this new grid's export item is greyed with
    // no OnClick, while the existing grid keeps its own.
    auto* other = new TTestColumnGrid(form.get());
    other->Parent = form.get();
    EXPECT_FALSE(other->menuItems[menu_export]->GetEnabled());
    EXPECT_FALSE(static_cast<bool>(other->menuItems[menu_export]->OnClick));
    EXPECT_EQ(grid->menuItems[menu_choose_columns]->GetCaption(), localizedText(LT_GRID_CHOOSE_COLUMNS));
}

TEST_F(ColumnGridMenuTest, TheExportItemRunsTheExport) {
    Init();
    TSaveDialog dialog(nullptr);
    VO_column_grid::SaveDialog = &dialog;
    // A static lets the captureless lambda record the grid; a captureless lambda is needed to
    // convert to the plain function pointer.
    static VO_column_grid* exported = nullptr;
    VO_column_grid::export_grid_to_file = [](VO_column_grid* g) { exported = g; };
    Choose(grid->menuItems[menu_export]);
    EXPECT_EQ(exported, grid);
}

TEST_F(ColumnGridMenuTest, TheOneRowListItemSwitchesTheModeAndStoresIt) {
    config::MemoryGrids store;
    VO_column_grid::GridsConfig = &store;
    // The id names the grid's entry in the store, which is looked up below as "list".
    std::snprintf(rec.Id, sizeof rec.Id, "%s", "list");
    Init();
    int changes = 0;
    grid->OnOneLineListChanged = [&](TObject*) { ++changes; };
    // Each choice flips the mode, fires OnOneLineListChanged and writes the new value into the
    // store. Choosing twice therefore ends back at false.
    Choose(grid->menuItems[menu_one_row_list]);
    EXPECT_TRUE(grid->getOneLineList());
    EXPECT_EQ(changes, 1);
    ASSERT_NE(store.find(u"list"), nullptr);
    EXPECT_TRUE(store.find(u"list")->one_row_list);
    Choose(grid->menuItems[menu_one_row_list]);
    EXPECT_FALSE(grid->getOneLineList());
    EXPECT_FALSE(store.find(u"list")->one_row_list);
}

// Column 0 is fixed and column 4 is the align column. Column 2 gets a long text and column 3 a
// one-character text, so one must widen past 60 and the other narrow under 70.
TEST_F(ColumnGridMenuTest, FitAllWidensScrollableColumnsToTheirTextsButNotTheAlignColumn) {
    rec.AlignColId = 4;
    rec.FixedCols = 1;
    Init();
    grid->DblClickAdjustColumnSize = true;
    grid->OnCellData = [](TObject*, GridCellData& c) {
        if (c.row > 0 && c.colId == 2) c.text = u"a much longer text";
        if (c.row > 0 && c.colId == 3) c.text = u"x";
    };
    grid->setColHidden(1, true);
    const int fixedWidth = grid->GetColWidths(0);
    const int alignWidth = grid->GetColWidths(4);
    Choose(grid->menuItems[menu_adjust_col_size]);
    EXPECT_EQ(grid->GetColWidths(0), fixedWidth) << "fixed columns stay";
    // A width of -1 is how a hidden column reads back.
    EXPECT_EQ(grid->GetColWidths(1), -1) << "hidden columns stay hidden";
    EXPECT_EQ(grid->GetColWidths(2), grid->getCellsMaxWidth(2, 0));
    EXPECT_GT(grid->GetColWidths(2), 60);
    EXPECT_EQ(grid->GetColWidths(3), grid->getCellsMaxWidth(3, 0));
    EXPECT_LT(grid->GetColWidths(3), 70) << "narrowed to its text";
    EXPECT_NE(grid->GetColWidths(4), alignWidth) << "the align column takes what is left";
    // The new width is also kept under the column's id.
    EXPECT_EQ(grid->widthById[2], grid->GetColWidths(2));
}

// A plain common grid whose header click sorts: it checks that the press on the button opens the
// menu instead of sorting.
TEST_F(ColumnGridMenuTest, APressOnTheButtonOfASortingGridSortsNothing) {
    auto* g = new VO_common_grid(form.get());
    g->SetBounds(10, 10, 300, 150);
    g->Parent = form.get();
    GRID_COLUMN two[2] = {{"a", u"A", u"", 60, false}, {"b", u"B", u"", 60, false}};
    rec.ColCount = 2;
    g->init_grid(&rec, two);
    int sorts = 0;
    g->OnSortCol = [&](TObject*, int, void*, void*) { return ++sorts, 0; };
    const int before = g->getSortColNumber();
    driver.AnswerNextPopup([&](TPopupMenu*) { driver.PressKey(VK_ESCAPE); });
    driver.Click(g, TPoint(4, 4));
    EXPECT_EQ(g->getSortColNumber(), before);
    // x 90 lies in column 1, because column 0 is 60 wide. So this click does sort, and it makes
    // column 1 the sort column.
    driver.Click(g, TPoint(90, 4));
    EXPECT_EQ(g->getSortColNumber(), 1) << "the rest of the header still sorts";
}

class TreeGridMenuTest : public TreeGridTest {};

// The tree grid adds a separator, expand all and collapse all after the four shared items, for
// seven in all.
TEST_F(TreeGridMenuTest, TheTreeGridsItemsFollowTheFourAndExpandEverything) {
    named_node root(u"root");
    named_node* a = child(&root, u"a");
    child(a, u"a1");
    grid->init_grid(&rec, cols, &root, false);
    TMenuItem* items = grid->headerMenu->Items;
    ASSERT_EQ(items->Count(), 7);
    EXPECT_EQ(items->Items(4), grid->separatorItem);
    EXPECT_EQ(items->Items(5), grid->expandAllItem);
    EXPECT_EQ(items->Items(6), grid->collapseAllItem);
    driver.AnswerNextPopup([&](TPopupMenu*) { ClickMenuItem(driver, grid->expandAllItem); });
    driver.Click(grid, TPoint(5, 5));
    // After expand all, the rows are the header plus root, a and a1.
    EXPECT_EQ(grid->GetRowCount(), 1 + 3);
    driver.AnswerNextPopup([&](TPopupMenu*) { ClickMenuItem(driver, grid->collapseAllItem); });
    driver.Click(grid, TPoint(5, 5));
    // After collapse all, only the root is left under the header.
    EXPECT_EQ(grid->GetRowCount(), 1 + 1);
    // The roots are cleared while the stack-held nodes still exist.
    grid->ClearRoots();
}

}  // namespace
