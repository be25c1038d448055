/*
 * Builds the column chooser in code and wires its list and buttons straight to the grid. Each list
 * item's Data holds a grid column position, and its state index holds hidden, shown or fixed. A
 * left press and release on the same item's state icon toggles it and sets the column's hidden
 * flag. The move buttons exchange grid columns and swap the items' states and captions. The
 * defaults button resets the grid and reloads the list through it.
 */
#include "components/cmpt/grids/dlg_cols.h"

#include <cstdint>

#include "components/cmpt/controls/vo_custom_button.h"
#include "components/cmpt/controls/vo_localization.h"
#include "components/cmpt/controls/vo_panel.h"
#include "components/cmpt/grids/dlg_cols_images.h"
#include "components/cmpt/grids/vo_column_grid.h"
#include "platform/graphics/image_list.h"
#include "platform/vcl/stdctrls/button.h"
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/list_view.h"
#include "platform/vcl/window_functions.h"

namespace {
// The form owns each control and destroys it with the others. Alignment is set only when it is not
// alNone.
template <class T>
T* add_control(Tdlg_cols* form, TWinControl* parent, const char16_t* name, TRect bounds, TAlign align = alNone) {
    auto* c = new T(form);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBoundsRect(bounds);
    if (align != alNone) c->SetAlign(align);
    return c;
}

VO_Panel* add_panel(Tdlg_cols* form, TWinControl* parent, const char16_t* name, TRect bounds, TAlign align, int border,
                    TBevelCut bevel = bvNone) {
    auto* p = add_control<VO_Panel>(form, parent, name, bounds, align);
    p->SetBevelOuter(bevel);
    p->SetBorderWidth(border);
    return p;
}

// Data carries a plain integer, the column position, read back through std::intptr_t.
int position_of(const TListItem* item) { return static_cast<int>(reinterpret_cast<std::intptr_t>(item->Data)); }
}  // namespace

// The design of the dialog, built in code (client 352 x 332).
Tdlg_cols::Tdlg_cols(VO_column_grid* g) : TSizeForm(nullptr, 0), grid(g) {
    SetName(u"dlg_cols");
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetClientSize(352, 332);
    minClientWidth = 240;
    minClientHeight = 212;
    SetPosition(poMainFormCenter);
    Font->SetName(u"Tahoma");
    Font->SetSize(8);
    images_checks = make_column_state_images();
    images_cols = make_column_button_images();

    pnl_down = add_panel(this, this, u"pnl_down", TRect(0, 299, 352, 332), alBottom, 4);
    pnl_down_buttons = add_panel(this, pnl_down, u"pnl_down_buttons", TRect(220, 0, 344, 25), alRight, 0);
    btn_ok = add_control<TButton>(this, pnl_down_buttons, u"btn_ok", TRect(34, 0, 124, 25));
    btn_ok->SetDefault(true);
    btn_ok->ModalResult = mrOk;
    pnl_hline = add_panel(this, this, u"pnl_hline", TRect(0, 297, 352, 299), alBottom, 0, bvLowered);
    pnl_top = add_panel(this, this, u"pnl_top", TRect(320, 0, 352, 297), alRight, 0);
    bar_left = add_panel(this, pnl_top, u"bar_left", TRect(0, 0, 32, 96), alTop, 2);
    VO_custom_button** buttons[] = {&btn_move_up, &btn_move_down, &btn_default};
    const char16_t* names[] = {u"btn_move_up", u"btn_move_down", u"btn_default"};
    // The image indices follow make_column_button_images: 0 is defaults, 1 is up and 2 is down.
    // The buttons stack 28 pixels apart in bar_left.
    const int images[] = {1, 2, 0};
    const int hints[] = {LT_GRID_MOVE_UP, LT_GRID_MOVE_DOWN, LT_GRID_GET_DEFAULTS};
    for (int i = 0; i < 3; ++i) {
        auto* b = add_control<VO_custom_button>(this, bar_left, names[i], TRect(0, 28 * i, 28, 28 * (i + 1)));
        b->setImageList(images_cols.get());
        b->setImageIndex(images[i]);
        b->setShowCaption(false);
        b->SetHint(localizedText(hints[i]));
        b->SetShowHint(true);
        *buttons[i] = b;
    }
    VO_Panel1 = add_panel(this, this, u"VO_Panel1", TRect(318, 0, 320, 297), alRight, 0, bvLowered);
    pnl_main = add_panel(this, this, u"pnl_main", TRect(0, 0, 318, 297), alClient, 4);
    pnl_check = add_panel(this, pnl_main, u"pnl_check", TRect(0, 263, 310, 289), alBottom, 0);
    btn_dolicz = add_control<TCheckBox>(this, pnl_check, u"btn_dolicz", TRect(2, 5, 308, 22));
    btn_dolicz->SetAnchors(TAnchors{akLeft, akTop, akRight});
    list = add_control<TListView>(this, pnl_main, u"list", TRect(0, 0, 310, 263), alClient);
    list->ViewStyle = vsReport;
    list->ReadOnly = true;
    list->RowSelect = true;
    list->ColumnClick = false;
    list->DoubleBuffered = true;
    list->StateImages = images_checks.get();
    // The state image stands left of the name inside the one column.
    TListColumn* name = list->Columns->Add();
    name->AutoSize = true;
    name->Caption = localizedText(LT_COMMON_NAME);
    list->OnCustomDrawItem = [this](TCustomListView*, TListItem* item, TCustomDrawState, bool& draw) {
        list_custom_draw_item(item, draw);
    };
    list->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int x, int y) { list_mouse_down(b, x, y); };
    list->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int x, int y) { list_mouse_up(b, x, y); };

    btn_move_up->OnClick = [this](TObject* s) { btn_move_upClick(s); };
    btn_move_down->OnClick = [this](TObject* s) { btn_move_downClick(s); };
    btn_default->OnClick = [this](TObject* s) { btn_default_click(s); };
    SetText(localizedText(LT_GRID_CHOOSE_COLUMNS));
    btn_ok->SetText(localizedText(LT_COMMON_CLOSE));
}

Tdlg_cols::~Tdlg_cols() {
    Destroying();
    DestroyComponents();  // the controls go before the image lists they draw with
}

void Tdlg_cols::DoShow() {
    TSizeForm::DoShow();
    TRect header;
    GetWindowRect(reinterpret_cast<HWND>(list->Perform(LVM_GETHEADER)), &header);
    // An empty list has no item to measure: its row height stands in.
    TRect item(0, 0, 0, list->RowHeight());
    if (list->Items->Count() > 0) list->Perform(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    // The height fits the header plus one item height more than the item count, the bottom panel,
    // both main borders and the check panel. For example, header 20, items 17 and 5 items give 20
    // + 102 + 33 + 8 + 26 = 189.
    SetClientHeight(header.Height() + item.Height() * (list->Items->Count() + 1) + pnl_down->GetHeight() +
                    2 * pnl_main->GetBorderWidth() + pnl_check->GetHeight());
    // The second item is selected first, since the first item never moves.
    if (list->Items->Count() > 1) list->SetItemIndex(1);
    list->SetParentColor(false);
    list->SetColor(clWhite);
}

// ---------------------------------------------------------------- the list

void Tdlg_cols::list_custom_draw_item(TListItem* Item, bool& DefaultDraw) {
    DefaultDraw = true;
    // Both fixed states, 2 and 3, draw their text grey.
    if (Item->GetStateIndex() >= col_state_fixed) list->Canvas->Font->Color = 0x808080;
}

void Tdlg_cols::list_mouse_down(TMouseButton Button, int X, int Y) {
    pressed_ = nullptr;
    // Only a left press on a state icon is remembered; any other press clears it.
    if (Button == mbLeft && list->GetHitTestInfoAt(X, Y).Contains(htOnStateIcon)) pressed_ = list->GetItemAt(X, Y);
}

void Tdlg_cols::list_mouse_up(TMouseButton Button, int X, int Y) {
    TListItem* item = pressed_;
    pressed_ = nullptr;
    // A click counts only when the release is on the state icon of the same item that was pressed.
    if (!item || Button != mbLeft || !list->GetHitTestInfoAt(X, Y).Contains(htOnStateIcon) || list->GetItemAt(X, Y) != item)
        return;
    const int state = item->GetStateIndex();
    // Fixed columns cannot be toggled.
    if (state != col_state_hidden && state != col_state_shown) return;
    const bool show = state == col_state_hidden;
    item->SetStateIndex(show ? col_state_shown : col_state_hidden);
    const int id = grid->get_col_id(position_of(item));
    // The grid is changed only when its hidden flag disagrees with the new state.
    if (grid->getColHidden(id) == show) grid->setColHidden(id, !show);
}

// ---------------------------------------------------------------- the buttons

void Tdlg_cols::move_selected_to(int other) {
    TListItem* a = list->Items->Item(list->GetItemIndex());
    TListItem* b = list->Items->Item(other);
    // The Data positions stay with the items, so they remain in list order. The state images and
    // captions swap to follow the exchanged columns.
    grid->ExchangeColumns(position_of(a), position_of(b), true);
    const int state = a->GetStateIndex();
    a->SetStateIndex(b->GetStateIndex());
    b->SetStateIndex(state);
    std::swap(a->Caption, b->Caption);
    list->SetItemIndex(other);
    list->Invalidate();
}

void Tdlg_cols::btn_move_upClick(TObject*) {
    const int i = list->GetItemIndex();
    if (i <= 1) return;  // the first item is never passed
    move_selected_to(i - 1);
}

void Tdlg_cols::btn_move_downClick(TObject*) {
    const int i = list->GetItemIndex();
    // The first item stays first both ways.
    if (i <= 0 || i >= list->Items->Count() - 1) return;
    move_selected_to(i + 1);
}

void Tdlg_cols::btn_default_click(TObject*) {
    grid->set_to_default();
    // The list is refilled so it shows the grid's restored columns.
    grid->load_cols_to_list(this);
}
