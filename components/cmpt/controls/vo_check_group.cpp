/*
 * Each item keeps its caption and state, and once laid out also a TCheckBox it owns; its setters
 * copy a value to that box when it exists. layout creates any missing boxes, places the visible
 * ones column by column and computes the height the group's AutoSize uses. An item's Changed
 * reaches Update, which lays everything out again. A click copies the box's state back into the
 * item and raises the group's OnCheckBoxClick.
 */
#include "components/cmpt/controls/vo_check_group.h"

#include <algorithm>

// ---------------------------------------------------------------- CheckBoxItem

CheckBoxItem::CheckBoxItem(TCollection* collection) : TCollectionItem(collection) {}

// Deleting an item removes its box from the group.
CheckBoxItem::~CheckBoxItem() { delete control_; }

void CheckBoxItem::Assign(const TPersistent* Source) {
    const auto* other = dynamic_cast<const CheckBoxItem*>(Source);
    if (!other) AssignError(Source);
    caption_ = other->caption_;
    checked_ = other->checked_;
    enabled_ = other->enabled_;
    visible_ = other->visible_;
    // Changed reaches the collection's Update and so layout, which copies the new values onto the
    // box.
    Changed(false);
}

void CheckBoxItem::setCaption(UnicodeString value) {
    if (value == caption_) return;
    caption_ = std::move(value);
    if (control_) control_->Caption = caption_;
}

void CheckBoxItem::setChecked(bool value) {
    if (value == checked_) return;
    checked_ = value;
    if (control_) control_->Checked = value;
}

void CheckBoxItem::setEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    if (control_) control_->Enabled = value;
}

void CheckBoxItem::setVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    if (control_) control_->Visible = value;
    // Only visibility changes the row count and positions, so only this setter lays out again.
    Changed(false);
}

void CheckBoxItem::click() {
    // The box has already toggled itself; the item takes its state from it.
    checked_ = control_->Checked;
    auto* group = static_cast<CheckBoxCollection*>(Collection())->group;
    if (group->OnCheckBoxClick) group->OnCheckBoxClick(group, this);
}

// ---------------------------------------------------------------- CheckBoxCollection

CheckBoxCollection::CheckBoxCollection(VO_check_group* group)
    : TCollection([](TCollection* c) { return new CheckBoxItem(c); }), group(group) {}

void CheckBoxCollection::Update(TCollectionItem*) { layout(); }

void CheckBoxCollection::setColumns(int count) {
    count = std::max(1, count);
    if (count == columns) return;
    columns = count;
    layout();
}

void CheckBoxCollection::layout() {
    visibleCount = 0;
    for (int i = 0; i < Count(); ++i) visibleCount += item(i)->visible_ ? 1 : 0;
    // Rows round up: 5 visible items in 2 columns give 3 rows.
    rows = (visibleCount + columns - 1) / columns;
    const int h = group->row_height();
    const int top = h / 2 + 8;
    // Column width is the group width split per column less a 12-pixel margin.
    const int c = group->GetWidth() / columns - 12;
    int k = 0;
    for (int i = 0; i < Count(); ++i) {
        CheckBoxItem* it = item(i);
        if (!it->control_) {
            // Created without an owner; the item deletes it.
            it->control_ = new TCheckBox(nullptr);
            it->control_->OnClick = [it](TObject*) { it->click(); };
        }
        TCheckBox* box = it->control_;
        box->Caption = it->caption_;
        box->Visible = it->visible_;
        box->Checked = it->checked_;
        box->Enabled = it->enabled_;
        box->Parent = group;
        if (!it->visible_) continue;
        // Filled column by column: with 3 rows the fifth visible item (k = 4) goes to column 1,
        // row 1, at x = c + 12, y = h + top.
        box->SetBounds((k / rows) * c + 12, (k % rows) * h + top, c, h);
        ++k;
    }
    // The height items_height reports to the group.
    height = rows * h + top + 12;
    group->AdjustSize();
}

// ---------------------------------------------------------------- VO_check_group

VO_check_group::VO_check_group(TComponent* AOwner) : VO_item_group(AOwner, 7), CheckBoxes(new CheckBoxCollection(this)) {}

VO_check_group::~VO_check_group() {
    Destroying();
    delete CheckBoxes;
}

void VO_check_group::setCheckBoxes(const CheckBoxCollection* checkBoxes) { CheckBoxes->Assign(checkBoxes); }

void VO_check_group::setChecked(int index, bool value) { CheckBoxes->item(index)->setChecked(value); }

bool VO_check_group::getChecked(int index) const { return CheckBoxes->item(index)->getChecked(); }

void VO_check_group::setColumnCount(int count) { CheckBoxes->setColumns(count); }

void VO_check_group::layout_items() {
    // With no collection there is nothing to lay out, and items_height gives 0.
    if (CheckBoxes) CheckBoxes->layout();
}

int VO_check_group::items_height() const { return CheckBoxes ? CheckBoxes->height : 0; }
