#pragma once
// The tables a standard grid draws with (set explicitly: the library's default tables belong to a
// later grid), a fixed-metric text engine for exact layouts, and a shown form with one grid on the
// headless backend.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "components/cmpt/controls/vo_colors.h"
#include "components/cmpt/grids/vo_standard_grid.h"
#include "platform/automation/driver.h"
#include "platform/graphics/text_engine.h"
#include "platform/vcl/form.h"

// The fixed engine: 7 pixels a character, 13 a line.
constexpr int kCharWidth = 7;
constexpr int kLineHeight = 13;

// Twenty text elements and three fonts: 0 plain, 1 bold, 2 the sub-text's. The colours are plain
// RGB values, so that tests can compare them as drawn.
struct grid_tables {
    std::array<std::unique_ptr<TFont>, 3> fonts;
    std::array<VO_FONT, 3> fontTable;
    std::array<TEXT_ELEM, 20> elems;

    grid_tables() {
        for (size_t i = 0; i < fonts.size(); ++i) {
            fonts[i] = std::make_unique<TFont>();
            if (i == 1) fonts[i]->SetStyle(TFontStyles(fsBold));
            const TTextMetric m = DefaultTextEngine()->GetTextMetrics(fonts[i]->Data());
            fontTable[i] = VO_FONT{fonts[i].get(), m.tmHeight, m.tmAveCharWidth};
        }
        for (size_t i = 0; i < elems.size(); ++i)
            elems[i] = TEXT_ELEM{"", 0, 0, static_cast<TColor>(0x000100 * i), static_cast<TColor>(0xF0F000 + i)};
        elems[elem_header] = TEXT_ELEM{"header", 0, 1, 0x101010, 0xC0C0C0};
        elems[elem_sub_text] = TEXT_ELEM{"sub", 0, 2, 0x808080, 0xFFFFFF};
    }
};

// Installs the fixed engine and the tables as the defaults new grids start with.
class GridTablesScope {
public:
    GridTablesScope() {
        SetDefaultTextEngine(std::make_shared<TFixedTextEngine>(kCharWidth, kLineHeight, 10));
        tables = std::make_unique<grid_tables>();
        VO_standard_grid::DefaultFontTable = tables->fontTable.data();
        VO_standard_grid::DefaultTextElemTable = tables->elems.data();
    }
    ~GridTablesScope() {
        VO_standard_grid::DefaultFontTable = nullptr;
        VO_standard_grid::DefaultTextElemTable = nullptr;
        SetDefaultTextEngine(nullptr);
    }
    std::unique_ptr<grid_tables> tables;
};

// A grid that lets tests reach the framework's protected hooks.
class TTestGrid : public VO_standard_grid {
public:
    using VO_standard_grid::VO_standard_grid;
    using VO_standard_grid::CalcSizingState;
    using VO_standard_grid::Sizing;
    using VO_standard_grid::SizingZone;
};

class StandardGridTest : public ::testing::Test {
protected:
    GridTablesScope tablesScope;
    TDriver driver;
    std::unique_ptr<TForm> form;

    // A shown form with a grid of the given client size: ColCount x RowCount, one fixed row and
    // column, no scroll bars, 1-pixel lines, columns of 60 and rows of 20 pixels.
    TTestGrid* NewGrid(int cols, int rows, int clientWidth = 300, int clientHeight = 200) {
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(clientWidth + 40, clientHeight + 40);
        auto* g = new TTestGrid(form.get());
        g->SetName(u"grid");
        g->ScrollBars = ssNone;
        g->ShowBorder = false;
        g->ColCount = cols;
        g->RowCount = rows;
        g->DefaultColWidth = 60;
        g->DefaultRowHeight = 20;
        g->SetBounds(10, 10, clientWidth, clientHeight);
        g->Parent = form.get();
        form->Show();
        driver.ProcessMessages();
        return g;
    }

    // Point inside cell (col, row), a few pixels from its top-left corner.
    static TPoint In(const VO_standard_grid* g, int col, int row) {
        const TRect r = g->CellRect(col, row);
        return TPoint(r.Left + 4, r.Top + 4);
    }

    void TearDown() override {
        form.reset();
        driver.ProcessMessages();
    }
};
