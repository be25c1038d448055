#pragma once
// A shown form with a column grid set up from a table of five columns (ids 0..4, captions
// "C0".."C4", widths 40 + 10 * id, one fixed row), on the fixed-metric text engine.
#include <memory>

#include "components/cmpt/grids/vo_column_grid.h"
#include "tests/components/cmpt/grids/grid_fixture.h"

class TTestColumnGrid : public VO_column_grid {
public:
    using VO_column_grid::VO_column_grid;
    using VO_column_grid::KeyDown;
};

class ColumnGridTest : public StandardGridTest {
protected:
    TTestColumnGrid* grid = nullptr;
    GRID_COLUMN cols[5] = {{"", u"C0", u"", 40, false},
                           {"", u"C1", u"", 50, false},
                           {"", u"C2", u"", 60, false},
                           {"", u"C3", u"", 70, false},
                           {"", u"C4", u"", 80, false}};
    INIT_GRID rec;

    void SetUp() override {
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(500, 260);
        grid = new TTestColumnGrid(form.get());
        grid->SetName(u"grid");
        grid->ScrollBars = ssNone;
        grid->ShowBorder = false;
        grid->SetBounds(10, 10, 460, 200);
        grid->Parent = form.get();
        rec.ColCount = 5;
        rec.RowCount = 4;
        rec.FixedRows = 1;
        form->Show();
        driver.ProcessMessages();
    }

    void Init() {
        grid->init_grid(&rec, cols);
        driver.ProcessMessages();
    }
};
