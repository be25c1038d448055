#pragma once
// A shown form with an editors grid of 4 x 4 cells (one fixed row and column, columns of 60 and
// rows of 20 pixels): combo editors in columns 1 and 3, column 2 read-only. The cells show a
// table of texts, and an editor's text goes back into the table when the editor is left.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/cmpt/controls/vo_combo.h"
#include "components/cmpt/grids/vo_editors_grid.h"
#include "tests/components/cmpt/grids/grid_fixture.h"

// An editors grid that notes every cell its SelectCell is asked about.
class TTestEditorsGrid : public VO_editors_grid {
public:
    using VO_editors_grid::VO_editors_grid;
    std::vector<std::pair<int, int>> asked;
    bool SelectCell(int ACol, int ARow) override {
        asked.emplace_back(ACol, ARow);
        return VO_editors_grid::SelectCell(ACol, ARow);
    }
};

class EditorsGridTest : public StandardGridTest {
protected:
    TTestEditorsGrid* grid = nullptr;
    VO_combo* combo1 = nullptr;
    VO_combo* combo3 = nullptr;
    std::vector<std::vector<UnicodeString>> data = std::vector<std::vector<UnicodeString>>(4, std::vector<UnicodeString>(4));

    void SetUp() override {
        form = std::make_unique<TForm>(nullptr, 0);
        form->Name = u"frm_edit";
        form->SetClientSize(360, 260);
        grid = new TTestEditorsGrid(form.get());
        grid->Name = u"grid";
        grid->ScrollBars = ssNone;
        grid->ColCount = 4;
        grid->RowCount = 4;
        grid->DefaultColWidth = 60;
        grid->DefaultRowHeight = 20;
        grid->Options = grid->Options << goEditing;
        grid->SetBounds(20, 20, 300, 200);
        grid->Parent = form.get();
        for (int r = 1; r < 4; ++r)
            for (int c = 1; c < 4; ++c) data[r][c] = Utf8ToUtf16(std::string(1, static_cast<char>('a' + c - 1)) + std::to_string(r));
        grid->OnCellData = [this](TObject*, GridCellData& cell) {
            if (cell.row > 0 && cell.col > 0) cell.text = data[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)];
        };
        combo1 = new_combo(u"cmb_first", 1);
        combo3 = new_combo(u"cmb_third", 3);
        form->Show();
        grid->UpdateView();
        grid->SetFocus();
        driver.ProcessMessages();
    }

    VO_combo* new_combo(const char16_t* name, int col) {
        auto* c = new VO_combo(form.get());
        c->Name = name;
        c->Parent = form.get();
        for (const char16_t* s : {u"one", u"two", u"three"}) c->Items->Add(s);
        c->AutoComplete = false;
        // The application keeps what was typed when the editor is left.
        c->OnExit = [this, c](TObject*) { data[static_cast<size_t>(grid->GetRow())][static_cast<size_t>(grid->GetCol())] = c->Text.Get(); };
        grid->setColEditors(col, c);
        return c;
    }

    std::pair<int, int> cell() const { return {grid->GetCol(), grid->GetRow()}; }
    void go_to(int col, int row) {
        grid->FocusCell(col, row, true);
        grid->asked.clear();
    }
};
