// Painting the standard grid: the four regions and the area beyond the cells, hidden rows and
// columns, the blocked first row, painting before the view is up to date, and the gallery picture.
#include <filesystem>
#include <set>

#include "platform/vcl/menus/popup_menu.h"
#include "platform/rtl/module_path.h"
#include "tests/components/cmpt/grids/grid_fixture.h"

namespace {

using StandardGridPaintTest = StandardGridTest;

// One cell as the grid asked for it during a paint: its column and row, the rectangle it was
// handed, and its state bits.
struct drawn_cell {
    int col, row;
    TRect rect;
    int state;
    // Orders by column and then row only, so two records for the same cell compare equal whatever
    // their rect or state.
    bool operator<(const drawn_cell& o) const { return std::tie(col, row) < std::tie(o.col, o.row); }
};

// A cell is drawn where the framework's geometry puts it, whole (its right and bottom edges are
// its grid-line pixels), also where the client area cuts it.
bool at_its_place(const VO_standard_grid* g, const drawn_cell& c) {
    const TRect r = g->CellRect(c.col, c.row);
    return c.rect.TopLeft() == r.TopLeft() && c.rect.Width() == g->GetColWidths(c.col) &&
           c.rect.Height() == g->GetRowHeights(c.row);
}

// Records the cells the grid asks for while it paints (measuring asks with one-pixel-high cells).
std::vector<drawn_cell> paint_and_record(TDriver& driver, VO_standard_grid* g) {
    std::vector<drawn_cell> out;
    // The handler captures out by reference and is removed before returning, so later paints never
    // write into the vector after it is gone.
    g->OnCellData = [&out](TObject*, GridCellData& c) {
        if (c.rect.Height() > 1) out.push_back({c.col, c.row, c.rect, c.state});
    };
    // Invalidating and then pumping messages through the driver makes the paint, and so every
    // handler call, happen before the function returns.
    g->Invalidate();
    driver.ProcessMessages();
    g->OnCellData = nullptr;
    return out;
}

TEST_F(StandardGridPaintTest, FourRegionsThenTheBackgroundBeyondTheCells) {
    TTestGrid* g = NewGrid(4, 12, 300, 150);
    g->Colors->Background = 0x00AA00;
    g->TopRow = 5;
    g->SetFocus();
    g->Row = 6;
    g->Col = 2;
    std::vector<drawn_cell> cells = paint_and_record(driver, g);
    std::set<std::pair<int, int>> seen;
    for (const drawn_cell& c : cells) {
        // insert returns false in second for a pair already seen, so each cell must be asked for
        // at most once per paint.
        EXPECT_TRUE(seen.insert({c.col, c.row}).second) << "twice: " << c.col << "," << c.row;
        const bool fixed = c.col == 0 || c.row == 0;
        EXPECT_EQ((c.state & gcsFixed) != 0, fixed) << c.col << "," << c.row;
        // Exactly one cell, the current one at column 2 and row 6, may carry selected together
        // with focused and nothing else.
        EXPECT_EQ(c.state == (gcsSelected | gcsFocused), c.col == 2 && c.row == 6) << c.col << "," << c.row;
        EXPECT_TRUE(at_its_place(g, c)) << c.col << "," << c.row;
    }
    // Corner, fixed row, fixed column, data: all columns, rows 0 and 5 on, as far as they show.
    ASSERT_EQ(g->GetTopRow(), 5);
    // Rows 1 to 4 are scrolled above TopRow 5, and CellRect is empty for rows below the client
    // area, so the set holds only what can show.
    const std::set<std::pair<int, int>> expected = [&] {
        std::set<std::pair<int, int>> e;
        for (int c : {0, 1, 2, 3})
            for (int r : {0, 5, 6, 7, 8, 9, 10, 11})
                if (!g->CellRect(c, r).IsEmpty()) e.insert({c, r});
        return e;
    }();
    EXPECT_EQ(seen, expected);
    // Four columns of 61 pixels leave room on the right.
    auto shot = driver.Snapshot(g);
    // At 61 pixels a column, the four columns end at x 244, so x 250 is beyond the cells and shows
    // the Background colour; x 5 lies in the fixed column.
    EXPECT_EQ(shot->GetPixel(250, 5), 0x00AA00);
    EXPECT_NE(shot->GetPixel(5, 5), 0x00AA00);
}

// A record widened over two columns (a caption spanning them) is drawn into each of the two
// cells at its own place: neither column's picture lands on the other.
TEST_F(StandardGridPaintTest, SpanningRecordFillsEachCellAtItsPlace) {
    TTestGrid* g = NewGrid(4, 3, 300, 150);
    g->OnCellData = [g](TObject*, GridCellData& c) {
        if (c.row != 2 || (c.col != 1 && c.col != 2)) return;
        // Both columns get the box covering columns 1 to 2 of row 2 but different colours, so a
        // sample 20 pixels into each cell tells which record painted it.
        const TRect box = g->BoxRect(1, 2, 2, 2);
        c.rect.Left = box.Left;
        c.rect.Right = box.Right;
        c.backColor = c.col == 1 ? TColor(0x0000C0) : TColor(0xC00000);
        c.setSpanning(true);
    };
    g->Invalidate();
    driver.ProcessMessages();
    auto shot = driver.Snapshot(g);
    const TRect first = g->CellRect(1, 2), second = g->CellRect(2, 2);
    EXPECT_EQ(shot->GetPixel(first.Left + 20, first.Top + 5), 0x0000C0);
    EXPECT_EQ(shot->GetPixel(second.Left + 20, second.Top + 5), 0xC00000);
}

TEST_F(StandardGridPaintTest, HiddenCellsTakeNoPixelsWithoutGridLines) {
    // Runs once without grid lines and once with one-pixel lines, since hidden cells must take no
    // pixels in either case.
    for (int line : {0, 1}) {
        TTestGrid* g = NewGrid(6, 8);
        g->GridLineWidth = line;
        g->ColWidths[2] = -1;
        g->ColWidths[4] = 0;  // a column of no width is still a cell of one pixel
        g->RowHeights[3] = -1;
        const std::vector<drawn_cell> cells = paint_and_record(driver, g);
        bool sawZeroWidth = false;
        for (const drawn_cell& c : cells) {
            EXPECT_NE(c.col, 2);
            EXPECT_NE(c.row, 3);
            EXPECT_TRUE(at_its_place(g, c)) << "line " << line << " cell " << c.col << "," << c.row;
            // Only the last cell of column 4 decides the flag; at_its_place has already checked
            // every cell against GetColWidths.
            if (c.col == 4) sawZeroWidth = c.rect.Width() == 0;
        }
        EXPECT_TRUE(sawZeroWidth);
    }
}

TEST_F(StandardGridPaintTest, BlockedFirstRowStaysOnTop) {
    TTestGrid* g = NewGrid(3, 30, 200, 100);
    g->BlockFirstRow = true;
    g->TopRow = 10;
    // Keyed by the top edge on screen, so each slot's value is the data row painted there.
    std::map<int, int> rowAt;  // screen top -> data row
    g->OnCellData = [&](TObject*, GridCellData& c) {
        if (c.col == 1 && c.rect.Height() > 1) rowAt[c.rect.Top] = c.row;
    };
    g->Invalidate();
    driver.ProcessMessages();
    // With TopRow 10, row 1 is painted in the slot of row 10, row 11 keeps its own slot, and
    // AdjustRowNumber maps 10 to 1.
    EXPECT_EQ(rowAt[g->CellRect(1, 10).Top], 1);
    EXPECT_EQ(rowAt[g->CellRect(1, 11).Top], 11);
    EXPECT_EQ(g->AdjustRowNumber(10), 1);
}

TEST_F(StandardGridPaintTest, NothingWhileRepaintIsDeniedAndDataFirstWhenTheViewIsStale) {
    TTestGrid* g = NewGrid(3, 4);
    g->DenyRepaint();
    // While repaint is denied, no cell is asked for at all.
    EXPECT_TRUE(paint_and_record(driver, g).empty());
    g->AllowRepaint();
    g->DontUpdateView();
    EXPECT_FALSE(g->viewValid);
    // The stale view is brought up to date, then painted with its data.
    const std::vector<drawn_cell> cells = paint_and_record(driver, g);
    EXPECT_TRUE(g->viewValid);
    // The 12 cells are the 3 columns times the 4 rows, all visible at the default size.
    EXPECT_EQ(cells.size(), 12u);
    g->rebuilding = true;
    // While rebuilding is set, a paint asks for no cells.
    EXPECT_TRUE(paint_and_record(driver, g).empty());
}

TEST_F(StandardGridPaintTest, OwnBorderInTheNonClientArea) {
    TTestGrid* g = NewGrid(3, 3, 200, 100);
    g->Colors->BorderLo = 0x0000A0;
    g->Colors->BorderHi = 0x00A000;
    g->ShowBorder = true;
    driver.ProcessMessages();
    // The border takes one pixel on each side, so a 200-pixel window keeps 198 pixels of client
    // width.
    EXPECT_EQ(g->GetClientWidth(), 198);
    auto shot = driver.Snapshot(form.get());
    const TPoint o = g->SurfaceOrigin(false);  // the window's top-left on the form's surface
    // BorderLo covers the top-left, the left edge and the right edge at x 199; the bottom edge at
    // y 99 is BorderHi.
    EXPECT_EQ(shot->GetPixel(o.X, o.Y), 0x0000A0);
    EXPECT_EQ(shot->GetPixel(o.X, o.Y + 50), 0x0000A0);
    EXPECT_EQ(shot->GetPixel(o.X + 199, o.Y + 50), 0x0000A0);
    EXPECT_EQ(shot->GetPixel(o.X + 100, o.Y + 99), 0x00A000);
    g->ShowBorder = false;
    driver.ProcessMessages();
    EXPECT_EQ(g->GetClientWidth(), 200);
}

TEST_F(StandardGridPaintTest, CheckBoxesAskTheirHandlerFirst) {
    TTestGrid* g = NewGrid(3, 3);
    g->OnCellData = [](TObject*, GridCellData& c) {
        if (c.col == 1 && c.row > 0) c.setStateFlags(gcsCheckbox);
    };
    std::vector<std::pair<TPoint, int>> asked;
    g->OnDrawCheckbox = [&](TObject*, TCanvas*, int x, int y, const GridCellData& c, bool& dflt) {
        asked.push_back({TPoint(x, y), c.row});
        // Clearing dflt makes the handler do the drawing itself, which the grid asks for only from
        // the two check-box cells, rows 1 and 2 of column 1.
        dflt = false;
    };
    g->Invalidate();
    driver.ProcessMessages();
    // Centred for a 16 x 16 image (no list), in cell coordinates.
    ASSERT_EQ(asked.size(), 2u);
    // In a 60 by 20 cell the 16-pixel image starts at x 22, y 2.
    EXPECT_EQ(asked[0].first, TPoint((60 - 16) / 2, (20 - 16) / 2));
}

// A grid as the plug-in's windows show one, with real fonts, written into the build folder.
TEST(StandardGridGallery, WritesAPicture) {
    grid_tables tables;  // pango fonts
    std::unique_ptr<TFont> bigger = std::make_unique<TFont>();
    // The defaults point into the storage of tables, so they are set back to null at the end,
    // before tables goes out of scope.
    VO_standard_grid::DefaultFontTable = tables.fontTable.data();
    VO_standard_grid::DefaultTextElemTable = tables.elems.data();
    tables.elems[elem_normal] = TEXT_ELEM{"normal", 0, 0, clBlack, clWhite};
    tables.elems[elem_selected] = TEXT_ELEM{"selected", 0, 0, clBlack, 0xC0C0C0};
    tables.elems[elem_focused] = TEXT_ELEM{"focused", 0, 0, clBlack, clHighlight};
    tables.elems[elem_read_only] = TEXT_ELEM{"read-only", 0, 0, clBlack, 0xFAF1E9};
    tables.elems[elem_header] = TEXT_ELEM{"header", 0, 1, clBtnText, clBtnFace};
    TImageList checks(13, 13);
    checks.AddFromPngFile(PlatformResourcePath("check_unchecked.png"));
    checks.AddFromPngFile(PlatformResourcePath("check_checked.png"));
    checks.AddFromPngFile(PlatformResourcePath("check_grayed.png"));
    // The images were added in the order unchecked 0, checked 1, grayed 2, and the indices here
    // refer to that order.
    VO_standard_grid::CheckboxImages = GridCheckboxImages{&checks, 1, 0, 2};
    {
        TDriver driver;
        auto form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(520, 330);
        auto* g = new VO_standard_grid(form.get());
        g->ScrollBars = ssNone;
        g->ColCount = 5;
        g->RowCount = 8;
        g->FixedCols = 1;
        g->FixedRows = 1;
        g->ColWidths[0] = 24;
        g->ColWidths[1] = 150;
        g->ColWidths[2] = 60;
        g->ColWidths[3] = 110;
        g->AlignColNumber = 4;
        g->Options = g->GetOptions() << goRowSelect;
        g->HighlightCurrentRow = true;
        g->SortColNumber = 1;
        g->SortColType = sctUp;
        g->UseChecksOptions = TChecksOptions{ucDrawCheck, ucDrawSelected};
        g->SetBounds(10, 10, 500, 310);
        const char16_t* names[] = {u"Wall", u"Slab", u"Door", u"Window", u"Stair", u"Roof", u"Column"};
        g->OnCellData = [&](TObject*, GridCellData& c) {
            if (c.row == 0) {
                const char16_t* heads[] = {u"", u"Name", u"Show", u"Link", u"Notes"};
                c.text = heads[c.col];
                if (c.col == 2) c.setTextFlags(DT_CENTER);
                return;
            }
            switch (c.col) {
            case 1:
                // Rows 1 to 7 take the seven names in order: row 1 is Wall and row 7 is Column.
                c.text = names[(c.row - 1) % 7];
                c.subText = u"IfcBuildingElement #" + Utf8ToUtf16(std::to_string(100 + c.row));
                break;
            case 2:
                c.setStateFlags(gcsCheckbox);
                // row % 3 gives row 1 state 1, row 2 state 2, row 3 state 0, and so on.
                c.checkState = static_cast<std::uint8_t>(c.row % 3);
                c.checkEnabled = c.row != 6;
                break;
            case 3:
                if (c.row == 2) {
                    c.text = u"open the model";
                    c.setStateFlags(gcsLink);
                } else if (c.row == 5) {
                    c.text = u"\u0163<b>bold</b> and <i>italic</i>";
                }
                break;
            case 4:
                c.text = c.row == 3 ? u"A longer note that wraps onto a second line in this column" : u"";
                // Row 7 replaces the empty note with the error text.
                if (c.row == 7) {
                    c.text = u"error text";
                    c.setStateFlags(gcsError);
                }
                if (c.row == 6) c.setReadOnly();
                break;
            }
        };
        g->Parent = form.get();
        form->Show();
        g->SetFocus();
        g->Row = 4;
        // Row 6 is checked, and with ucDrawSelected set it is drawn as selected as well.
        g->setChecks(6, true);
        driver.ProcessMessages();
        const std::string dir = std::string(ARDV_BINARY_DIR) + "/gallery";
        std::filesystem::create_directories(dir);
        driver.SaveSnapshotPng(form.get(), dir + "/standard_grid.png");
        EXPECT_TRUE(std::filesystem::exists(dir + "/standard_grid.png"));
        // Destroying the form and pumping the remaining messages happens before the statics it
        // used are reset.
        form.reset();
        driver.ProcessMessages();
    }
    VO_standard_grid::CheckboxImages = GridCheckboxImages{};
    VO_standard_grid::DefaultFontTable = nullptr;
    VO_standard_grid::DefaultTextElemTable = nullptr;
}

}  // namespace
