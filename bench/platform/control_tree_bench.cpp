// A form with ten nested panels and a thousand child controls: layout, a full repaint and one
// routed click, each against the 16 ms of a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/graphics/text_engine.h"
#include "platform/automation/driver.h"
#include "platform/vcl/custom_control.h"
#include "platform/vcl/form.h"

namespace {

// A control that paints its whole area itself and so skips the background erase, as the
// library's controls do.
class Cell : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int clicks = 0;

protected:
    void WMEraseBkgnd(TMessage& m) override { m.Result = 1; }
    void Paint() override {
        Canvas->Brush->Color = clWindow;
        Canvas->FillRect(ClientRect());
        Canvas->Brush->Color = clBtnShadow;
        Canvas->FrameRect(ClientRect());
    }
    void Click() override { ++clicks; }
};

struct BigForm {
    std::unique_ptr<TForm> form{new TForm(nullptr, 0)};
    TWinControl* innermost = nullptr;
    Cell* target = nullptr;

    BigForm() {
        form->SetClientSize(1000, 700);
        TWinControl* parent = form.get();
        form->DisableAlign();
        // Ten nested panels, each aligned inside the previous one with a caption strip on top.
        for (int level = 0; level < 10; ++level) {
            auto* strip = new TCustomControl(form.get());
            strip->Height = 4;
            strip->Parent = parent;
            strip->Align = alTop;
            auto* panel = new TCustomControl(form.get());
            panel->Parent = parent;
            panel->Align = alClient;
            panel->BorderWidth = 1;
            parent = panel;
        }
        innermost = parent;
        // A thousand controls: half aligned in rows at the innermost level, half anchored.
        for (int i = 0; i < 1000; ++i) {
            auto* c = new Cell(form.get());
            c->SetBounds((i % 40) * 24, (i / 40) * 26, 22, 24);
            c->Parent = innermost;
            if (i % 2) c->Anchors = TAnchors{akLeft, akTop, akRight};
            if (i == 520) target = c;
        }
        form->EnableAlign();
        form->Show();
    }
};

void BM_Layout(benchmark::State& state) {
    TDriver driver;
    BigForm big;
    int w = 1000;
    for (auto _ : state) {
        w = w == 1000 ? 1004 : 1000;  // a real resize each round
        big.form->SetClientSize(w, 700);
    }
    driver.ProcessMessages();
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);

void BM_FullRepaint(benchmark::State& state) {
    SetDefaultTextEngine(std::make_shared<TFixedTextEngine>());
    TDriver driver;
    BigForm big;
    driver.ProcessMessages();
    for (auto _ : state) {
        big.form->Invalidate();
        big.form->Update();
    }
    SetDefaultTextEngine(nullptr);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

void BM_RoutedClick(benchmark::State& state) {
    TDriver driver;
    BigForm big;
    driver.ProcessMessages();
    for (auto _ : state) driver.Click(big.target);
    if (big.target->clicks != static_cast<int>(state.iterations())) state.SkipWithError("clicks were lost");
}
BENCHMARK(BM_RoutedClick)->Unit(benchmark::kMicrosecond);

}  // namespace
