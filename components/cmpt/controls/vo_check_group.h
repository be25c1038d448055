#pragma once
// VO_check_group: a group box of check boxes described by a collection (CheckBoxes) and laid out
// in ColumnCount columns, filled column by column; one event (OnCheckBoxClick) tells of a click on
// any of them, and with AutoSize the group takes the height its rows need. The rows follow the
// font: "Wy" high plus 7 pixels, the first one at half a row plus 8 from the top.
#include <functional>

#include "components/cmpt/controls/vo_item_group.h"
#include "platform/rtl/collection.h"
#include "platform/vcl/stdctrls/check_box.h"

class CheckBoxCollection;
class VO_check_group;

class CheckBoxItem : public TCollectionItem {
public:
    explicit CheckBoxItem(TCollection* collection);
    ~CheckBoxItem() override;
    void Assign(const TPersistent* Source) override;
    UnicodeString GetDisplayName() const { return caption_; }

    UnicodeString getCaption() const { return caption_; }
    void setCaption(UnicodeString value);
    bool getChecked() const { return checked_; }
    void setChecked(bool value);
    bool getEnabled() const { return enabled_; }
    void setEnabled(bool value);
    bool getVisible() const { return visible_; }
    void setVisible(bool value);
    TProperty<CheckBoxItem, UnicodeString, &CheckBoxItem::getCaption, &CheckBoxItem::setCaption> Caption{this};
    TProperty<CheckBoxItem, bool, &CheckBoxItem::getChecked, &CheckBoxItem::setChecked> Checked{this};
    TProperty<CheckBoxItem, bool, &CheckBoxItem::getEnabled, &CheckBoxItem::setEnabled> Enabled{this};
    TProperty<CheckBoxItem, bool, &CheckBoxItem::getVisible, &CheckBoxItem::setVisible> Visible{this};

    // The check box that shows the item (null until the first layout); owned by the item.
    TCheckBox* control() const { return control_; }

private:
    friend class CheckBoxCollection;
    void click();
    UnicodeString caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    TCheckBox* control_ = nullptr;
};

class CheckBoxCollection : public TCollection {
public:
    explicit CheckBoxCollection(VO_check_group* group);
    CheckBoxItem* item(int index) const { return static_cast<CheckBoxItem*>(Items(index)); }
    CheckBoxItem* add() { return static_cast<CheckBoxItem*>(Add()); }

    int height = 0;
    int rows = 1;
    int columns = 1;
    int visibleCount = 0;
    VO_check_group* const group;

    // At least one column; a change lays the items out again.
    void setColumns(int count);
    void layout();

protected:
    void Update(TCollectionItem* item) override;
};

class VO_check_group : public VO_item_group {
public:
    using TCheckBoxClickEvent = std::function<void(TObject* Sender, CheckBoxItem* checkBox)>;

    explicit VO_check_group(TComponent* AOwner);
    ~VO_check_group() override;

    CheckBoxCollection* const CheckBoxes;
    TCheckBoxClickEvent OnCheckBoxClick;

    // Copies the items of another collection.
    void setCheckBoxes(const CheckBoxCollection* checkBoxes);
    // EListError for an index outside the collection.
    void setChecked(int index, bool value);
    bool getChecked(int index) const;
    int getColumnCount() const { return CheckBoxes->columns; }
    void setColumnCount(int count);
    TProperty<VO_check_group, int, &VO_check_group::getColumnCount, &VO_check_group::setColumnCount> ColumnCount{this};

protected:
    void layout_items() override;
    int items_height() const override;
};
