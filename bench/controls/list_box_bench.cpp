// The library's list box with virtual data: a full repaint, a page scroll with repaint, and the
// End and PageDown keys pressed through the driver (with the repaint), at 1,000,000 rows against
// 100 rows (the floor: the same visible rows, a short list), to show that the cost follows the
// rows in view and not the rows in the list.
#include <benchmark/benchmark.h>

#include <memory>

#include "components/cmpt/controls/vo_list_box.h"
#include "platform/automation/driver.h"
#include "platform/graphics/text_engine.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/form.h"
#include "platform/win/virtual_keys.h"

namespace {

struct VirtualList {
    TDriver driver;
    std::unique_ptr<TForm> form{new TForm(nullptr, 0)};
    VO_list_box* list = nullptr;
    long long asked = 0;

    explicit VirtualList(int rows) {
        form->SetClientSize(400, 400);
        list = new VO_list_box(form.get());
        list->SetBounds(0, 0, 400, 400);
        list->Parent = form.get();
        list->set_col_count(2);
        list->set_col_widths(1, 100);
        list->OnGetData = [this](TWinControl*, int index, int col, UnicodeString& data, TColor*) {
            ++asked;
            data = col ? IntToStr(index) : u"Wiersz " + IntToStr(index);
        };
        list->Virtual = true;
        list->set_count(rows);
        form->Show();
        driver.ProcessMessages();
    }
};

void BM_VirtualListPaint(benchmark::State& state) {
    SetDefaultTextEngine(std::make_shared<TFixedTextEngine>());
    VirtualList v(static_cast<int>(state.range(0)));
    v.list->TopIndex = static_cast<int>(state.range(0)) / 2;
    v.driver.ProcessMessages();
    v.asked = 0;
    for (auto _ : state) {
        v.list->Invalidate();
        v.list->Update();
    }
    state.counters["texts/paint"] = static_cast<double>(v.asked) / static_cast<double>(state.iterations());
    SetDefaultTextEngine(nullptr);
}
BENCHMARK(BM_VirtualListPaint)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_VirtualListPageScroll(benchmark::State& state) {
    SetDefaultTextEngine(std::make_shared<TFixedTextEngine>());
    const int rows = static_cast<int>(state.range(0));
    VirtualList v(rows);
    const int page = v.list->VisibleCount();
    int top = 0;
    for (auto _ : state) {
        top = top + page < rows - page ? top + page : 0;
        v.list->TopIndex = top;
        v.list->Update();
    }
    SetDefaultTextEngine(nullptr);
}
BENCHMARK(BM_VirtualListPageScroll)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A key pressed through the driver, with the repaint: End from the first row (put back, untimed,
// before each press), PageDown on from where the last one left (back to the first row at the end).
template <WORD Key>
void BM_VirtualListKey(benchmark::State& state) {
    SetDefaultTextEngine(std::make_shared<TFixedTextEngine>());
    const int rows = static_cast<int>(state.range(0));
    VirtualList v(rows);
    v.list->SetFocus();
    v.list->ItemIndex = 0;
    for (auto _ : state) {
        if (Key == VK_END || v.list->ItemIndex == rows - 1) {
            state.PauseTiming();
            v.list->ItemIndex = 0;
            v.list->Update();
            state.ResumeTiming();
        }
        v.driver.PressKey(Key);
        v.list->Update();
    }
    SetDefaultTextEngine(nullptr);
}
BENCHMARK_TEMPLATE(BM_VirtualListKey, VK_END)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_VirtualListKey, VK_NEXT)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
