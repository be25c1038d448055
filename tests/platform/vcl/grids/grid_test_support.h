#pragma once
// A form with one grid on the headless backend, and a grid that logs its hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/driver.h"
#include "platform/vcl/form.h"
#include "platform/vcl/grids/inplace_edit.h"
#include "platform/vcl/grids/string_grid.h"
#include "platform/vcl/screen.h"

using GridLog = std::vector<std::string>;

// A string grid that writes what its hooks see into a log.
class TLoggingGrid : public TStringGrid {
public:
    explicit TLoggingGrid(TComponent* owner) : TStringGrid(owner) {}
    GridLog* log = nullptr;
    bool logDraw = false;
    std::vector<std::pair<TGridCoord, TRect>> drawn;
    std::vector<TGridDrawState> drawnStates;

    using TCustomGrid::CalcSizingState;
    using TCustomGrid::Sizing;
    int sizingZone = 7;
    int SizingZone() const override { return sizingZone; }

    void DrawCell(int c, int r, const TRect& rect, TGridDrawState s) override {
        drawn.push_back({TGridCoord{c, r}, rect});
        drawnStates.push_back(s);
        TStringGrid::DrawCell(c, r, rect, s);
    }
    bool SelectCell(int c, int r) override {
        Add("select " + std::to_string(c) + "," + std::to_string(r));
        return TStringGrid::SelectCell(c, r);
    }

protected:
    void Add(const std::string& s) {
        if (log) log->push_back(s);
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        Add(b == mbRight ? "before down R" : "before down");
        TStringGrid::MouseDown(b, s, x, y);
    }
    void SizeChanged(int oc, int orow) override {
        Add("size " + std::to_string(oc) + "," + std::to_string(orow));
        TStringGrid::SizeChanged(oc, orow);
    }
    void TopLeftChanged() override {
        Add("topleft " + std::to_string(GetLeftCol()) + "," + std::to_string(GetTopRow()));
        TStringGrid::TopLeftChanged();
    }
    void ColWidthsChanged() override {
        Add(std::string("colwidths") + (GetGridState() == gsColSizing ? " sizing" : ""));
        TStringGrid::ColWidthsChanged();
    }
};

// A grid's scroll bar in its client coordinates (where the driver's points are), right of or
// below the client area.
inline TRect ClientBarRect(const TCustomGrid* g, int bar) {
    TRect r = g->ScrollBarRect(bar);
    const TRect ins = g->NonClientInsets();
    r.Offset(-ins.Left, -ins.Top);
    return r;
}

class GridTest : public ::testing::Test {
protected:
    TDriver driver;
    std::unique_ptr<TForm> form;
    GridLog log;

    // A shown form with a grid of the given client size (no border, no scroll bars unless asked).
    template <class G = TLoggingGrid>
    G* NewGrid(int clientWidth, int clientHeight, TScrollStyle bars = ssNone) {
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(clientWidth + 40, clientHeight + 40);
        auto* g = new G(form.get());
        g->SetName(u"grid");
        g->BorderStyle = bsNone;
        g->ScrollBars = bars;
        g->SetBounds(10, 10, clientWidth, clientHeight);
        g->Parent = form.get();
        form->Show();
        driver.ProcessMessages();
        return g;
    }

    void TearDown() override {
        form.reset();
        driver.ProcessMessages();
    }
};
