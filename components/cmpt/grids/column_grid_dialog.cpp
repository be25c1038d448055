// The column grid's side of the column dialog: filling its list and what happens when it closes.
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "components/cmpt/controls/vo_colors.h"
#include "components/cmpt/controls/vo_localization.h"
#include "components/cmpt/controls/vo_panel.h"
#include "components/cmpt/grids/dlg_cols.h"
#include "components/cmpt/grids/vo_column_grid.h"
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/list_view.h"

// The dialog is filled from the grid's current state and shown modally. The column layout is
// written to the store before the alignment choice is applied, and the dialog is freed before
// OnColumnDialogClose runs, so the handler sees the grid already changed.
void VO_column_grid::executeColumnDialog() {
    auto dlg = std::make_unique<Tdlg_cols>(this);
    load_cols_to_list(dlg.get());
    dlg->SetColor(getColors()->GradientLo);
    for (int i = 0; i < dlg->ControlCount(); ++i) {
        TControl* c = dlg->Controls(i);
        // The check compares exact dynamic types, so only panels that are exactly VO_Panel get the
        // border colours; panels of derived classes keep theirs.
        if (typeid(*c) != typeid(VO_Panel)) continue;
        static_cast<VO_Panel*>(c)->set_colors(1, getColors()->BorderHi);
        static_cast<VO_Panel*>(c)->set_colors(0, getColors()->BorderLo);
    }
    dlg->ShowModal();
    WriteColumnsToConfig();
    // The checkbox counts only when it is enabled, which load_cols_to_list allows only when the
    // grid declares an alignment column. Switching it on also resets AlignColMinWidth to that
    // column's declared Width.
    if (dlg->btn_dolicz->GetEnabled()) {
        if (dlg->btn_dolicz->GetChecked()) {
            const int id = initData.AlignColId;
            setAlignColId(id);
            if (id >= 0 && id < Columns->Count()) AlignColMinWidth = Columns->Items(id)->Width;
        } else {
            setAlignColId(-1);
        }
    }
    dlg.reset();
    if (OnColumnDialogClose) OnColumnDialogClose(this);
}

// Items follow the current column positions. Columns that are not visible, and ids outside
// Columns, get no item. An item's state index adds col_state_fixed for column 0, the declared
// alignment column, disabled columns and Align columns.
void VO_column_grid::load_cols_to_list(Tdlg_cols* dlg) {
    TListItems* items = dlg->list->Items;
    items->Clear();
    for (int p = 0; p < GetColCount() && p < static_cast<int>(colIdAt.size()); ++p) {
        const int id = colIdAt[static_cast<size_t>(p)];
        if (id < 0 || id >= Columns->Count()) continue;
        const VO_column* c = Columns->Items(id);
        if (!c->getVisible()) continue;
        TListItem* item = items->Add();
        UnicodeString name = c->Caption;
        for (char16_t& ch : name)
            if (ch == u'\n') ch = u' ';
        if (p == 0 && name.empty()) name = localizedText(LT_GRID_SELECTION);
        item->Caption = name;
        // The item carries the column's position, not its id, stored as an integer cast to a
        // pointer; reading it back needs the reverse cast.
        item->Data = reinterpret_cast<void*>(static_cast<std::intptr_t>(p));
        const bool fixed = id == initData.AlignColId || id == 0 || c->Disabled || c->Align;
        item->SetStateIndex((getColHidden(id) ? col_state_hidden : col_state_shown) + (fixed ? col_state_fixed : 0));
    }
    const int alignId = initData.AlignColId;
    dlg->btn_dolicz->SetEnabled(alignId != -1);
    dlg->btn_dolicz->SetChecked(getAlignColId() != -1);
    // The caption names the alignment column only when its id lies inside Columns; otherwise the
    // generic text is used.
    if (alignId < 0 || alignId >= Columns->Count())
        dlg->btn_dolicz->SetText(localizedText(LT_GRID_CALC_COLUMNS));
    else
        dlg->btn_dolicz->SetText(UnicodeString(localizedText(LT_GRID_CALC_COLUMN)) + u" " + Columns->Items(alignId)->Caption);
}
