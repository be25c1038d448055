// The library's list box with virtual data: a full repaint and a page scroll with repaint, at
// 1,000,000 rows against 100 rows (the floor: the same visible rows, a short list), to show that
// the cost follows the rows in view and not the rows in the list.
#include <benchmark/benchmark.h>

#include <memory>

#include "components/cmpt/controls/vo_list_box.h"
#include "platform/automation/driver.h"
#include "platform/graphics/text_engine.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/form.h"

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

}  // namespace
