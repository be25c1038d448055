// The workbook written from a small grid, read back with a real reader (Debian's python3 with
// openpyxl; skipped without it): values and number types, merges, fills, fonts, alignment,
// borders, widths and heights; and how merged areas grow.
#include "components/cmpt/grids/grid_xls_exporter.h"

#include <cstdio>
#include <memory>

#include <xlsxwriter.h>

#include "platform/graphics/colors.h"
#include "tests/components/cmpt/grids/export_grid_fixture.h"

namespace {

TEST(MergedCells, SpansOfARowGrowIntoOneArea) {
    std::vector<MergedCell> areas;
    add_merged_cell(areas, {1, 2, 2, 2});
    add_merged_cell(areas, {2, 2, 3, 2});
    add_merged_cell(areas, {3, 2, 4, 2});
    EXPECT_EQ(areas, (std::vector<MergedCell>{{1, 2, 4, 2}}));
    add_merged_cell(areas, {2, 2, 3, 2});  // held already
    add_merged_cell(areas, {6, 2, 7, 2});  // apart
    add_merged_cell(areas, {0, 2, 5, 2});  // holds the first
    EXPECT_EQ(areas, (std::vector<MergedCell>{{0, 2, 5, 2}, {6, 2, 7, 2}}));
    add_merged_cell(areas, {6, 3, 7, 3});  // same columns, apart
    EXPECT_EQ(areas.size(), 3u);
    add_merged_cell(areas, {6, 3, 7, 4});  // holds the third
    add_merged_cell(areas, {6, 4, 7, 5});  // overlaps it on its columns
    EXPECT_EQ(areas[2], (MergedCell{6, 3, 7, 5}));
}

std::string Hex(TColor c) {
    const auto v = static_cast<unsigned>(ColorToRGB(c));
    char buf[16];
    std::snprintf(buf, sizeof buf, "FF%02X%02X%02X", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    return buf;
}

class XlsExportTest : public ExportGridTest {
protected:
    // The facts the reader prints, by their first two words ("cell A1", "merge A3:C3"...).
    std::map<std::string, std::string> ReadBack(const UnicodeString& path) {
        std::map<std::string, std::string> facts;
        const std::string cmd = "/usr/bin/python3 " ARDV_SOURCE_DIR "/tests/components/cmpt/grids/read_xlsx.py '" +
                                Utf16ToUtf8(path) + "' 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), &pclose);
        char line[4096];
        while (p && std::fgets(line, sizeof line, p.get())) {
            std::istringstream in(line);
            std::string kind, key, rest;
            in >> kind >> key;
            std::getline(in, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            if (!rest.empty() && rest.back() == '\n') rest.pop_back();
            facts[kind + " " + key] = rest;
        }
        return facts;
    }
};

TEST_F(XlsExportTest, TheWorkbookReadsBackAsTheGridShowsIt) {
    if (!HaveXlsxReader()) GTEST_SKIP() << "python3-openpyxl is not installed";
    texts = {{{0, 1}, u"1\u00A0234,50"}, {{2, 1}, u"1,234"},    {{3, 1}, u"12"},         {{4, 1}, u"n/a"},
             {{0, 3}, u"Spanning"},      {{2, 3}, u"more"},     {{3, 3}, u"x"},          {{4, 3}, UnicodeString(40000, u'x')},
             {{0, 4}, u"\u0163<b>Bold</b>  text"}, {{2, 4}, u"link"}, {{3, 4}, u"big"}, {{4, 4}, u"bad"}};
    look = [](GridCellData& c) {
        if (c.row == 1 && c.colId != 3) c.setTextFlags(DT_RIGHT);
        if (c.row == 1 && c.colId == 4) c.textFlags = DT_RIGHT | DT_BOTTOM | DT_SINGLELINE;
        if (c.row == 3 && c.colId != 3) c.setStateFlags(gcsSpan);
        if (c.row != 4) return;
        if (c.colId == 0) c.setStateFlags(gcsBold);
        if (c.colId == 2) c.setStateFlags(gcsLink);
        if (c.colId == 3) {
            c.setStateFlags(gcsItalic | gcsStrikeOut);
            c.fontSize = 14;
            c.backColor = clBtnFace;
        }
        if (c.colId == 4) c.setStateFlags(gcsError);
    };
    grid->SetRow(4);  // the current row exports without the selection's colours
    grid->SetCol(1);
    ASSERT_TRUE(grid->ExportToXls(Path("grid.xlsx")));
    auto facts = ReadBack(Path("grid.xlsx"));
    ASSERT_FALSE(facts.empty());

    const std::string font = Utf16ToUtf8(grid->getVoFont(0)->font->GetName());
    const int size = grid->getVoFont(0)->font->GetSize();
    // Data cells without an editor have the read-only look (element 8).
    const std::string normal = "FF08F0F0|" + font + "," + std::to_string(size);
    const std::string thin = "thin,thin,thin,thin";
    struct Expect {
        const char* cell;
        std::string fact;
    };
    const Expect expected[] = {
        {"A1", "s C0|FFC0C0C0|" + font + "," + std::to_string(grid->getVoFont(1)->font->GetSize()) +
                   ",B---,FF101010|center,center,True|" + thin},
        {"B1", "s C2|FFC0C0C0|"},  // the hidden column id 1 is left out
        {"A2", "n 1234.5|" + normal + ",----,FF000800|right,top,True|" + thin},
        {"B2", "s 1,234|" + normal},
        {"C2", "s 12|" + normal + ",----,FF000800|left,top,True"},
        {"D2", "s n/a|" + normal + ",----,FF000800|right,None,False"},  // bottom is the sheet's default
        {"A3", "s Spanning|"},  // grid row 2 is hidden
        {"D3", "s xxx...(32767)|"},  // a cell holds at most 32,767 characters
        {"A4", "s Bold text|" + normal + ",B---,FF000800|"},
        {"B4", "s link|" + normal + ",--U-,FF0000FF|"},
        {"C4", "s big|" + Hex(clBtnFace) + "|" + font + ",14,-I-S,FF000800|"},
        {"D4", "s bad|" + normal + ",----," + Hex(grid->Colors->ErrorColor) + "|"},
    };
    for (const Expect& e : expected) {
        const std::string& got = facts["cell " + std::string(e.cell)];
        EXPECT_EQ(got.substr(0, e.fact.size()), e.fact) << e.cell << ": " << got;
    }
    EXPECT_EQ(facts.count("merge A3:C3"), 1u);
    EXPECT_EQ(facts.count("cell B3"), 0u);  // inside the merged area
    EXPECT_EQ(facts["col A"], "40");
    EXPECT_EQ(facts["col B"], "60");
    EXPECT_EQ(facts["col D"], "80");
    EXPECT_EQ(facts.count("col E"), 0u);
    EXPECT_EQ(facts["row 2"], "30");
    std::ostringstream points;
    points << grid->GetRowHeights(3) * 0.75;
    EXPECT_EQ(facts["row 3"], points.str());
}

TEST_F(XlsExportTest, AnApplicationsContentReplacesTheGrids) {
    if (!HaveXlsxReader()) GTEST_SKIP() << "python3-openpyxl is not installed";
    grid->OnExportXls = [](TObject*, lxw_workbook* xls) {
        lxw_worksheet* sheet = workbook_get_worksheet_by_name(xls, "Sheet1");
        worksheet_write_string(sheet, 4, 2, "own", nullptr);
        worksheet_write_number(sheet, 0, 0, 7, nullptr);  // written after a later row: no streaming
    };
    ASSERT_TRUE(grid->ExportToXls(Path("own.xlsx")));
    auto facts = ReadBack(Path("own.xlsx"));
    EXPECT_EQ(facts["cell C5"].substr(0, 6), "s own|");
    EXPECT_EQ(facts["cell A1"].substr(0, 4), "n 7|");
}

}  // namespace
