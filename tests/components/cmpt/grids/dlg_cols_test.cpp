// The column dialog, opened from the header menu and answered as a person does: clicks on the
// state images, the move and defaults buttons, the free-width box, then Close.
#include <cstdio>
#include <functional>
#include <vector>

#include "components/cmpt/controls/vo_custom_button.h"
#include "components/cmpt/controls/vo_localization.h"
#include "components/cmpt/controls/vo_panel.h"
#include "components/cmpt/grids/dlg_cols.h"
#include "components/cmpt/grids/grid_layout_store.h"
#include "tests/components/cmpt/controls/overwrite_mode_probe.h"
#include "platform/automation/menu_choice.h"
#include "platform/vcl/stdctrls/button.h"
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/list_view.h"
#include "tests/components/cmpt/grids/column_grid_fixture.h"

namespace {

// Each helper works through driver, so the dialog's own mouse and button handlers run as they
// would for a person; results are read back from the list view items and from grid.
class ColumnDialogTest : public ColumnGridTest {
protected:
    // Opens the dialog through the header menu; act runs while it is shown, then Close is pressed.
    void WithDialog(const std::function<void(Tdlg_cols*)>& act) {
        // The modal answer and the popup answer are queued before the click that sets them off:
        // the popup answer picks the menu item, which opens the dialog that the earlier queued
        // answer then handles.
        AnswerDialog(act);
        driver.AnswerNextPopup([&](TPopupMenu*) { ClickMenuItem(driver, grid->menuItems[menu_choose_columns]); });
        driver.Click(grid, TPoint(5, 5));
    }
    void AnswerDialog(const std::function<void(Tdlg_cols*)>& act) {
        // act is copied into the answer because the dialog may open after AnswerDialog has
        // returned, as in the empty-list test, where the argument's temporary is gone by the time
        // executeColumnDialog runs.
        driver.AnswerNextModal([act, this](TCustomForm* f) {
            auto* dlg = static_cast<Tdlg_cols*>(f);
            act(dlg);
            // btn_ok is the button the dialog closes with, so the driver call that opened the
            // dialog can return.
            driver.Click(dlg->btn_ok);
        });
    }
    // A click on the state image of list item i.
    void ClickState(Tdlg_cols* dlg, int i) {
        // x = 8 lands on the state image at the item's left edge and y is the item's vertical
        // middle: for a rect with Top 40 and Height 17 the click goes to (8, 48).
        const TRect r = dlg->list->Items->Item(i)->DisplayRect();
        driver.Click(dlg->list, TPoint(8, r.Top + r.Height() / 2));
    }
    static std::vector<int> States(Tdlg_cols* dlg) {
        std::vector<int> s;
        // Going by the expectations below, 0 marks a hidden column, 1 a shown one and 3 a grey one
        // that cannot be changed.
        for (int i = 0; i < dlg->list->Items->Count(); ++i) s.push_back(dlg->list->Items->Item(i)->GetStateIndex());
        return s;
    }
    static std::vector<std::u16string> Names(Tdlg_cols* dlg) {
        std::vector<std::u16string> s;
        for (int i = 0; i < dlg->list->Items->Count(); ++i) s.push_back(dlg->list->Items->Item(i)->Caption);
        return s;
    }
    void TearDown() override {
        // One test points GridsConfig at a store that lives on its stack, so it is cleared here
        // before later tests could reach it.
        VO_column_grid::GridsConfig = nullptr;
        ColumnGridTest::TearDown();
    }
};

TEST_F(ColumnDialogTest, TheListShowsTheColumnsInDisplayOrderWithTheirStates) {
    cols[0].Caption = u"";
    cols[1].Caption = u"Two\nlines";
    cols[2].Hidden = true;
    rec.AlignColId = 4;
    Init();
    grid->Columns->Items(3)->Disabled = true;
    grid->Columns->Items(1)->setVisible(true);
    grid->MoveColumn(1, 2);  // display order 0 2 1 3 4
    WithDialog([&](Tdlg_cols* dlg) {
        // Items follow display order, so C2 comes before column 1. Item 0's empty caption is
        // replaced by the localized selection text, and the line break in column 1's caption shows
        // as a space.
        EXPECT_EQ(Names(dlg), (std::vector<std::u16string>{localizedText(LT_GRID_SELECTION), u"C2", u"Two lines", u"C3", u"C4"}));
        // Id 0, the align column and the disabled column are grey and cannot change.
        EXPECT_EQ(States(dlg), (std::vector<int>{3, 0, 1, 3, 3}));
        EXPECT_EQ(dlg->list->GetItemIndex(), 1) << "the second item is selected on show";
        EXPECT_TRUE(dlg->btn_dolicz->GetEnabled());
        EXPECT_EQ(dlg->btn_dolicz->GetText(), UnicodeString(localizedText(LT_GRID_CALC_COLUMN)) + u" C4");
        EXPECT_EQ(dlg->GetText(), localizedText(LT_GRID_CHOOSE_COLUMNS));
    });
    // A column left out of the dialog, and an empty caption away from position 0.
    cols[0].Caption = u"C0";
    cols[2].Caption = u"";
    rec.AlignColId = -1;
    Init();
    grid->Columns->Items(4)->setVisible(false);
    WithDialog([&](Tdlg_cols* dlg) {
        // After the new Init the display order is 0 1 2 3 4 again and column 4 is left out. Column
        // 2's empty caption stays empty, since only item 0 gets the substitute text.
        EXPECT_EQ(Names(dlg), (std::vector<std::u16string>{u"C0", u"Two lines", u"", u"C3"}));
        EXPECT_FALSE(dlg->btn_dolicz->GetEnabled()) << "no align column in the set-up";
        EXPECT_EQ(dlg->btn_dolicz->GetText(), localizedText(LT_GRID_CALC_COLUMNS));
    });
}

TEST_F(ColumnDialogTest, StateImagesHideAndShowColumnsAtOnceButGreyOnesStay) {
    Init();
    int closed = 0;
    grid->OnColumnDialogClose = [&](TObject*) { ++closed; };
    WithDialog([&](Tdlg_cols* dlg) {
        ClickState(dlg, 2);
        EXPECT_TRUE(grid->getColHidden(2)) << "applied while the dialog is open";
        EXPECT_EQ(States(dlg)[2], 0);
        ClickState(dlg, 0);
        EXPECT_FALSE(grid->getColHidden(0));
        EXPECT_EQ(States(dlg)[0], 3);
        // A press on one item released on another changes nothing.
        const TRect r1 = dlg->list->Items->Item(1)->DisplayRect();
        const TRect r3 = dlg->list->Items->Item(3)->DisplayRect();
        driver.MouseDown(dlg->list, mbLeft, TPoint(8, r1.Top + 3));
        driver.MouseUp(dlg->list, mbLeft, TPoint(8, r3.Top + 3));
        EXPECT_FALSE(grid->getColHidden(1));
        EXPECT_FALSE(grid->getColHidden(3));
        // Two more clicks on item 2 show it and hide it again, so it ends hidden, as checked after
        // the dialog closes.
        ClickState(dlg, 2);
        ClickState(dlg, 2);
    });
    EXPECT_TRUE(grid->getColHidden(2));
    // get_col_nr turns the column id into its display position; a hidden column reads width -1
    // there.
    EXPECT_EQ(grid->GetColWidths(grid->get_col_nr(2)), -1);
    // OnColumnDialogClose fires once for the one dialog that was shown.
    EXPECT_EQ(closed, 1);
    WithDialog([&](Tdlg_cols* dlg) { ClickState(dlg, 2); });
    EXPECT_EQ(grid->GetColWidths(grid->get_col_nr(2)), 60) << "its width comes back";
}

TEST_F(ColumnDialogTest, MovesExchangeColumnsAndTheFirstItemStaysFirst) {
    // A case is the selected item, whether Down or Up is pressed, the expected colIdAt afterwards
    // and the selection afterwards. For {3, up}, items 3 and 2 swap, colIdAt becomes 0 1 3 2 4 and
    // the selection follows to 2. Item 1 cannot go up and item 0 cannot go down, because item 0
    // stays first; the last item cannot go down; with -1 nothing is selected.
    struct Case {
        int selected;
        bool down;
        std::vector<int> order;
        int selectedAfter;
    } cases[] = {
        {3, false, {0, 1, 3, 2, 4}, 2}, {2, true, {0, 1, 3, 2, 4}, 3}, {1, false, {0, 1, 2, 3, 4}, 1},
        {0, true, {0, 1, 2, 3, 4}, 0},  {4, true, {0, 1, 2, 3, 4}, 4}, {-1, true, {0, 1, 2, 3, 4}, -1},
    };
    for (const Case& c : cases) {
        // Init starts each case from the default order.
        Init();
        WithDialog([&](Tdlg_cols* dlg) {
            dlg->list->SetItemIndex(c.selected);
            driver.Click(c.down ? dlg->btn_move_down : dlg->btn_move_up);
            EXPECT_EQ(dlg->list->GetItemIndex(), c.selectedAfter) << c.selected << c.down;
            // The list follows the grid: names in the new display order.
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(dlg->list->Items->Item(i)->Caption, grid->Columns->Items(grid->get_col_id(i))->Caption);
        });
        EXPECT_EQ(grid->colIdAt, c.order) << c.selected << c.down;
    }
    // Widths travel with their columns.
    EXPECT_EQ(grid->GetColWidths(grid->get_col_nr(2)), 60);
}

TEST_F(ColumnDialogTest, DefaultsRestoreTheSetUpAndTheList) {
    cols[4].Hidden = true;
    Init();
    grid->MoveColumn(1, 3);
    grid->setColHidden(4, false);
    grid->setColHidden(2, true);
    WithDialog([&](Tdlg_cols* dlg) {
        // btn_default goes back to the set-up in cols: order 0 to 4, column 4 hidden as
        // cols[4].Hidden says and column 2 shown again, with the list rebuilt to match.
        driver.Click(dlg->btn_default);
        EXPECT_EQ(grid->colIdAt, (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(States(dlg), (std::vector<int>{3, 1, 1, 1, 0}));
        EXPECT_EQ(Names(dlg)[1], u"C1");
    });
    EXPECT_TRUE(grid->getColHidden(4));
    EXPECT_FALSE(grid->getColHidden(2));
}

TEST_F(ColumnDialogTest, TheFreeWidthBoxSwitchesTheAlignColumnWhenTheDialogCloses) {
    rec.AlignColId = 3;
    Init();
    ASSERT_EQ(grid->getAlignColId(), 3);
    WithDialog([&](Tdlg_cols* dlg) {
        EXPECT_TRUE(dlg->btn_dolicz->GetChecked());
        driver.Click(dlg->btn_dolicz);
        EXPECT_EQ(grid->getAlignColId(), 3) << "only on closing";
    });
    EXPECT_EQ(grid->getAlignColId(), -1);
    // Checking the box again brings back column 3, the align column in rec, together with its
    // minimum width of 70.
    WithDialog([&](Tdlg_cols* dlg) {
        EXPECT_FALSE(dlg->btn_dolicz->GetChecked());
        driver.Click(dlg->btn_dolicz);
    });
    EXPECT_EQ(grid->getAlignColId(), 3);
    EXPECT_EQ(grid->AlignColMinWidth, 70);
    EXPECT_GT(grid->GetColWidths(3), 70) << "it takes the free width again";
}

TEST_F(ColumnDialogTest, AnEmptyListShowsAndTheLayoutIsStoredOnClose) {
    config::MemoryGrids store;
    VO_column_grid::GridsConfig = &store;
    // rec.Id is the key the layout is stored under; snprintf copies it into the fixed array and
    // cuts it to fit.
    std::snprintf(rec.Id, sizeof rec.Id, "%s", "cols");
    Init();
    for (int id = 0; id < 5; ++id) grid->Columns->Items(id)->setVisible(false);
    // The first column is hidden too, and the button with it: the dialog is opened directly.
    AnswerDialog([&](Tdlg_cols* dlg) {
        EXPECT_EQ(dlg->list->Items->Count(), 0);
        EXPECT_EQ(dlg->list->GetItemIndex(), -1);
        // With no items and no selection, both move buttons must do nothing.
        driver.Click(dlg->btn_move_down);
        driver.Click(dlg->btn_move_up);
        // Even when empty, the dialog keeps room for the list above the two panels.
        EXPECT_GT(dlg->GetClientHeight(), dlg->pnl_down->GetHeight() + dlg->pnl_check->GetHeight());
    });
    grid->executeColumnDialog();
    ASSERT_NE(store.find(u"cols"), nullptr);
    const config::Grid& g = *store.find(u"cols");
    ASSERT_EQ(g.columns.size(), 5u);
    for (const config::GridColumn& c : g.columns) EXPECT_TRUE(c.hidden) << c.id;
}

TEST_F(ColumnDialogTest, TheDialogsHeightFitsItsItems) {
    Init();
    WithDialog([&](Tdlg_cols* dlg) {
        TListView* list = dlg->list;
        // The height is the list header, six row heights, pnl_down, pnl_main's border on both
        // sides and pnl_check; a change in the item count or in any panel changes it.
        const int expected = list->HeaderHeight() + list->RowHeight() * 6 + dlg->pnl_down->GetHeight() +
                             2 * dlg->pnl_main->GetBorderWidth() + dlg->pnl_check->GetHeight();
        EXPECT_EQ(dlg->GetClientHeight(), expected);
        EXPECT_EQ(list->GetColor(), clWhite);
    });
}

// The chooser is made by plain construction: its class-name label and the insert mode come all
// the same.
TEST_F(ColumnDialogTest, TheChooserShowsItsClassNameAndItsEditsFollowTheInsertMode) {
    Init();
    overwrite_mode_probe probe;
    // showClassName is static, so it is set back to false at the end for the tests that follow.
    TSizeForm::showClassName = true;
    int edits = 0, inserting = -1;
    WithDialog([&](Tdlg_cols* dlg) {
        const VO_Panel* label = dlg->class_name_label();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), u"Tdlg_cols");
        const int h = dlg->GetClientHeight();
        // The label takes the bottom-left corner of the client area, 72 by 20 pixels: with a
        // client height of 300 its rect is (0, 280, 72, 300).
        EXPECT_EQ(label->GetBoundsRect(), TRect(0, h - 20, 72, h));
        // The probe's results leave the lambda through edits and inserting because the lambda runs
        // inside the modal answer; -1 would show it never ran.
        inserting = overwrite_mode_probe::edits_in_insert_mode(dlg, edits);
    });
    TSizeForm::showClassName = false;
    EXPECT_EQ(edits, 3);
    EXPECT_EQ(inserting, 0);
}

}  // namespace
