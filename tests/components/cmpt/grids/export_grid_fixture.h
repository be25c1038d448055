#pragma once
// The column grid of the export tests: five columns (ids 0..4, widths 40 + 10 * id) with id 1
// hidden, a header row and four data rows with row 2 hidden and row 1 40 pixels high; the cell
// texts come from a table by (column id, row), and `look` may change any record after that. Files
// go to a temporary folder of the test.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "tests/components/cmpt/grids/column_grid_fixture.h"

class ExportGridTest : public ColumnGridTest {
protected:
    std::map<std::pair<int, int>, UnicodeString> texts;
    std::function<void(GridCellData&)> look;
    std::filesystem::path dir;

    void SetUp() override {
        ColumnGridTest::SetUp();
        rec.RowCount = 5;
        Init();
        grid->AutoRowHeight = false;
        grid->setColHidden(1, true);
        grid->setRowHidden(2, true);
        grid->SetRowHeights(1, 40);
        grid->OnCellData = [this](TObject*, GridCellData& c) {
            if (c.row > 0) {
                auto it = texts.find({c.colId, c.row});
                if (it != texts.end()) c.text = it->second;
            }
            if (look) look(c);
        };
        grid->UpdateView();
        const char* base = std::getenv("ARDV_TEST_TMP");
        dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "grid_export" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }

    UnicodeString Path(const char* name) const { return Utf8ToUtf16((dir / name).string()); }

    static std::string ReadBytes(const UnicodeString& path) {
        std::ifstream in(Utf16ToUtf8(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Answers the next modal form (the error message) with Enter and keeps its caption.
    void ExpectMessage(UnicodeString& caption) {
        driver.AnswerNextModal([&](TCustomForm* f) {
            caption = f->GetText();
            driver.PressKey(VK_RETURN);
        });
    }
};
