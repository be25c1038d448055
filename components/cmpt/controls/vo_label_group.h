#pragma once
// VO_label_group: a group box of title/text label pairs described by a collection (Labels), one
// pair a row: the titles in bold in a column as wide as the widest visible title (MaxTitleWidth at
// most), the texts beside them to the group's right edge. Rows are "Wy" high plus 4 pixels, and
// with AutoSize the group takes the height its rows need.
#include "components/cmpt/controls/vo_item_group.h"
#include "platform/rtl/collection.h"
#include "platform/vcl/stdctrls/label.h"

class LabelCollection;
class VO_label_group;

class LabelItem : public TCollectionItem {
public:
    explicit LabelItem(TCollection* collection);
    ~LabelItem() override;
    void Assign(const TPersistent* Source) override;
    UnicodeString GetDisplayName() const { return title_; }

    UnicodeString getTitle() const { return title_; }
    void setTitle(UnicodeString value);
    UnicodeString getText() const { return text_; }
    void setText(UnicodeString value);
    bool getVisible() const { return visible_; }
    void setVisible(bool value);
    TProperty<LabelItem, UnicodeString, &LabelItem::getTitle, &LabelItem::setTitle> Title{this};
    TProperty<LabelItem, UnicodeString, &LabelItem::getText, &LabelItem::setText> Text{this};
    TProperty<LabelItem, bool, &LabelItem::getVisible, &LabelItem::setVisible> Visible{this};

    // The labels that show the item (null until the first layout); owned by the item.
    TLabel* title_label() const { return titleLabel_; }
    TLabel* text_label() const { return textLabel_; }

private:
    friend class LabelCollection;
    UnicodeString title_;
    UnicodeString text_;
    bool visible_ = true;
    TLabel* titleLabel_ = nullptr;
    TLabel* textLabel_ = nullptr;
};

class LabelCollection : public TCollection {
public:
    explicit LabelCollection(VO_label_group* group);
    LabelItem* item(int index) const { return static_cast<LabelItem*>(Items(index)); }
    LabelItem* add() { return static_cast<LabelItem*>(Add()); }

    int height = 0;
    int visibleCount = 0;
    int titleWidth = 0;
    VO_label_group* const group;

    void layout();

protected:
    void Update(TCollectionItem* item) override;
};

class VO_label_group : public VO_item_group {
public:
    explicit VO_label_group(TComponent* AOwner);
    ~VO_label_group() override;

    LabelCollection* const Labels;

    // Copies the items of another collection.
    void setLabels(const LabelCollection* labels);
    int getMaxTitleWidth() const { return maxTitleWidth_; }
    void setMaxTitleWidth(int width);
    TProperty<VO_label_group, int, &VO_label_group::getMaxTitleWidth, &VO_label_group::setMaxTitleWidth> MaxTitleWidth{this};

protected:
    void layout_items() override;
    int items_height() const override;
    int maxTitleWidth_ = 120;
};
