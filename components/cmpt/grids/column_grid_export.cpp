// VO_column_grid: export of what the grid shows to a workbook (XLSX) or a semicolon-separated
// UTF-8 text file (CSV), and the user-driven export through the shared save dialog.
#include <xlsxwriter.h>

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "components/cmpt/controls/messagedialog.h"
#include "components/cmpt/controls/vo_localization.h"
#include "components/cmpt/grids/export_file.h"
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

// CSV lines into an export file: UTF-8 after a byte-order mark (which spreadsheets need to read
// the file as UTF-8), a CR LF after every line, converted straight into one block that goes out
// whenever it is full. Throws when the file cannot be written completely.
class csv_writer {
public:
    explicit csv_writer(export_file& file) : file_(file), block_(size_t{1} << 18) { put(u"\uFEFF"); }
    void line(std::u16string_view text) {
        put(text);
        put(u"\r\n");
    }
    void finish() { flush(); }

private:
    void flush() {
        file_.write(block_.data(), used_);
        used_ = 0;
    }
    void put(std::u16string_view text) {
        const size_t room = text.size() * utf8_max_per_unit;
        if (block_.size() - used_ < room) {
            flush();
            if (block_.size() < room) block_.resize(room);
        }
        used_ = static_cast<size_t>(put_utf8(block_.data() + used_, text) - block_.data());
    }

    export_file& file_;
    std::vector<char> block_;
    size_t used_ = 0;
};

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

// Both formats are written through an export_file, which puts the content at the chosen path only
// when it is complete: whatever fails on the way (the grid's cell data, an application's content,
// the writer, the disk, what is at the path) shows the message and leaves what is there as it was.
bool VO_column_grid::ExportToXls(const UnicodeString& fileName) {
    checkAllRowsHeight();
    try {
        export_file file(Utf16ToUtf8(fileName));
        // The grid's own rows stream in order (constant memory); an application's content may write
        // cells in any order.
        lxw_workbook_options options{};
        options.constant_memory = OnExportXls ? LXW_FALSE : LXW_TRUE;
        lxw_workbook* xls = workbook_new_opt(file.temp_path().c_str(), &options);
        if (!xls) throw std::runtime_error("cannot start the workbook");
        try {
            lxw_worksheet* sheet = workbook_add_worksheet(xls, nullptr);
            if (OnExportXls)
                OnExportXls(this, xls);
            else
                GridToXlsExporter(this, xls, sheet).Export();
        } catch (...) {
            lxw_workbook_free(xls);
            throw;
        }
        if (!trySaveXls(xls, fileName)) return false;
        file.commit();
        return true;
    } catch (...) {
        show_cant_write_message();
        return false;
    }
}

bool VO_column_grid::trySaveXls(lxw_workbook* xls, const UnicodeString&) {
    if (workbook_close(xls) == LXW_NO_ERROR) return true;
    show_cant_write_message();
    return false;
}

bool VO_column_grid::ExportToCsv(const UnicodeString& fileName) {
    try {
        export_file file(Utf16ToUtf8(fileName));
        csv_writer out(file);
        if (OnExportCsv) {
            TStringList list;
            OnExportCsv(this, &list);
            for (int i = 0; i < list.Count(); ++i) out.line(list[i]);
        } else {
            // The grid's own lines go out as they are made, none of them kept.
            forEachCsvLine([&out](const UnicodeString& line) { out.line(line); });
        }
        out.finish();
        file.commit();
        return true;
    } catch (...) {
        show_cant_write_message();
        return false;
    }
}

void VO_column_grid::exportCsvContent(TStringList* list) {
    list->SetCapacity(list->Count() + GetRowCount());
    forEachCsvLine([list](const UnicodeString& line) { list->Add(line); });
}

void VO_column_grid::forEachCsvLine(const std::function<void(const UnicodeString& line)>& take) {
    UnicodeString line;  // keeps its capacity from row to row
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
        take(line);
    }
}
