// The text-report grid: lazy and eager loading, the text and graphics split, the geometry, keys
// through the driver, a partial repaint, focus colours; and a gallery picture of a report with
// box-drawn tables.
#include "components/cmpt/grids/vo_browse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/automation/driver.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/text_engine.h"
#include "platform/vcl/form.h"
#include "platform/vcl/window_functions.h"

namespace {

// One table line: the fields (or, for a rule, their widths in fill characters) between the
// border bytes of code page 437.
std::string table_line(const std::vector<std::string>& fields, char left, char mid, char right, char fill = 0) {
    // Example: table_line({"ab", "c"}, '<', '+', '>', '-') gives "<--+->", and without a fill
    // character "<ab+c>".
    std::string out(1, left);
    for (size_t i = 0; i < fields.size(); ++i) {
        out += fill ? std::string(fields[i].size(), fill) : fields[i];
        out += i + 1 < fields.size() ? mid : right;
    }
    return out;
}

// A report with a double-lined and a single-lined table, blocks and Windows-1250 letters.
const std::vector<std::string> kReport = [] {
    // The head fields give the rule lines their widths, so rules match the rows they frame.
    const std::vector<std::string> head = {" Element        ", "   Count "};
    const std::vector<std::string> doors = {" Door ", " D-01 ", " Zamkni\xEAte  "};
    return std::vector<std::string>{
        table_line(head, '\xC9', '\xCB', '\xBB', '\xCD'),
        table_line(head, '\xBA', '\xBA', '\xBA'),
        table_line(head, '\xCC', '\xCE', '\xB9', '\xCD'),
        table_line({" Walls          ", "      12 "}, '\xBA', '\xBA', '\xBA'),
        table_line({" Slabs          ", "       4 "}, '\xBA', '\xBA', '\xBA'),
        table_line(head, '\xC8', '\xCA', '\xBC', '\xCD'),
        "",
        table_line(doors, '\xDA', '\xC2', '\xBF', '\xC4'),
        table_line(doors, '\xB3', '\xB3', '\xB3'),
        table_line(doors, '\xC0', '\xC1', '\xD9', '\xC4'),
        "Done: \xDB\xDB\xDB\xDD 75%",
    };
}();

// Sets the brush before the base draw so a test can tell from colour which cells a paint pass
// drew; clNone leaves the base colour.
class TTestBrowse : public VO_browse {
public:
    using VO_browse::VO_browse;
    TColor background = clNone;
    void prepare_draw(const UnicodeString& line, const TRect& rect, int col, int row) override {
        if (background != clNone) Canvas->Brush->SetColor(background);
        VO_browse::prepare_draw(line, rect, col, row);
    }
};

class BrowseTest : public ::testing::Test {
protected:
    TDriver driver;
    std::unique_ptr<TForm> form;
    TTestBrowse* grid = nullptr;
    std::vector<std::string> lines;
    std::vector<int> reads;

    void SetUp() override { SetDefaultTextEngine(std::make_shared<TFixedTextEngine>(7, 13, 10)); }
    void TearDown() override {
        // The form and its grid go first and their messages are processed before the engine they
        // drew with is reset.
        form.reset();
        driver.ProcessMessages();
        SetDefaultTextEngine(nullptr);
    }

    void Show(int width = 200, int height = 120) {
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(width + 20, height + 20);
        grid = new TTestBrowse(form.get());
        grid->SetName(u"report");
        grid->ScrollBars = ssNone;
        grid->SetBounds(10, 10, width, height);
        grid->Parent = form.get();
        // Records every row asked for in reads and returns false outside lines, which is how fill
        // finds the end.
        grid->GetTextLine = [this](TObject*, int row, AnsiString& s, void*) {
            reads.push_back(row);
            if (row < 0 || row >= static_cast<int>(lines.size())) return false;
            s = lines[static_cast<size_t>(row)];
            return true;
        };
        form->Show();
        driver.ProcessMessages();
    }
};

TEST_F(BrowseTest, PrepareReadsOnlyThePaintedRows) {
    for (int i = 0; i < 1000; ++i) lines.push_back("line " + std::to_string(i));
    Show();
    grid->prepare(nullptr, 40, 1000);
    driver.ProcessMessages();
    const int rowHeight = 13 + 4;
    EXPECT_EQ(grid->GetDefaultRowHeight(), rowHeight);
    EXPECT_EQ(grid->getColWidth(), rowHeight);
    // 40 characters make 40 * 7 + 4 = 284 pixels; in columns of 17 that is 16.7, rounded up to 17.
    EXPECT_EQ(grid->GetColCount(), (40 * 7 + 4 + rowHeight - 1) / rowHeight);  // from maxChars
    // A view 120 high shows 120 / 17 = 7 rows plus a partial one, so at most 8 reads.
    EXPECT_LE(reads.size(), static_cast<size_t>(120 / rowHeight + 1));
    EXPECT_TRUE(grid->isLoaded(0));
    EXPECT_FALSE(grid->isLoaded(500));
    EXPECT_EQ(grid->GetCell(0, 3), u"line 3");
    lines.resize(10);  // rows past the end come as empty lines
    grid->SetTopRow(600);
    driver.ProcessMessages();
    EXPECT_TRUE(grid->isLoaded(600));
    EXPECT_EQ(grid->GetCell(0, 600), u"");
}

TEST_F(BrowseTest, FillReadsUntilTheLinesEnd) {
    lines = kReport;
    Show();
    grid->fill(nullptr, 0);
    EXPECT_EQ(grid->GetRowCount(), static_cast<int>(kReport.size()));
    // Eleven lines read and one more read that returns false.
    EXPECT_EQ(reads.size(), kReport.size() + 1);
    grid->fill(nullptr, 3);  // at most the rows asked for
    EXPECT_EQ(grid->GetRowCount(), 3);
    grid->GetTextLine = nullptr;
    grid->fill(nullptr, 0);
    // Without a text source fill leaves a single row holding a message.
    EXPECT_EQ(grid->GetRowCount(), 1);
    EXPECT_EQ(grid->GetCell(0, 0), u"Brak funkcji danych !");
}

TEST_F(BrowseTest, BoxDrawingLeavesTheTextByTheChosenSet) {
    Show();
    // add_line splits a line into column 0 for text and column 1 for graphics, each with spaces
    // where the other has characters; FullGrahics picks which bytes go to which column.
    grid->add_line("\xDA\xC4\xC4\xBF \xB3\xEE\xE9\xB2", 0);
    EXPECT_EQ(grid->GetCell(0, 0), u"      \u00EE\u00E9\u02DB");
    EXPECT_EQ(grid->GetCell(1, 0), u"\u00DA\u00C4\u00C4\u017C \u0142   ");
    grid->FullGrahics = false;  // 0xB3 is the letter ł; 0xEE, 0xE9 and 0xB2 are box drawing
    grid->add_line("\xDA\xC4\xC4\xBF \xB3\xEE\xE9\xB2", 0);
    EXPECT_EQ(grid->GetCell(0, 0), u"   \u017C \u0142   ");
    EXPECT_EQ(grid->GetCell(1, 0), u"\u00DA\u00C4\u00C4   \u00EE\u00E9\u02DB");
    grid->DrawFrames = false;
    // With DrawFrames off the line stays whole in column 0.
    grid->add_line("\xDA\xC4", 0);
    EXPECT_EQ(grid->GetCell(0, 0), u"\u00DA\u00C4");
}

TEST_F(BrowseTest, LongLinesTakeAtMostTwentyScrollSteps) {
    Show();
    struct Case {
        int chars, cols, colWidth;
    };
    // 7 pixels a character plus 4; columns of 17 pixels until a line needs more than 20.
    const Case cases[] = {{1, 2, 17}, {40, 17, 17}, {48, 20, 17}, {49, 20, 18}, {60, 20, 22}};
    for (const Case& c : cases) {
        // lines is empty in this test, so fill reads no line and each case starts from an empty
        // grid.
        grid->fill(nullptr, 0);
        grid->add_line(std::string(static_cast<size_t>(c.chars), 'x'), 0);
        EXPECT_EQ(grid->GetColCount(), c.cols) << c.chars;
        EXPECT_EQ(grid->getColWidth(), c.colWidth) << c.chars;
        EXPECT_EQ(grid->GetColWidths(c.cols - 1), c.colWidth) << c.chars;
    }
}

TEST_F(BrowseTest, KeysScrollTheViewAndStopAtTheLinesEnd) {
    for (int i = 0; i < 50; ++i) lines.push_back(std::string(60, 'a' + i % 26));
    Show(200, 120);
    grid->fill(nullptr, 0);
    grid->SetFocus();
    driver.ProcessMessages();
    driver.PressKey(VK_DOWN);
    driver.PressKey(VK_DOWN);
    EXPECT_EQ(grid->GetTopRow(), 2);
    EXPECT_EQ(grid->GetRow(), 2);
    driver.PressKey(VK_UP);
    EXPECT_EQ(grid->GetTopRow(), 1);
    EXPECT_EQ(grid->GetRow(), 1);
    // 60 characters: 424 pixels in 20 steps of 22; Right stops once the view shows the end.
    int expected = 0;
    while (grid->GetClientWidth() < (20 - expected) * 22) ++expected;
    int steps = 0;
    for (int i = 0; i < 30; ++i) {
        const int before = grid->GetLeftCol();
        driver.PressKey(VK_RIGHT);
        // Stops once LeftCol no longer moves; the bound of 30 keeps a broken stop from looping.
        if (grid->GetLeftCol() == before) break;
        ++steps;
        EXPECT_EQ(grid->GetCol(), grid->GetLeftCol());
    }
    EXPECT_EQ(steps, expected);
    driver.PressKey(VK_LEFT);
    EXPECT_EQ(grid->GetLeftCol(), steps - 1);
    driver.PressKey(VK_NEXT, TShiftState{ssCtrl});
    EXPECT_GT(grid->GetTopRow(), 1);
}

TEST_F(BrowseTest, APartialRepaintDrawsTheWholeLineAgain) {
    for (int i = 0; i < 10; ++i) lines.push_back("row " + std::to_string(i) + std::string(40, '.'));
    Show(200, 120);
    grid->fill(nullptr, 0);
    driver.ProcessMessages();
    // Samples a pixel just inside the cell's bottom-right corner.
    auto colour_in = [&](int col, int row) {
        const TRect r = grid->CellRect(col, row);
        return driver.Snapshot(grid)->GetPixel(r.Right - 3, r.Bottom - 3);
    };
    // One cell of a row, then the next one alone: it is the first painted in its own pass.
    auto repaint_inside = [&](int col, int row) {
        TRect r = grid->CellRect(col, row);
        // Shrunk by 2 pixels so only this cell's interior is invalidated, not its neighbours.
        r.Inflate(-2, -2);
        InvalidateRect(grid->Handle(), &r, false);
    };
    grid->background = clYellow;
    repaint_inside(2, 2);
    EXPECT_EQ(colour_in(2, 2), clYellow);
    grid->background = clAqua;
    repaint_inside(3, 2);
    EXPECT_EQ(colour_in(3, 2), clAqua);
    // Cell 2 keeps yellow after the second pass, so that pass leaves pixels outside its
    // invalidated rectangle as they were.
    EXPECT_EQ(colour_in(2, 2), clYellow);
}

TEST_F(BrowseTest, FocusSwitchesTheColourPairs) {
    Show();
    auto* other = new VO_browse(form.get());
    other->SetBounds(0, 0, 40, 40);
    other->Parent = form.get();
    // Another browse takes the focus first, so the colours below are set while grid is unfocused.
    other->SetFocus();
    driver.ProcessMessages();
    grid->ColorNormBkgr = clWhite;
    grid->ColorActvBkgr = TColor(0xE0FFFF);
    grid->ColorActvFrgr = clNavy;
    EXPECT_EQ(grid->GetColor(), clWhite);
    grid->SetFocus();
    driver.ProcessMessages();
    EXPECT_EQ(grid->GetColor(), TColor(0xE0FFFF));
    EXPECT_EQ(grid->Font->GetColor(), clNavy);
    // The painted background, not only the property, changes with focus.
    EXPECT_EQ(driver.Snapshot(grid)->GetPixel(grid->GetClientWidth() - 2, grid->GetClientHeight() - 2), TColor(0xE0FFFF));
    other->SetFocus();
    driver.ProcessMessages();
    EXPECT_EQ(grid->GetColor(), clWhite);
    // Losing focus brings back the normal background and the font colour clWindowText.
    EXPECT_EQ(grid->Font->GetColor(), clWindowText);
}

TEST(BrowseGallery, WritesAPictureOfAReportWithTables) {
    TDriver driver;
    auto form = std::make_unique<TForm>(nullptr, 0);
    form->SetClientSize(280, 250);
    auto* g = new VO_browse(form.get());
    g->SetBounds(0, 0, 280, 250);
    g->Parent = form.get();
    TFont font;
    font.SetName(u"DejaVu Sans Mono");
    font.SetSize(10);
    g->GetTextLine = [](TObject*, int row, AnsiString& s, void*) {
        if (row >= static_cast<int>(kReport.size())) return false;
        s = kReport[static_cast<size_t>(row)];
        return true;
    };
    form->Show();
    g->set_font(&font);
    g->fill(nullptr, 0);
    driver.ProcessMessages();
    const std::filesystem::path dir = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
    // Created first so the picture can be saved into a fresh build folder.
    std::filesystem::create_directories(dir);
    driver.SaveSnapshotPng(form.get(), (dir / "vo_browse.png").string());
    EXPECT_TRUE(std::filesystem::exists(dir / "vo_browse.png"));
}

}  // namespace
