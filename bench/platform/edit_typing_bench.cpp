// Typing into a single-line edit and a memo that already hold a long text: one character typed at
// the end and taken back with Backspace, each key painted, with the real text engine. The short
// text is the floor; a key should cost the same whatever the length. Counts the units the engine
// shaped per round.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/graphics/text_engine.h"
#include "platform/automation/driver.h"
#include "platform/vcl/form.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/memo.h"

namespace {

UnicodeString Typed(long units) {
    const UnicodeString word = u"IfcWall ";
    UnicodeString s;
    while (static_cast<long>(s.size()) < units) s += word;
    s.resize(static_cast<size_t>(units));
    return s;
}

template <class Edit>
void TypeAtTheEnd(benchmark::State& state, TRect bounds) {
    TDriver driver;
    std::unique_ptr<TForm> form{new TForm(nullptr, 0)};
    form->SetBounds(100, 100, 420, 320);
    auto* edit = new Edit(form.get());
    edit->BoundsRect = bounds;
    edit->Parent = form.get();
    form->Show();
    driver.ProcessMessages();
    driver.Click(edit);
    edit->Text = Typed(state.range(0) - 1);
    edit->SelStart = state.range(0) - 1;
    driver.ProcessMessages();
    const std::uint64_t before = DefaultTextEngine()->ShapedUnits();
    for (auto _ : state) {
        driver.TypeText(u"x");
        driver.PressKey(VK_BACK);
    }
    state.counters["units/iter"] = benchmark::Counter(
        static_cast<double>(DefaultTextEngine()->ShapedUnits() - before), benchmark::Counter::kAvgIterations);
    form.reset();
    driver.ProcessMessages();
}

void BM_TypeIntoEdit(benchmark::State& state) { TypeAtTheEnd<TEdit>(state, TRect(10, 10, 250, 31)); }
BENCHMARK(BM_TypeIntoEdit)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_TypeIntoMemo(benchmark::State& state) { TypeAtTheEnd<TMemo>(state, TRect(10, 10, 250, 200)); }
BENCHMARK(BM_TypeIntoMemo)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
