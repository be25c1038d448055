/*
 * Implements the column item and its collection. Each column reaches its grid through the
 * VO_columns collection that holds it, and hiding a column is passed on to that grid.
 */
#include "components/cmpt/grids/grid_column.h"

#include "components/cmpt/grids/vo_column_grid.h"

// visible_ is copied directly, so unlike setVisible an assigned hidden state is not pushed to the
// grid.
void VO_column::Assign(const TPersistent* Source) {
    const auto* c = dynamic_cast<const VO_column*>(Source);
    if (!c) AssignError(Source);
    Id = c->Id;
    Caption = c->Caption;
    Mask = c->Mask;
    Width = c->Width;
    Hidden = c->Hidden;
    Disabled = c->Disabled;
    Align = c->Align;
    Hint = c->Hint;
    Editor = c->Editor;
    visible_ = c->visible_;
    Tag = c->Tag;
}

// Only false is passed on to the grid; true just records the flag and does not show the column
// there.
void VO_column::setVisible(bool value) {
    visible_ = value;
    if (!value)
        if (VO_column_grid* grid = GetOwner()) grid->setColHidden(Index(), true);
}

UnicodeString VO_column::GetDisplayName() const {
    return Caption + u" (" + Mask + u") = " + (Editor ? Editor->GetName() : UnicodeString());
}

VO_column_grid* VO_column::GetOwner() const {
    const auto* columns = dynamic_cast<const VO_columns*>(Collection());
    return columns ? columns->GetOwner() : nullptr;
}

// The factory makes Add create VO_column items.
VO_columns::VO_columns(VO_column_grid* owner)
    : TCollection([](TCollection* c) -> TCollectionItem* { return new VO_column(c); }), owner_(owner) {}
