// Exporting a column grid of 8 columns (texts and right-aligned numbers) to XLSX at 10,000 and
// 100,000 rows and to CSV at 10,000, 100,000 and 1,000,000 rows, each beside its floor in the same
// run: the workbook writer filling the same cells directly in constant-memory mode, and the same
// CSV text written with stdio. The XLSX export should stay within 1.5x of its floor and the CSV
// export within 2x at every size. peak_MB is the growth of the process's peak resident memory
// during the run (neither export's should grow with the rows: compare the sizes; run the XLSX
// cases first, as registered).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "components/cmpt/grids/vo_common_grid.h"
#include "platform/automation/driver.h"
#include "platform/vcl/form.h"

namespace {

constexpr int kCols = 8;

constexpr int kDistinctRows = 1000;

// The texts of the cells, made once, so that neither side pays for making them: row r shows
// pattern r % 1000. Even columns hold a name, odd ones a number with a group space and a
// decimal comma (its value is in `values`).
struct CellTexts {
    std::vector<std::string> utf8;
    std::vector<UnicodeString> utf16;
    std::vector<double> values;
    CellTexts() {
        for (int r = 0; r < kDistinctRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                const int v = r * 13 + c;
                std::string t = c % 2 == 0 ? "Basic wall " + std::to_string(r * 7 + c)
                                           : std::to_string(v / 1000 + 1) + " " + std::to_string(100 + v % 900) + "," +
                                                 std::to_string(10 + v % 90);
                values.push_back((v / 1000 + 1) * 1000 + 100 + v % 900 + (10 + v % 90) / 100.0);
                utf16.push_back(Utf8ToUtf16(t));
                utf8.push_back(std::move(t));
            }
    }
    size_t at(int col, int row) const { return static_cast<size_t>((row % kDistinctRows) * kCols + col); }
};
const CellTexts& texts() {
    static const CellTexts t;
    return t;
}

struct ExportFrame {
    TDriver driver;
    std::unique_ptr<TForm> form;
    VO_common_grid* grid = nullptr;

    explicit ExportFrame(int rows) {
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(800, 400);
        grid = new VO_common_grid(form.get());
        grid->SetBounds(0, 0, 800, 400);
        grid->Parent = form.get();
        GRID_COLUMN cols[kCols];
        for (int i = 0; i < kCols; ++i) cols[i] = {"", u"Column", u"", 90, false};
        INIT_GRID rec;
        rec.ColCount = kCols;
        rec.RowCount = rows + 1;
        rec.FixedRows = 1;
        grid->init_grid(&rec, cols);
        grid->AutoRowHeight = false;
        grid->OnCellData = [](TObject*, GridCellData& c) {
            if (c.row == 0) return;
            c.text = texts().utf16[texts().at(c.colId, c.row)];
            if (c.colId % 2) c.setTextFlags(DT_RIGHT);
        };
        form->Show();
        driver.ProcessMessages();
    }
};

std::string bench_file(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

long peak_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void report(benchmark::State& state, long before) {
    state.counters["peak_MB"] = static_cast<double>(peak_kb() - before) / 1024.0;
}

// The grid's own export of state.range(0) rows into a file of the format.
void run_export(benchmark::State& state, bool xlsx) {
    ExportFrame f(static_cast<int>(state.range(0)));
    const UnicodeString file = Utf8ToUtf16(bench_file(xlsx ? "bench_export.xlsx" : "bench_export.csv"));
    const long before = peak_kb();
    for (auto _ : state) xlsx ? f.grid->ExportToXls(file) : f.grid->ExportToCsv(file);
    report(state, before);
    std::filesystem::remove(Utf16ToUtf8(file));
}

void BM_ExportXlsx(benchmark::State& state) { run_export(state, true); }
void BM_ExportCsv(benchmark::State& state) { run_export(state, false); }

void BM_FloorXlsx(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string file = bench_file("bench_floor.xlsx");
    const long before = peak_kb();
    for (auto _ : state) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook* wb = workbook_new_opt(file.c_str(), &options);
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        lxw_format* text = workbook_add_format(wb);
        format_set_border(text, LXW_BORDER_THIN);
        lxw_format* number = workbook_add_format(wb);
        format_set_border(number, LXW_BORDER_THIN);
        format_set_align(number, LXW_ALIGN_RIGHT);
        for (int r = 0; r <= rows; ++r) {
            worksheet_set_row(ws, static_cast<lxw_row_t>(r), 13.5, nullptr);
            for (int c = 0; c < kCols; ++c) {
                const auto col = static_cast<lxw_col_t>(c);
                if (r == 0)
                    worksheet_write_string(ws, 0, col, "Column", text);
                else if (c % 2)
                    worksheet_write_number(ws, static_cast<lxw_row_t>(r), col, texts().values[texts().at(c, r)], number);
                else
                    worksheet_write_string(ws, static_cast<lxw_row_t>(r), col, texts().utf8[texts().at(c, r)].c_str(), text);
            }
        }
        workbook_close(wb);
    }
    report(state, before);
    std::filesystem::remove(file);
}

void BM_FloorCsv(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string file = bench_file("bench_floor.csv");
    texts();  // made before the clock runs, as for the export
    for (auto _ : state) {
        FILE* out = std::fopen(file.c_str(), "wb");
        for (int r = 0; r <= rows; ++r) {
            for (int c = 1; c < kCols; ++c) std::fprintf(out, "\"%s\";", r == 0 ? "Column" : texts().utf8[texts().at(c, r)].c_str());
            std::fputs("\r\n", out);
        }
        std::fclose(out);
    }
    std::filesystem::remove(file);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

void CsvSizes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_FloorXlsx)->Apply(Sizes);
BENCHMARK(BM_ExportXlsx)->Apply(Sizes);
BENCHMARK(BM_FloorCsv)->Apply(CsvSizes);
BENCHMARK(BM_ExportCsv)->Apply(CsvSizes);

}  // namespace
