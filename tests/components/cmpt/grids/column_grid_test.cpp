#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "components/cmpt/controls/vo_combo.h"
#include "platform/vcl/std_accessible.h"
#include "tests/components/cmpt/grids/column_grid_fixture.h"

TEST_F(ColumnGridTest, IdsEqualPositionsUntilSetUpThenFollowTheMaps) {
    grid->setColCount(3);
    EXPECT_EQ(grid->get_col_id(7), 7);
    EXPECT_EQ(grid->get_col_id(-2), -2);
    Init();
    EXPECT_EQ(grid->get_col_id(7), -1);
    EXPECT_EQ(grid->get_col_nr(-1), -1);
    EXPECT_EQ(grid->get_col_id(-2), -2);
    // Empty ids become the decimal column ids; the header shows the captions.
    EXPECT_EQ(grid->Columns->Items(0)->Id, "0");
    EXPECT_EQ(grid->Columns->Items(4)->Id, "4");
    EXPECT_EQ(grid->GetCellText(2, 0), u"C2");
    EXPECT_EQ(grid->GetOptions(), TGridOptions() << goVertLine << goHorzLine << goColSizing << goEditing << goThumbTracking);
}

TEST_F(ColumnGridTest, MovesAndExchangesKeepTheMapsInverseAndFollowASimpleModel) {
    Init();
    grid->MoveColumn(1, 4);
    EXPECT_EQ(grid->colIdAt, (std::vector<int>{0, 2, 3, 4, 1}));
    EXPECT_EQ(grid->GetColWidths(4), 50);  // the moved column keeps its width
    grid->MoveColumn(4, 1);
    EXPECT_EQ(grid->colIdAt, (std::vector<int>{0, 1, 2, 3, 4}));

    // A model: the list of ids in display order, moved and swapped as the user does it.
    std::vector<int> model(5);
    std::iota(model.begin(), model.end(), 0);
    std::mt19937 rng(18);
    for (int step = 0; step < 200; ++step) {
        const int a = static_cast<int>(rng() % 5), b = static_cast<int>(rng() % 5);
        if (step % 3 == 0) {
            grid->ExchangeColumns(a, b, true);
            std::swap(model[static_cast<size_t>(a)], model[static_cast<size_t>(b)]);
        } else if (a != b) {
            grid->MoveColumn(a, b);
            const int id = model[static_cast<size_t>(a)];
            model.erase(model.begin() + a);
            model.insert(model.begin() + b, id);
        }
        if (step % 7 == 0) grid->setColHidden(model[static_cast<size_t>(b)], step % 2 == 0);
        ASSERT_EQ(grid->colIdAt, model) << "step " << step;
        for (int p = 0; p < 5; ++p) ASSERT_EQ(grid->get_col_nr(grid->get_col_id(p)), p);
    }
    // Every id keeps its width wherever it went (hidden ones come back with it).
    for (int id = 0; id < 5; ++id) grid->setColHidden(id, false);
    for (int id = 1; id < 5; ++id) EXPECT_EQ(grid->GetColWidths(grid->get_col_nr(id)), 40 + 10 * id) << id;
    grid->set_to_default();
    EXPECT_EQ(grid->colIdAt, (std::vector<int>{0, 1, 2, 3, 4}));
    for (int id = 0; id < 5; ++id) EXPECT_EQ(grid->GetColWidths(id), 40 + 10 * id);
}

TEST_F(ColumnGridTest, DefaultWidthsComeFromMasksAndCaptions) {
    // The fixed engine: 7 pixels a character; a text measures + 10 + the average character width.
    GRID_COLUMN table[3] = {{"a", u"Name", u"", 0, false}, {"b", u"Type", u"00000000", 0, false}, {"c", u"Size", u"0", 0, true}};
    rec.ColCount = 3;
    rec.ExtraWidth = true;
    grid->init_grid(&rec, table);
    const int name = 4 * 7 + 17;
    EXPECT_EQ(grid->Columns->Items(0)->Width, name + 16);        // the header button's room
    EXPECT_EQ(grid->Columns->Items(1)->Width, 8 * 7 + 17);       // the mask, without the extra 21
    EXPECT_EQ(grid->Columns->Items(2)->Width, name + 21);        // the caption with it
    EXPECT_TRUE(grid->getColHidden(2));
    EXPECT_EQ(grid->Columns->Items(0)->Id, "a");

    // Showing a hidden column brings its width back, also after other columns were resized.
    grid->setColWidths(1, 90);
    grid->setColHidden(2, false);
    EXPECT_EQ(grid->GetColWidths(2), name + 21);
    grid->setColHidden(1, true);
    grid->setColWidths(2, 33);
    grid->setColHidden(1, false);
    EXPECT_EQ(grid->GetColWidths(1), 90);
}

TEST_F(ColumnGridTest, LogicalFixedColumnsSwallowHiddenOnesAndArrowsSkipThem) {
    rec.FixedCols = 1;
    Init();
    grid->setColHidden(1, true);
    EXPECT_EQ(grid->GetFixedCols(), 2);
    EXPECT_EQ(grid->getFixedCols(), 1);
    grid->setColHidden(1, false);
    EXPECT_EQ(grid->GetFixedCols(), 1);

    grid->setColHidden(3, true);
    grid->SetFocus();
    grid->FocusCell(2, 1, true);
    WORD key = VK_RIGHT;
    grid->KeyDown(key, TShiftState());
    EXPECT_EQ(grid->GetCol(), 4);  // over the hidden column
    key = VK_RIGHT;
    grid->KeyDown(key, TShiftState());
    EXPECT_EQ(std::pair(grid->GetCol(), grid->GetRow()), std::pair(1, 2));  // first visible of the next row
    key = VK_LEFT;
    grid->KeyDown(key, TShiftState());
    EXPECT_EQ(std::pair(grid->GetCol(), grid->GetRow()), std::pair(4, 1));
    // On the last row the key goes on to the platform grid.
    grid->FocusCell(4, 3, true);
    key = VK_RIGHT;
    grid->handleArrowsChangeRow(key);
    EXPECT_EQ(key, VK_RIGHT);
    EXPECT_EQ(grid->GetCol(), 4);
    // A hidden row is stepped over.
    grid->setRowHidden(2, true);
    grid->FocusCell(2, 1, true);
    key = VK_DOWN;
    grid->KeyDown(key, TShiftState());
    EXPECT_EQ(grid->GetRow(), 3);
}

TEST_F(ColumnGridTest, AllAlignColumnsShareTheFreeWidth) {
    rec.AlignColId = -2;
    Init();
    grid->Columns->Items(2)->Align = true;
    grid->Columns->Items(4)->Align = true;
    const int fixedSum = 5 * grid->GetGridLineWidth() + 40 + 50 + 70;
    grid->SetBounds(10, 10, fixedSum + 101, 200);
    grid->recalcAlignColSize(-1);
    EXPECT_EQ(grid->GetColWidths(2), 50);
    EXPECT_EQ(grid->GetColWidths(4), 51);
    grid->AlignColMinWidth = 60;
    grid->recalcAlignColSize(-1);
    EXPECT_EQ(grid->GetColWidths(2), 60);
    EXPECT_EQ(grid->GetColWidths(4), 60);
}

TEST_F(ColumnGridTest, EditorsFollowTheirColumnIds) {
    auto* combo = new VO_combo(form.get());
    combo->SetParent(form.get());
    cols[2].Hidden = false;
    Init();
    grid->setColEditors(2, combo);
    grid->ExchangeColumns(1, 2, true);
    EXPECT_EQ(grid->getColEditors(2), combo);
    EXPECT_EQ(grid->VO_editors_grid::getColEditors(1), combo);
    grid->set_to_default();
    EXPECT_EQ(grid->VO_editors_grid::getColEditors(2), combo);
    EXPECT_EQ(grid->getColEditors(7), nullptr);
    // An editor that goes back to its place stays bound to the grid (its old slot lets go first).
    EXPECT_EQ(combo->grid_capability().get_grid(), grid);
    grid->ExchangeColumns(2, 3, true);
    grid->set_to_default();
    EXPECT_EQ(combo->grid_capability().get_grid(), grid);

    // OnGetEditor chooses per cell, by column id.
    auto* other = new VO_combo(form.get());
    other->SetParent(form.get());
    std::vector<int> asked;
    grid->OnGetEditor = [&](TObject*, int colId, int row, TWinControl*& e) {
        asked.push_back(colId);
        if (row == 2) e = other;
    };
    grid->MoveColumn(3, 0);
    asked.clear();
    EXPECT_EQ(grid->getEditorForCell(0, 2), other);
    EXPECT_EQ(grid->getEditorForCell(3, 1), combo);
    EXPECT_EQ(asked, (std::vector<int>{3, 2}));
}

TEST_F(ColumnGridTest, StaticsStartAsDocumentedAndTheGridAnswersForItsAccessibleObject) {
    EXPECT_TRUE(VO_column_grid::EnableExport);
    EXPECT_TRUE(VO_column_grid::EnableAccessibility);
    EXPECT_FALSE(VO_column_grid::EnableColumnLocalization);
    EXPECT_EQ(VO_column_grid::GridsConfig, nullptr);
    EXPECT_EQ(VO_column_grid::SaveDialog, nullptr);
    EXPECT_EQ(VO_column_grid::Images, nullptr);
    EXPECT_EQ(VO_column_grid::m_pin_icon, nullptr);
    std::snprintf(rec.Id, sizeof rec.Id, "grid.results");
    Init();
    grid->MoveColumn(3, 1);
    EXPECT_EQ(grid->Id, u"grid.results");
    EXPECT_EQ(grid->accessible_column_caption(1), u"C3");
    IAccessible* acc = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(grid->Handle(), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&acc)), S_OK);
    ASSERT_NE(grid->accessible(), nullptr);
    EXPECT_EQ(grid->accessible()->getChildCount(), 5 * 4);
    acc->Release();
}

// A grid whose columns have no captions paints its headers itself: the header row's text names
// the column when the focus enters it.
TEST_F(ColumnGridTest, AColumnWithoutACaptionIsNamedByItsHeaderCell) {
    for (GRID_COLUMN& c : cols) c.Caption = u"";
    Init();
    grid->OnCellData = [](TObject*, GridCellData& c) {
        c.text = c.row == 0 ? u"Head" + Utf8ToUtf16(std::to_string(c.col)) : u"v" + Utf8ToUtf16(std::to_string(c.col));
    };
    EXPECT_EQ(grid->accessible_column_caption(2), u"Head2");
    grid->Col = 2;
    IAccessible* acc = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(grid->Handle(), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&acc)), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(acc->get_accName(VariantI4(1000 + 2 + 1), &name), S_OK);
    EXPECT_EQ(UnicodeString(name), u"Kolumna:Head2:v2");
    SysFreeString(name);
    acc->Release();
}

TEST_F(ColumnGridTest, TheGetObjectAnswerFollowsEnableAccessibility) {
    Init();
    struct Case {
        bool enabled;
        LONG objectId;
        bool gridsObject;
    } cases[] = {{false, OBJID_CLIENT, false}, {true, OBJID_WINDOW, false}, {true, OBJID_CLIENT, true}};
    for (const Case& c : cases) {
        VO_column_grid::EnableAccessibility = c.enabled;
        IAccessible* acc = nullptr;
        const HRESULT hr =
            AccessibleObjectFromWindow(grid->Handle(), static_cast<DWORD>(c.objectId), IID_IAccessible, reinterpret_cast<void**>(&acc));
        const bool answered = hr == S_OK && acc && grid->accessible() && acc == static_cast<IAccessible*>(grid->accessible());
        EXPECT_EQ(answered, c.gridsObject) << c.enabled << " " << c.objectId;
        if (acc) acc->Release();
    }
    VO_column_grid::EnableAccessibility = true;
    // The grid answers other objects with nothing rather than the window's own answer.
    EXPECT_EQ(grid->Perform(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_WINDOW)), 0);
    IAccessible* first = nullptr;
    IAccessible* second = nullptr;
    AccessibleObjectFromWindow(grid->Handle(), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&first));
    AccessibleObjectFromWindow(grid->Handle(), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&second));
    EXPECT_EQ(first, second) << "one object for every request";
    first->Release();
    second->Release();
}
