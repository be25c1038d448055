// VO_column_grid: export of what the grid shows to a workbook (XLSX) or a semicolon-separated
// UTF-8 text file (CSV), and the user-driven export through the shared save dialog.
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "components/cmpt/controls/messagedialog.h"
#include "components/cmpt/controls/vo_localization.h"
#include "components/cmpt/grids/export_text.h"
#include "components/cmpt/grids/grid_xls_exporter.h"
#include "components/cmpt/grids/vo_column_grid.h"
#include "components/cmpt/grids/vo_save_dialog.h"
#include "platform/rtl/string_list.h"
#include "platform/rtl/sysutils.h"
#include "platform/win/shell_open.h"

namespace {

void show_cant_write_message() {
    showMessageDialog(localizedText(LT_GRID_CANT_WRITE_FILE), localizedText(LT_WARNING_ERROR), 0x2010, nullptr,
                      nullptr, nullptr);
}

// The lines, each in UTF-8 and ended by CR LF, after a byte-order mark (which spreadsheets need
// to read the file as UTF-8), converted straight into one block that goes out whenever it is full.
// Throws when the file cannot be written completely.
void write_csv_lines(const TStringList& list, const UnicodeString& fileName) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(Utf16ToUtf8(fileName).c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot create the file");
    std::setvbuf(file.get(), nullptr, _IONBF, 0);  // the block is the buffer
    std::vector<char> block(size_t{1} << 18);
    size_t used = 0;
    auto flush = [&] {
        if (std::fwrite(block.data(), 1, used, file.get()) != used) throw std::runtime_error("cannot write the file");
        used = 0;
    };
    auto put = [&](std::u16string_view text) {
        const size_t room = text.size() * utf8_max_per_unit;
        if (block.size() - used < room) {
            flush();
            if (block.size() < room) block.resize(room);
        }
        used = static_cast<size_t>(put_utf8(block.data() + used, text) - block.data());
    };
    put(u"\uFEFF");
    for (int i = 0; i < list.Count(); ++i) {
        put(list[i]);
        put(u"\r\n");
    }
    flush();
    if (std::fclose(file.release()) != 0) throw std::runtime_error("cannot write the file");
}

bool has_extension(const UnicodeString& fileName, const char* ext) {
    return LowerCase(Utf8ToUtf16(std::filesystem::path(Utf16ToUtf8(fileName)).extension().string())) ==
           Utf8ToUtf16(ext);
}

}  // namespace

UnicodeString VO_column_grid::getGridTitle() const {
    if (!DocumentName.empty() && !Id.empty()) return DocumentName + u" - " + Id;
    return DocumentName.empty() ? Id : DocumentName;
}

void VO_column_grid::SetDocumentNameFromFileName(UnicodeString fileName) {
    const std::filesystem::path path(Utf16ToUtf8(fileName));
    exportDir = Utf8ToUtf16(path.parent_path().string());
    DocumentName = Utf8ToUtf16(path.stem().string());
}

void VO_column_grid::ExportGridToFile() {
    if (!SaveDialog) return;
    SaveDialog->Filter = u"Arkusz kalkulacyjny Excel|*.xlsx|Pliki CSV|*.csv";
    SaveDialog->DefaultExt = u"xlsx";
    SaveDialog->FilterIndex = 1;  // the first filter (the platform counts from 1)
    SaveDialog->FileName = getGridTitle();
    SaveDialog->InitialDir = exportDir;
    if (!SaveDialog->Execute()) return;
    const UnicodeString fileName = SaveDialog->FileName;
    // A typed extension decides the format; without one of the two, the chosen file type does.
    const bool csv = has_extension(fileName, ".csv") || (!has_extension(fileName, ".xlsx") && SaveDialog->FilterIndex == 2);
    const bool written = csv ? ExportToCsv(fileName) : ExportToXls(fileName);
    auto* own = dynamic_cast<VO_save_dialog*>(SaveDialog);
    if (written && own && own->open_in_default_program)
        ShellExecuteW(nullptr, u"open", fileName.c_str(), nullptr, nullptr, SW_HIDE);
}

bool VO_column_grid::ExportToXls(const UnicodeString& fileName) {
    checkAllRowsHeight();
    // The grid's own rows stream in order (constant memory); an application's content may write
    // cells in any order.
    lxw_workbook_options options{};
    options.constant_memory = OnExportXls ? LXW_FALSE : LXW_TRUE;
    const std::string name = Utf16ToUtf8(fileName);
    lxw_workbook* xls = workbook_new_opt(name.c_str(), &options);
    if (!xls) {
        show_cant_write_message();
        return false;
    }
    try {
        lxw_worksheet* sheet = workbook_add_worksheet(xls, nullptr);
        if (OnExportXls)
            OnExportXls(this, xls);
        else
            GridToXlsExporter(this, xls, sheet).Export();
    } catch (...) {
        // The workbook is written as far as it came.
    }
    return trySaveXls(xls, fileName);
}

bool VO_column_grid::trySaveXls(lxw_workbook* xls, const UnicodeString&) {
    if (workbook_close(xls) == LXW_NO_ERROR) return true;
    show_cant_write_message();
    return false;
}

bool VO_column_grid::ExportToCsv(const UnicodeString& fileName) {
    TStringList list;
    try {
        if (OnExportCsv)
            OnExportCsv(this, &list);
        else
            exportCsvContent(&list);
        write_csv_lines(list, fileName);
        return true;
    } catch (...) {
        show_cant_write_message();
        return false;
    }
}

void VO_column_grid::exportCsvContent(TStringList* list) {
    UnicodeString line;  // keeps its capacity from row to row
    list->SetCapacity(list->Count() + GetRowCount());
    for (int row = 0; row < GetRowCount(); ++row) {
        line.clear();
        const int height = GetRowHeights(row);
        for (int col = 1; col < GetColCount() && height != -1; ++col) {
            if (!initCellDrawing(col, row, TRect(0, 0, GetColWidths(col), height), getGridDrawState(col, row))) continue;
            invokeCellDataEvent();
            // The cell's text itself goes into the line: no copy of it on the way.
            const UnicodeString& text = cellData.text;
            if (cellData.hasStateFlags(gcsSpan))
                append_csv_field(line, UnicodeString());
            else if (is_markup_text(text))
                append_csv_field(line, export_plain_text(text));
            else
                append_csv_field(line, text);
        }
        list->Add(line);
    }
}
