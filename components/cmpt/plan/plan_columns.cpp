/*
 * Column setters adjust totalWidth by the change in width and report the change with
 * Changed(false). The collection's Update then lays out every visible column again from scratch
 * and tells the plan. Each column gets its ID from its owning collection's counter when it is
 * created, and that ID stays with it through moves.
 */
#include "components/cmpt/plan/plan_columns.h"

#include <algorithm>
#include <climits>

#include "components/cmpt/plan/vo_plan.h"
#include "platform/graphics/draw_text.h"

namespace VO {

TColumn::TColumn(TCollection* collection) : TCollectionItem(collection) {
    // Only columns created in a TColumns get an ID. Other collections leave it at 0. The counter
    // never goes back, so IDs are not reused within one collection.
    if (auto* owner = dynamic_cast<TColumns*>(collection)) id_ = owner->nextId_++;
}

TColumn::~TColumn() {
    TColumns* owner = columns();
    // Clears the plan's current column when it is this one, so the plan keeps no pointer to a
    // destroyed column.
    if (owner && owner->plan() && owner->plan()->currentColumn == this) owner->plan()->currentColumn = nullptr;
}

TColumns* TColumn::columns() const { return static_cast<TColumns*>(Collection()); }

void TColumn::Assign(const TPersistent* Source) {
    const auto* c = dynamic_cast<const TColumn*>(Source);
    if (!c) {
        TCollectionItem::Assign(Source);
        return;
    }
    // Copies the settings but not id_ or left, so the copy keeps its own identity and place.
    // Visible and width go through their setters so that totalWidth follows.
    caption_ = c->caption_;
    mask_ = c->mask_;
    drawTree_ = c->drawTree_;
    Editor = c->Editor;
    LinkedColumn = c->LinkedColumn;
    fixedWidth = c->fixedWidth;
    defaultVisible = c->defaultVisible;
    SetVisible(c->visible_);
    SetWidth(c->width_);
}

void TColumn::recalcWidth() {
    // A fixedWidth of 0 means the column is measured instead.
    if (fixedWidth != 0) {
        SetWidth(fixedWidth);
        return;
    }
    TColumns* owner = columns();
    if (!owner || !owner->plan()) return;
    TCanvas* canvas = owner->plan()->Canvas;
    // Measuring uses the plan's font, so a font change calls for another recalcWidth.
    canvas->Font->Assign(owner->plan()->Font);
    const auto measure = [canvas](const UnicodeString& text) {
        // With an unlimited right edge, word breaking only splits at explicit line breaks, so the
        // width is that of the widest line. For example, a 40 px caption and a 55 px mask give 55
        // + 4 = 59.
        TRect r(0, 0, INT_MAX, 0);
        canvas->DrawText(text, r, DT_CALCRECT | DT_WORDBREAK);
        return r.Width();
    };
    SetWidth(std::max(measure(caption_), measure(mask_)) + 4);
}

TColumn* TColumn::nextVisible() const {
    TColumns* owner = columns();
    if (!owner) return nullptr;
    for (int i = Index() + 1; i < owner->Count(); ++i)
        if (owner->Items(i)->visible_) return owner->Items(i);
    return nullptr;
}

TColumn* TColumn::prevVisible(bool all) const {
    TColumns* owner = columns();
    if (!owner) return nullptr;
    // The search stops at fixedCount unless all is set, so leading fixed columns are skipped.
    const int lowest = all ? 0 : owner->fixedCount;
    for (int i = Index() - 1; i >= lowest; --i)
        if (owner->Items(i)->visible_) return owner->Items(i);
    return nullptr;
}

void TColumn::SetCaption(UnicodeString v) {
    // Setting the same text again does not measure again or report a change.
    if (v == caption_) return;
    caption_ = std::move(v);
    recalcWidth();
}

void TColumn::SetMask(UnicodeString v) {
    if (v == mask_) return;
    mask_ = std::move(v);
    recalcWidth();
}

void TColumn::SetWidth(int v) {
    if (v == width_) return;
    // totalWidth holds only the visible widths. For example, going from 60 to 80 while visible
    // adds 20, and a hidden column changes nothing.
    if (visible_ && columns()) columns()->totalWidth += v - width_;
    width_ = v;
    Changed(false);
}

void TColumn::SetDrawTree(bool v) {
    if (v == drawTree_) return;
    drawTree_ = v;
    Changed(false);
}

void TColumn::SetVisible(bool v) {
    if (v == visible_) return;
    // Showing a column adds its width and hiding it subtracts that width, before the flag changes.
    if (columns()) columns()->totalWidth += v ? width_ : -width_;
    visible_ = v;
    Changed(false);
}

TColumns::TColumns(TPlan* owner)
    : TCollection([](TCollection* c) { return new TColumn(c); }), plan_(owner) {}

// The search is by ID, not by index, because moving a column changes its index but not its ID.
TColumn* TColumns::FindItemID(int id) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ID() == id) return Items(i);
    return nullptr;
}

TColumn* TColumns::firstVisible(bool all) const {
    for (int i = all ? 0 : fixedCount; i < Count(); ++i)
        if (Items(i)->GetVisible()) return Items(i);
    return nullptr;
}

TColumn* TColumns::lastVisible(bool all) const {
    for (int i = Count() - 1; i >= (all ? 0 : fixedCount); --i)
        if (Items(i)->GetVisible()) return Items(i);
    return nullptr;
}

void TColumns::Update(TCollectionItem* item) {
    // Recomputes from scratch, replacing whatever the setters added up. Hidden columns keep their
    // old left.
    totalWidth = 0;
    for (int i = 0; i < Count(); ++i) {
        TColumn* c = Items(i);
        if (!c->GetVisible()) continue;
        c->left = totalWidth;
        totalWidth += c->GetWidth();
    }
    TCollection::Update(item);
    // The plan is told only after the base class has finished its update.
    if (plan_) plan_->columnsChanged();
}

}  // namespace VO
