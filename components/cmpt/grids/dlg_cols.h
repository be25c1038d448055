#pragma once
// Tdlg_cols: the column chooser of a column grid. A list of the grid's columns in display order,
// each with a state image (hidden or shown; greyed for a column the user cannot change) that a
// click toggles, buttons that move the selected column up or down and restore the defaults, and
// the check box that switches the shared free width on and off. Every change reaches the grid at
// once, so closing the dialog by any means keeps it. Built in code; the creator deletes it.
#include <memory>

#include "components/cmpt/controls/sizeform.h"

class TButton;
class TCheckBox;
class TImageList;
class TListItem;
class TListView;
class VO_Panel;
class VO_column_grid;
class VO_custom_button;

// The state images of the list: hidden, shown, and the same two for a column that cannot change.
enum dlg_cols_state { col_state_hidden = 0, col_state_shown = 1, col_state_fixed = 2 };

class Tdlg_cols : public TSizeForm {
public:
    explicit Tdlg_cols(VO_column_grid* grid);
    ~Tdlg_cols() override;

    VO_Panel* pnl_main;
    TListView* list;
    VO_Panel* pnl_check;
    TCheckBox* btn_dolicz;
    VO_Panel* pnl_top;
    VO_Panel* bar_left;
    VO_custom_button* btn_move_up;
    VO_custom_button* btn_move_down;
    VO_custom_button* btn_default;
    VO_Panel* VO_Panel1;
    VO_Panel* pnl_hline;
    VO_Panel* pnl_down;
    VO_Panel* pnl_down_buttons;
    TButton* btn_ok;
    std::unique_ptr<TImageList> images_checks;
    std::unique_ptr<TImageList> images_cols;
    VO_column_grid* grid;  // not owned

    void btn_move_upClick(TObject* Sender);
    void btn_move_downClick(TObject* Sender);
    void btn_default_click(TObject* Sender);
    void list_custom_draw_item(TListItem* Item, bool& DefaultDraw);
    void list_mouse_down(TMouseButton Button, int X, int Y);
    void list_mouse_up(TMouseButton Button, int X, int Y);

protected:
    void DoShow() override;

private:
    // Exchanges the selected item with the one at `other` (columns, state images and names).
    void move_selected_to(int other);
    TListItem* pressed_ = nullptr;  // pressed on its state image, until the release
};
