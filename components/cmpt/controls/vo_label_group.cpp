/*
 * Lays out the title/text label pairs of a label group. Each LabelItem keeps its strings and
 * visibility and owns two TLabel children of the group, which are created on first layout. Every
 * item change reaches LabelCollection::Update and reruns layout. Layout measures the title column,
 * places the visible rows and stores the height that the group's AutoSize reads through
 * items_height.
 */
#include "components/cmpt/controls/vo_label_group.h"

#include <algorithm>

// ---------------------------------------------------------------- LabelItem

LabelItem::LabelItem(TCollection* collection) : TCollectionItem(collection) {}

LabelItem::~LabelItem() {
    delete titleLabel_;
    delete textLabel_;
}

void LabelItem::Assign(const TPersistent* Source) {
    const auto* other = dynamic_cast<const LabelItem*>(Source);
    if (!other) AssignError(Source);
    title_ = other->title_;
    text_ = other->text_;
    visible_ = other->visible_;
    Changed(false);
}

void LabelItem::setTitle(UnicodeString value) {
    if (value == title_) return;
    title_ = std::move(value);
    if (titleLabel_) titleLabel_->Caption = title_;
    Changed(false);
}

void LabelItem::setText(UnicodeString value) {
    if (value == text_) return;
    text_ = std::move(value);
    if (textLabel_) textLabel_->Caption = text_;
    Changed(false);
}

void LabelItem::setVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    for (TLabel* label : {titleLabel_, textLabel_})
        if (label) label->Visible = value;
    Changed(false);
}

// ---------------------------------------------------------------- LabelCollection

LabelCollection::LabelCollection(VO_label_group* group)
    : TCollection([](TCollection* c) { return new LabelItem(c); }), group(group) {}

// Every item setter ends in Changed(false), which arrives here, so each edit lays out all items
// again.
void LabelCollection::Update(TCollectionItem*) { layout(); }

namespace {
// The label has no owner, so only the item's destructor frees it; AutoSize is off so that
// SetBounds alone decides its size.
TLabel* new_label(VO_label_group* group) {
    auto* label = new TLabel(nullptr);
    label->Parent = group;
    label->AutoSize = false;
    label->ParentColor = false;
    label->Transparent = false;
    label->ParentFont = false;
    return label;
}
}  // namespace

void LabelCollection::layout() {
    visibleCount = 0;
    for (int i = 0; i < Count(); ++i) {
        LabelItem* it = item(i);
        visibleCount += it->visible_ ? 1 : 0;
        // Hidden items get labels too; they are skipped below and keep whatever bounds they had.
        if (!it->titleLabel_) it->titleLabel_ = new_label(group);
        if (!it->textLabel_) it->textLabel_ = new_label(group);
        // Both labels show on the group's own colour.
        for (TLabel* label : {it->titleLabel_, it->textLabel_}) {
            label->Font->Assign(group->Font);
            label->Color = group->Color.Get();
            label->Visible = it->visible_;
        }
        it->titleLabel_->Font->Style = it->titleLabel_->Font->Style.Get() << fsBold;
        it->titleLabel_->Caption = it->title_;
        it->textLabel_->Caption = it->text_;
    }
    // The title column: the widest visible title (bold), MaxTitleWidth at most.
    TCanvas* canvas = group->Canvas;
    canvas->Font->Assign(group->Font);
    canvas->Font->Style = canvas->Font->Style.Get() << fsBold;
    int widest = 0;
    for (int i = 0; i < Count(); ++i)
        if (item(i)->visible_) widest = std::max(widest, canvas->TextWidth(item(i)->title_) + 2);
    titleWidth = std::min(widest, group->getMaxTitleWidth());
    const int h = group->row_height();
    const int top = h / 2 + 8;
    int k = 0;
    for (int i = 0; i < Count(); ++i) {
        LabelItem* it = item(i);
        if (!it->visible_) continue;
        // With a row height of 20, top is 18 and the visible rows sit at 18, 38 and 58; hidden
        // items leave no gap.
        const int y = k * h + top;
        it->titleLabel_->SetBounds(12, y, titleWidth, h);
        // The text starts 24 pixels after the title column and ends 12 from the right edge:
        // titleWidth 80 in a 300-wide group gives left 104 and width 184.
        it->textLabel_->SetBounds(titleWidth + 24, y, group->GetWidth() - 12 - titleWidth - 24, h);
        ++k;
    }
    // Three visible rows of 20 give 60 + 18 + 12 = 90.
    height = visibleCount * h + top + 12;
    // AdjustSize lets AutoSize ask CanAutoSize, which reads this height.
    group->AdjustSize();
}

// ---------------------------------------------------------------- VO_label_group

VO_label_group::VO_label_group(TComponent* AOwner) : VO_item_group(AOwner, 4), Labels(new LabelCollection(this)) {}

VO_label_group::~VO_label_group() {
    // Destroying marks the component as going away before the collection and its labels are freed.
    Destroying();
    delete Labels;
}

void VO_label_group::setLabels(const LabelCollection* labels) { Labels->Assign(labels); }

void VO_label_group::setMaxTitleWidth(int width) {
    if (width == maxTitleWidth_) return;
    maxTitleWidth_ = width;
    Labels->layout();
}

void VO_label_group::layout_items() {
    // Does nothing while Labels is still null.
    if (Labels) Labels->layout();
}

int VO_label_group::items_height() const { return Labels ? Labels->height : 0; }
