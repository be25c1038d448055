// The grid's accessible object on a grid of 100,000 rows and 10 columns: the child count, the name
// of a cell and the focus child (each should cost the same at any size: compare the 1,000-row
// figures), and enumerating every child in chunks of 256 ids against the floor of a loop that only
// makes the same ids; the enumeration should stay within a small factor of that floor.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "components/cmpt/grids/grid_accessible.h"

namespace {

class BenchGrid : public accessible_grid {
public:
    explicit BenchGrid(int rows) : rows_(rows) {}
    HWND accessible_window() override { return nullptr; }
    UnicodeString accessible_id() override { return u"bench"; }
    int accessible_col_count() override { return 10; }
    int accessible_row_count() override { return rows_; }
    bool accessible_row_select() override { return false; }
    UnicodeString accessible_cell_text(int, int) override { return u"Ściana zewnętrzna"; }
    UnicodeString accessible_column_caption(int) override { return u"Nazwa"; }
    int accessible_col() override { return 3; }
    int accessible_row() override { return rows_ / 2; }
    bool accessible_focused() override { return true; }

private:
    int rows_;
};

void BM_ChildCount(benchmark::State& state) {
    BenchGrid grid(static_cast<int>(state.range(0)));
    auto* acc = new VO::GridAccessible(&grid);
    LONG count = 0;
    for (auto _ : state) {
        acc->get_accChildCount(&count);
        benchmark::DoNotOptimize(count);
    }
    acc->Release();
}
BENCHMARK(BM_ChildCount)->Arg(1000)->Arg(100000);

void BM_NameOfACell(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    BenchGrid grid(rows);
    auto* acc = new VO::GridAccessible(&grid);
    const VARIANT child = VariantI4((rows - 1) * 1000 + 8);
    for (auto _ : state) {
        BSTR name = nullptr;
        acc->get_accName(child, &name);
        benchmark::DoNotOptimize(name);
        SysFreeString(name);
    }
    acc->Release();
}
BENCHMARK(BM_NameOfACell)->Arg(1000)->Arg(100000);

void BM_FocusChild(benchmark::State& state) {
    BenchGrid grid(static_cast<int>(state.range(0)));
    auto* acc = new VO::GridAccessible(&grid);
    VARIANT v;
    for (auto _ : state) {
        acc->get_accSelection(&v);
        benchmark::DoNotOptimize(v.lVal);
    }
    acc->Release();
}
BENCHMARK(BM_FocusChild)->Arg(1000)->Arg(100000);

void BM_EnumerateAllChildren(benchmark::State& state) {
    BenchGrid grid(100000);
    auto* acc = new VO::GridAccessible(&grid);
    IEnumVARIANT* e = acc;
    std::vector<VARIANT> chunk(256);
    long long total = 0;
    for (auto _ : state) {
        e->Reset();
        ULONG fetched = 0;
        do {
            e->Next(static_cast<ULONG>(chunk.size()), chunk.data(), &fetched);
            total += fetched;
        } while (fetched == chunk.size());
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(total);
    acc->Release();
}
BENCHMARK(BM_EnumerateAllChildren)->Unit(benchmark::kMillisecond);

// The floor: the same ids made in a plain loop, into the same chunk.
void BM_EnumerateFloor(benchmark::State& state) {
    std::vector<VARIANT> chunk(256);
    long long total = 0;
    for (auto _ : state) {
        size_t k = 0;
        for (int row = 0; row < 100000; ++row)
            for (int col = 0; col < 10; ++col) {
                chunk[k] = VariantI4(row * 1000 + col + 1);
                if (++k == chunk.size()) k = 0;
                ++total;
            }
        benchmark::DoNotOptimize(chunk.data());
    }
    state.SetItemsProcessed(total);
}
BENCHMARK(BM_EnumerateFloor)->Unit(benchmark::kMillisecond);

}  // namespace
