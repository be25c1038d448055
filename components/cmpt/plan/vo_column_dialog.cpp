/*
 * Builds the column dialog in code and drives its list. Each item holds its TColumn in Data and a
 * state index whose low bit is visibility, with 2 added to mark the fixed first item. Moves delete
 * and reinsert an item while keeping its state. A click toggles an item only when the left press
 * and the release both fall on the same item's state image, and a linked column follows the
 * toggle. TPlan::showColumnDialog creates the dialog, loads the columns, runs it modally and
 * applies the result on OK.
 */
#include "components/cmpt/plan/vo_column_dialog.h"

#include <algorithm>

#include "components/cmpt/controls/vo_custom_button.h"
#include "components/cmpt/controls/vo_panel.h"
#include "components/cmpt/plan/plan_columns.h"
#include "components/cmpt/plan/vo_plan.h"
#include "platform/vcl/stdctrls/button.h"

namespace VO {

namespace {

VO_Panel* make_panel(TComponent* owner, TWinControl* parent, const char16_t* name, TAlign align, TBevelCut bevel) {
    auto* p = new VO_Panel(owner);
    p->SetName(name);
    p->SetParent(parent);
    p->SetAlign(align);
    p->SetBevelOuter(bevel);
    return p;
}

VO_custom_button* make_tool_button(TComponent* owner, TWinControl* parent, const char16_t* name, int height,
                                   int image = -1, const char16_t* hint = u"", TNotifyEvent click = {}) {
    auto* b = new VO_custom_button(owner);
    b->SetName(name);
    b->SetParent(parent);
    // Below every button made before, so the top-aligned buttons stack in the order made.
    b->SetBounds(0, 10000, b->GetWidth(), height);
    b->SetAlign(alTop);
    b->Flat = true;
    b->setImageIndex(image);
    b->SetHint(hint);
    b->OnClick = std::move(click);
    return b;
}

TButton* make_button(TComponent* owner, TWinControl* parent, const char16_t* name, int left, const char16_t* caption,
                     TModalResult result) {
    auto* b = new TButton(owner);
    b->SetName(name);
    b->SetParent(parent);
    b->SetBounds(left, 0, 90, 25);
    b->SetText(caption);
    b->ModalResult = result;
    return b;
}

}  // namespace

// Built in code. Children are made in the order that stacks them: the bottom panel below the
// separator, the tool panel right of the thin line; the tool buttons top-down.
TColumnDialog::TColumnDialog() : TSizeForm(nullptr, 0) {
    SetName(u"dlg_plan_columns");
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetPosition(poMainFormCenter);
    SetText(u"Zarządzanie kolumnami");
    VO_Panel* bottom = make_panel(this, this, u"pnl_bottom", alBottom, bvNone);
    bottom->SetBorderWidth(4);
    bottom->SetHeight(33);
    bottom->SetParentColor(true);
    VO_Panel* buttons = make_panel(this, bottom, u"pnl_buttons", alRight, bvNone);
    buttons->SetWidth(195);
    buttons->SetParentColor(true);
    okButton = make_button(this, buttons, u"btn_ok", 0, u"OK", mrOk);
    // Default makes Enter press OK, and Cancel makes Escape press Cancel.
    okButton->Default = true;
    cancelButton = make_button(this, buttons, u"btn_cancel", 100, u"Anuluj", mrCancel);
    cancelButton->Cancel = true;
    // A thin lowered line separates the list from the bottom panel.
    make_panel(this, this, u"pnl_separator", alBottom, bvLowered)->SetHeight(2);
    VO_Panel* tools = make_panel(this, this, u"pnl_tools", alRight, bvNone);
    tools->SetWidth(32);
    tools->SetBorderWidth(2);
    make_panel(this, this, u"pnl_line", alRight, bvLowered)->SetWidth(2);
    VO_Panel* client = make_panel(this, this, u"pnl_client", alClient, bvNone);
    client->SetBorderWidth(0);
    client->SetTabOrder(0);

    listView = new TListView(this);
    listView->SetName(u"lv_columns");
    listView->SetParent(client);
    listView->SetAlign(alClient);
    listView->BorderStyle = bsNone;
    listView->ViewStyle = vsReport;
    listView->RowSelect = true;
    listView->Checkboxes = false;
    // Visibility is shown with state images rather than check boxes.
    listView->ReadOnly = true;
    listView->SetTabOrder(0);
    listView->SetParentColor(false);
    listView->DoubleBuffered = true;
    listView->OnSelectItem = [this](TObject*, TListItem* item, bool selected) {
        // A deselected item passes null, so the move buttons disable.
        updateButtons(selected ? item : nullptr);
    };
    listView->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int X, int Y) { listMouseDown(b, X, Y); };
    listView->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int X, int Y) { listMouseUp(b, X, Y); };
    TListColumn* state = listView->Columns->Add();
    // The first list column only holds the state image, so its width is fixed at 25.
    state->Width = state->MinWidth = state->MaxWidth = 25;
    TListColumn* name = listView->Columns->Add();
    name->AutoSize = true;
    name->Caption = u"Nazwa";

    // Hints are a short and a long text separated by "|".
    upButton = make_tool_button(this, tools, u"btn_up", 28, 2, u"Przesuń w górę|Przesuwa kolumnę w górę",
                                [this](TObject*) { moveItemUp(); });
    upButton->Position = BP_LEFT;
    upButton->Vertical = true;
    downButton = make_tool_button(this, tools, u"btn_down", 28, 3, u"Przesuń w dół|Przesuwa kolumnę w dół",
                                  [this](TObject*) { moveItemDown(); });
    downButton->Position = BP_RIGHT;
    downButton->Vertical = true;
    // An 8-pixel separator sits between the move buttons and the defaults button.
    make_tool_button(this, tools, u"btn_separator", 8)->setSeparator(true);
    defaultsButton = make_tool_button(this, tools, u"btn_defaults", 28, 4,
                                      u"Przywróć domyślne|Przywraca domyślne ustawienie kolumn",
                                      [this](TObject*) { restoreDefaults(); });
}

bool TColumnDialog::execute() { return ShowModal() == mrOk; }

void TColumnDialog::setImages(TCustomImageList* list) {
    // Setting the same list again does nothing. The three tool buttons share one list.
    if (list == images_) return;
    images_ = list;
    for (VO_custom_button* b : {upButton, downButton, defaultsButton}) b->setImageList(list);
}

void TColumnDialog::setStateImages(TCustomImageList* list) {
    if (list == stateImages_) return;
    stateImages_ = list;
    listView->StateImages = list;
    listView->Invalidate();
}

void TColumnDialog::doShowHook() {
    TSizeForm::doShowHook();
    listView->SetColor(static_cast<TColor>(0xFFFFFF));
    // At show time the list becomes white and its font one point larger.
    listView->Font->Size = listView->Font->Size + 1;
}

TListItem* TColumnDialog::addItem(TColumn* column, int index) {
    TListItem* item = index == -1 ? listView->Items->Add() : listView->Items->Insert(index);
    UnicodeString caption = column->GetCaption();
    // Newlines become spaces so a multi-line caption fits on one row. The caption goes to the
    // second column.
    std::replace(caption.begin(), caption.end(), u'\n', u' ');
    item->SubItems->Add(caption);
    item->StateIndex = column->GetVisible() ? 1 : 0;
    item->Data = column;
    return item;
}

void TColumnDialog::load(TColumns* columns) {
    for (int i = 0; i < columns->Count(); ++i) {
        TListItem* item = addItem(columns->Items(i), -1);
        // Adding 2 to the first item's state (2 or 3) marks it fixed.
        if (i == 0) item->StateIndex = item->StateIndex + 2;
        // The first item loaded becomes the selected one.
        if (!listView->GetSelected()) listView->SetSelected(item);
    }
    updateButtons(listView->GetSelected());
    // Each item gets 21 pixels plus 60 for the rest of the form, so 10 items give 270.
    SetClientHeight(listView->Items->Count() * 21 + 60);
}

void TColumnDialog::updateButtons(TListItem* item) {
    const int index = item ? item->Index() : -1;
    // Up needs index 2 or more, because index 1 may not move onto fixed item 0. Down needs index 1
    // to count - 2. Example: with 5 items, Up works for 2..4 and Down for 1..3.
    upButton->SetEnabled(item && index > 1);
    downButton->SetEnabled(item && index > 0 && index < listView->Items->Count() - 1);
}

void TColumnDialog::moveItem(int delta) {
    TListItem* selected = listView->GetSelected();
    if (!selected) return;
    const int index = selected->Index();
    const int target = index + delta;
    // Item 0 is fixed: nothing moves onto it or away from it.
    if (index < 1 || target < 1 || target >= listView->Items->Count()) return;
    // The update lock keeps the list from repainting between the delete and the insert.
    listView->Items->BeginUpdate();
    // The state and column are read before Delete frees the item.
    const int state = selected->StateIndex;
    TColumn* column = columnOf(selected);
    selected->Delete();
    TListItem* item = addItem(column, target);
    listView->SetSelected(item);
    // addItem sets the state from the column's current visibility. The saved state is restored
    // because unapplied toggles live only in the list.
    item->StateIndex = state;
    listView->Items->EndUpdate();
}

void TColumnDialog::moveItemUp() { moveItem(-1); }

void TColumnDialog::moveItemDown() { moveItem(1); }

void TColumnDialog::restoreDefaults() {
    // The comparison returns the ID difference: negative, zero or positive.
    listView->Items->CustomSort([](TListItem* a, TListItem* b) { return columnOf(a)->ID() - columnOf(b)->ID(); });
    for (int i = 0; i < listView->Items->Count(); ++i) {
        TListItem* item = listView->Items->Item(i);
        // The fixed mark goes to whichever item is now first.
        item->StateIndex = (columnOf(item)->defaultVisible ? 1 : 0) + (i == 0 ? 2 : 0);
    }
    // Default widths wait for apply.
    defaultWidths_ = true;
    updateButtons(listView->GetSelected());
}

void TColumnDialog::apply() {
    const int count = listView->Items->Count();
    for (int i = 0; i < count; ++i) {
        TListItem* item = listView->Items->Item(i);
        TColumn* column = columnOf(item);
        // Columns are placed one by one in list order, so each takes its final index i.
        column->SetIndex(i);
        // An odd state (1 or 3) means visible.
        column->Visible = item->StateIndex % 2 == 1;
        if (defaultWidths_) column->recalcWidth();
    }
}

bool TColumnDialog::onStateIcon(int X, int Y) const {
    return listView->GetHitTestInfoAt(X, Y).Contains(htOnStateIcon);
}

void TColumnDialog::listMouseDown(TMouseButton Button, int X, int Y) {
    // A press is remembered only for the left button on a state image.
    pressedItem = Button == mbLeft && onStateIcon(X, Y) ? listView->GetItemAt(X, Y) : nullptr;
}

void TColumnDialog::listMouseUp(TMouseButton Button, int X, int Y) {
    TListItem* item = pressedItem;
    pressedItem = nullptr;
    if (!item || Button != mbLeft || !onStateIcon(X, Y) || listView->GetItemAt(X, Y) != item) return;
    // The fixed item (state 2 or 3) is never toggled.
    if (item->StateIndex >= 2) return;
    // Toggles between 0 and 1.
    const int state = (item->StateIndex + 1) % 2;
    item->StateIndex = state;
    // A fixed item (the first one) keeps its state and its fixed bit.
    TListItem* linked = linkedItem(item);
    if (linked && linked->StateIndex < 2) linked->StateIndex = state;
}

TListItem* TColumnDialog::linkedItem(TListItem* item) const {
    const int id = columnOf(item)->LinkedColumn;
    // A LinkedColumn of -1 means no link. Otherwise the items are searched for the column with
    // that ID.
    if (id == -1) return nullptr;
    for (int i = 0; i < listView->Items->Count(); ++i) {
        TListItem* other = listView->Items->Item(i);
        if (columnOf(other)->ID() == id) return other;
    }
    return nullptr;
}

void TPlan::showColumnDialog() {
    // The unique_ptr frees the dialog however the method returns.
    std::unique_ptr<TColumnDialog> dialog(NewComponent<TColumnDialog>());
    dialog->setImages(images_);
    // The chart's check images serve as the dialog's state images.
    dialog->setStateImages(checkImages_);
    dialog->load(columns_.get());
    if (dialog->execute()) {
        dialog->apply();
        Invalidate();
    }
}

}  // namespace VO
