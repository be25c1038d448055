#pragma once
// The column grid of the export tests: five columns (ids 0..4, widths 40 + 10 * id) with id 1
// hidden, a header row and four data rows with row 2 hidden and row 1 40 pixels high; the cell
// texts come from a table by (column id, row), and `look` may change any record after that. Files
// go to a temporary folder of the test, removed at its end; ReadTexts reads an exported file back
// as a spreadsheet would (Debian's python3, with openpyxl for a workbook).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "tests/components/cmpt/grids/column_grid_fixture.h"

class ExportGridTest : public ColumnGridTest {
protected:
    std::map<std::pair<int, int>, UnicodeString> texts;
    std::function<void(GridCellData&)> look;
    std::filesystem::path dir;
    std::filesystem::path made;  // the test's folder, removed at its end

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
        dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
              (std::string("grid_export_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        made = dir;
    }
    void TearDown() override {
        ColumnGridTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(made, ec);
    }

    UnicodeString Path(const char* name) const { return Utf8ToUtf16((dir / name).string()); }

    static std::string ReadBytes(const UnicodeString& path) {
        std::ifstream in(Utf16ToUtf8(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The names of the files in the test's folder.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    }

    static bool HaveXlsxReader() {
        return std::filesystem::exists("/usr/bin/python3") &&
               std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0;
    }

    // The texts of an exported file by place (A1 in a workbook, R1C1 in CSV) as read_texts.py
    // prints them: JSON, as Json writes a text.
    static std::map<std::string, std::string> ReadTexts(const UnicodeString& path) {
        std::map<std::string, std::string> texts;
        const std::string cmd = "/usr/bin/python3 " ARDV_SOURCE_DIR "/tests/components/cmpt/grids/read_texts.py '" +
                                Utf16ToUtf8(path) + "' 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), &pclose);
        std::string out;
        char chunk[4096];
        for (size_t n; p && (n = std::fread(chunk, 1, sizeof chunk, p.get())) > 0;) out.append(chunk, n);
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            const size_t space = line.find(' ');
            texts[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
        }
        return texts;
    }

    // A text as JSON with only printable ASCII (every other UTF-16 unit as \uxxxx).
    static std::string Json(const UnicodeString& text) {
        std::string out = "\"";
        for (char16_t c : text) {
            const char* shortForm = c == u'"' ? "\\\"" : c == u'\\' ? "\\\\" : c == u'\n' ? "\\n" : c == u'\r' ? "\\r"
                                   : c == u'\t' ? "\\t" : c == u'\b' ? "\\b" : c == u'\f' ? "\\f" : nullptr;
            if (shortForm) {
                out += shortForm;
            } else if (c < 0x20 || c > 0x7E) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
        return out + "\"";
    }

    // Answers the next modal form (the error message) with Enter and keeps its caption.
    void ExpectMessage(UnicodeString& caption) {
        driver.AnswerNextModal([&](TCustomForm* f) {
            caption = f->GetText();
            driver.PressKey(VK_RETURN);
        });
    }
};
