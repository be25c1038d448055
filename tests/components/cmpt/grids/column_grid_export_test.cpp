// The grid's export through the save dialog and to CSV: the bytes of a CSV file (quotes, formula
// guard, UTF-8, both decimal marks, spans, hidden rows and columns), hostile texts read back from
// both formats as a spreadsheet reads them, the message when a file cannot be written or its
// content fails half-way (and nothing half-written left behind), the format chosen by the typed
// extension before the file type, the open box and the default program (a launcher of the test:
// nothing is really opened).
#include <xlsxwriter.h>

#include <stdexcept>

#include "components/cmpt/controls/vo_localization.h"
#include "components/cmpt/grids/vo_save_dialog.h"
#include "platform/win/shell_open.h"
#include "tests/components/cmpt/grids/export_grid_fixture.h"

namespace {

class CsvExportTest : public ExportGridTest {
protected:
    void SetUp() override {
        ExportGridTest::SetUp();
        texts = {{{0, 1}, u"never"}, {{2, 1}, u"say \"hi\""}, {{3, 1}, u"Łódź €"}, {{4, 1}, u"=SUM(A1:A3)"},
                 {{2, 3}, u"-3"},    {{3, 3}, u"1.234,50"},   {{4, 3}, u"1,234.50"},
                 {{2, 4}, u"@x"},    {{3, 4}, u"spans"},      {{4, 4}, u"\u0163<b>Bold</b>"}};
        look = [](GridCellData& c) {
            if (c.row == 4 && c.colId == 3) c.setStateFlags(gcsSpan);
        };
    }
};

TEST_F(CsvExportTest, WritesQuotedUtf8FieldsLineByLine) {
    ASSERT_TRUE(grid->ExportToCsv(Path("grid.csv")));
    EXPECT_EQ(ReadBytes(Path("grid.csv")),
              "\xEF\xBB\xBF"
              "\"C2\";\"C3\";\"C4\";\r\n"
              "\"say \"\"hi\"\"\";\"\xC5\x81\xC3\xB3\x64\xC5\xBA \xE2\x82\xAC\";\"'=SUM(A1:A3)\";\r\n"
              "\r\n"
              "\"-3\";\"1.234,50\";\"1,234.50\";\r\n"
              "\"'@x\";\"\";\"Bold\";\r\n");
}

TEST_F(CsvExportTest, AnApplicationsLinesReplaceTheGrids) {
    grid->OnExportCsv = [](TObject*, TStringList* list) { list->Add(u"own"); };
    ASSERT_TRUE(grid->ExportToCsv(Path("own.csv")));
    EXPECT_EQ(ReadBytes(Path("own.csv")), "\xEF\xBB\xBFown\r\n");

    // The grid's own lines, taken into the application's list, come out as the default export's.
    grid->OnExportCsv = nullptr;
    ASSERT_TRUE(grid->ExportToCsv(Path("grid.csv")));
    grid->OnExportCsv = [this](TObject*, TStringList* list) {
        list->Add(u"own");
        grid->exportCsvContent(list);
    };
    ASSERT_TRUE(grid->ExportToCsv(Path("both.csv")));
    EXPECT_EQ(ReadBytes(Path("both.csv")), "\xEF\xBB\xBFown\r\n" + ReadBytes(Path("grid.csv")).substr(3));
}

TEST_F(CsvExportTest, AFileThatCannotBeWrittenShowsTheMessage) {
    for (const char* name : {"no/such/folder/grid.csv", "no/such/folder/grid.xlsx"}) {
        UnicodeString caption;
        ExpectMessage(caption);
        const UnicodeString path = Path(name);
        EXPECT_FALSE(name[std::string(name).size() - 1] == 'v' ? grid->ExportToCsv(path) : grid->ExportToXls(path));
        EXPECT_EQ(caption, localizedText(LT_WARNING_ERROR)) << name;
    }
}

TEST_F(CsvExportTest, HostileTextsReadBackAsWritten) {
    if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
    const bool xlsx = HaveXlsxReader();  // the workbook's half needs openpyxl too
    // 40,000 units with a pair at units 32,767-32,768 (from 1): a cell takes the 32,766 before it.
    UnicodeString longText = UnicodeString(32766, u'a') + u"\U0001F600";
    longText += UnicodeString(40000 - longText.size(), u'z');
    const UnicodeString nul(u"before\0after", 12);
    const UnicodeString shownNul = u"before\u2400after";
    struct Case {
        int col, row;
        UnicodeString text;
        const char *cell, *field;  // in the workbook and in the CSV file
        UnicodeString inCell, inField;
    };
    const Case cases[] = {
        {2, 1, nul, "B2", "R2C1", shownNul, shownNul},
        {3, 1, u"_x0041_ stays literal", "C2", "R2C2", u"_x0041_ stays literal", u"_x0041_ stays literal"},
        {4, 1, longText, "D2", "R2C3", longText.substr(0, 32766), longText},
        {2, 3, u"\t=1+1", "B3", "R4C1", u"\t=1+1", u"'\t=1+1"},
        {3, 3, u"\r=1+1", "C3", "R4C2", u"\r=1+1", u"'\r=1+1"},
        {4, 3, u"\uFFFE and \uFFFF", "D3", "R4C3", u"\uFFFE and \uFFFF", u"\uFFFE and \uFFFF"},
        {2, 4, u"_xFFFF_ is not \uFFFF; _x005f_", "B4", "R5C1", u"_xFFFF_ is not \uFFFF; _x005f_",
         u"_xFFFF_ is not \uFFFF; _x005f_"},
    };
    texts.clear();
    look = nullptr;
    for (const Case& c : cases) texts[{c.col, c.row}] = c.text;
    ASSERT_TRUE(grid->ExportToCsv(Path("hostile.csv")));
    const auto fields = ReadTexts(Path("hostile.csv"));
    if (xlsx) {
        ASSERT_TRUE(grid->ExportToXls(Path("hostile.xlsx")));
    }
    const auto cells = xlsx ? ReadTexts(Path("hostile.xlsx")) : decltype(fields){};
    for (const Case& c : cases) {
        auto at = fields.find(c.field);
        EXPECT_EQ(at == fields.end() ? "none" : at->second, Json(c.inField)) << c.field;
        if (!xlsx) continue;
        at = cells.find(c.cell);
        EXPECT_EQ(at == cells.end() ? "none" : at->second, Json(c.inCell)) << c.cell;
    }
    EXPECT_EQ(fields.count("error") + cells.count("error"), 0u);
}

// Whatever fails while a file is filled, the user sees the message, the call answers false and the
// folder holds what it held before: no file, or the earlier one with its bytes, and no leftover.
TEST_F(CsvExportTest, AFillThatFailsLeavesTheFolderAsItWas) {
    struct Case {
        const char* name;
        bool application;  // the application's content fails, else the grid's cell data
        bool earlier;      // a file is at the path already
    };
    const Case cases[] = {{"cells.xlsx", false, false}, {"cells.csv", false, true}, {"own.xlsx", true, true},
                          {"own.csv", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const UnicodeString path = Path(c.name);
        if (c.earlier) std::ofstream(Utf16ToUtf8(path), std::ios::binary) << "earlier";
        const bool xlsx = std::string(c.name).ends_with(".xlsx");
        bool fail = !c.application;  // once: the message's window paints the grid too
        look = [&fail](GridCellData& d) {
            if (fail && d.row == 4) {
                fail = false;
                throw std::runtime_error("cell data failed");
            }
        };
        if (c.application) {
            grid->OnExportXls = [](TObject*, lxw_workbook* xls) {
                worksheet_write_string(workbook_get_worksheet_by_name(xls, "Sheet1"), 0, 0, "part", nullptr);
                throw std::runtime_error("content failed");
            };
            grid->OnExportCsv = [](TObject*, TStringList* list) {
                list->Add(u"part");
                throw std::runtime_error("content failed");
            };
        }
        UnicodeString caption;
        ExpectMessage(caption);
        EXPECT_FALSE(xlsx ? grid->ExportToXls(path) : grid->ExportToCsv(path));
        EXPECT_EQ(caption, localizedText(LT_WARNING_ERROR));
        EXPECT_EQ(Files(), c.earlier ? std::set<std::string>{c.name} : std::set<std::string>{});
        if (c.earlier) {
            EXPECT_EQ(ReadBytes(path), "earlier");
        }

        // Once the fill goes through, the new file takes the place of the earlier one.
        look = nullptr;
        grid->OnExportXls = nullptr;
        grid->OnExportCsv = nullptr;
        ASSERT_TRUE(xlsx ? grid->ExportToXls(path) : grid->ExportToCsv(path));
        EXPECT_EQ(Files(), std::set<std::string>{c.name});
        EXPECT_EQ(ReadBytes(path).substr(0, 3), xlsx ? "PK\x03" : "\xEF\xBB\xBF");
    }
}

class SaveDialogExportTest : public CsvExportTest {
protected:
    std::unique_ptr<VO_save_dialog> dialog = std::make_unique<VO_save_dialog>(nullptr);
    std::vector<std::vector<std::string>> opened;

    void SetUp() override {
        CsvExportTest::SetUp();
        VO_column_grid::SaveDialog = dialog.get();
        SetProgramLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return false;  // as if no program could start: nothing is shown
        });
    }
    void TearDown() override {
        SetProgramLauncher(nullptr);
        VO_column_grid::SaveDialog = nullptr;
        ClearFileDialogAnswers();
        CsvExportTest::TearDown();
    }
    // Answers the dialog with a name in the test's folder, a file type and the open box.
    void Answer(const char* name, int filterIndex, bool open, UnicodeString* proposed = nullptr) {
        QueueFileDialogAnswer([=, this](TOpenDialog* d) {
            if (proposed) *proposed = d->FileName + u"|" + d->CheckBoxCaption + (d->CheckBoxChecked ? u"|on" : u"|off");
            d->FileName = Path(name);
            d->FilterIndex = filterIndex;
            d->CheckBoxChecked = open;
            return true;
        });
    }
};

TEST_F(SaveDialogExportTest, TheTypedExtensionChoosesTheFormatAndTheFileIsOpened) {
    grid->DocumentName = u"Plan";
    grid->Id = u"vo_grid";
    UnicodeString proposed;
    Answer("typed.csv", 1, true, &proposed);
    grid->ExportGridToFile();
    EXPECT_EQ(proposed, UnicodeString(u"Plan - vo_grid|") + localizedText(LT_OPEN_OPEN_IN_DEFAULT_APP) + u"|on");
    EXPECT_EQ(ReadBytes(Path("typed.csv")).substr(0, 8), "\xEF\xBB\xBF\"C2\";");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", Utf16ToUtf8(Path("typed.csv"))}));

    Answer("typed.xlsx", 2, true);
    grid->ExportGridToFile();
    EXPECT_EQ(ReadBytes(Path("typed.xlsx")).substr(0, 2), "PK");

    Answer("by_type", 2, false);  // no extension: the file type adds .csv; the box is unchecked
    grid->ExportGridToFile();
    EXPECT_EQ(ReadBytes(Path("by_type.csv")).substr(0, 8), "\xEF\xBB\xBF\"C2\";");
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_FALSE(dialog->open_in_default_program);

    Answer("later.xlsx", 1, false, &proposed);  // the box now starts unchecked
    grid->ExportGridToFile();
    EXPECT_EQ(proposed, u"Plan - vo_grid|Otwórz w domyślnym programie|off");
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(SaveDialogExportTest, TheMenusItemExportsAndAPlainDialogOpensNothing) {
    Answer("from_menu.csv", 2, true);
    VO_column_grid::export_grid_to_file(grid);  // what the header menu's export item runs
    EXPECT_EQ(ReadBytes(Path("from_menu.csv")).substr(0, 8), "\xEF\xBB\xBF\"C2\";");
    EXPECT_EQ(opened.size(), 1u);
    TSaveDialog plain(nullptr);
    VO_column_grid::SaveDialog = &plain;
    Answer("plain.csv", 2, true);
    grid->ExportGridToFile();
    EXPECT_TRUE(std::filesystem::exists(dir / "plain.csv"));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SaveDialogExportTest, CancelOrNoDialogWritesNothing) {
    QueueFileDialogAnswer([](TOpenDialog*) { return false; });
    grid->ExportGridToFile();
    VO_column_grid::SaveDialog = nullptr;
    Answer("never.csv", 2, true);
    grid->ExportGridToFile();
    EXPECT_TRUE(HasFileDialogAnswer());
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    EXPECT_TRUE(opened.empty());
}

TEST_F(SaveDialogExportTest, TheTitleAndTheDocumentNameFromAFileName) {
    EXPECT_EQ(grid->getGridTitle(), u"");
    grid->Id = u"vo_grid";
    EXPECT_EQ(grid->getGridTitle(), u"vo_grid");
    grid->SetDocumentNameFromFileName(u"/home/u/plans/Plan.v2.ifc");
    EXPECT_EQ(grid->exportDir, u"/home/u/plans");
    EXPECT_EQ(grid->getGridTitle(), u"Plan.v2 - vo_grid");
    grid->Id = u"";
    EXPECT_EQ(grid->getGridTitle(), u"Plan.v2");
}

}  // namespace
