/*
 * Declares the list view's column, item and view classes. TListColumns and TListItems hold their
 * entries through unique_ptr and keep a back pointer to the TCustomListView they report to. The
 * view in turn owns both collections through columns_ and items_, while exposing them as the const
 * pointers Columns and Items. The message and rectangle-code constants use the Windows list-view
 * numbers, so LVM_GETHEADER and LVM_GETITEMRECT sent with the standard values are answered by the
 * control's DefaultHandler.
 */
#pragma once
// TListView in report style: a header of columns (a child window, so LVM_GETHEADER gives its
// handle), rows of items with a caption, sub-item texts, a state image (StateImages, or check
// boxes with Checkboxes), selection (one row), a hit test telling what a point is on, custom
// drawing of items, the keys Up/Down/Home/End/PageUp/PageDown and Space for the check box.
#include <memory>
#include <vector>

#include "platform/graphics/image_list.h"
#include "platform/vcl/framed_control.h"
#include "platform/vcl/stdctrls/custom_draw.h"
#include "platform/vcl/stdctrls/std_types.h"

class TCustomListView;
class TListView;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TItemChange { ctText, ctImage, ctState };

constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;
// These codes go in Left of the rectangle passed with LVM_GETITEMRECT, and are also the argument
// of DisplayRect; only ICON and LABEL narrow the result.
constexpr int LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2, LVIR_SELECTBOUNDS = 3;

class TListColumn {
public:
    UnicodeString Caption;
    // Used only when AutoSize is false. AutoSize columns take an even share of the leftover width,
    // bounded by MinWidth, and by MaxWidth when it is above 0.
    int Width = 50;
    int MinWidth = 0;
    int MaxWidth = 0;
    bool AutoSize = false;
    // Aligns the header caption and this column's sub-item texts; row captions in the first column
    // are always drawn left-aligned.
    TAlignment Alignment = taLeftJustify;
    // Add sets this to the column's position.
    int Index = 0;
};

class TListColumns {
public:
    explicit TListColumns(TCustomListView* owner) : owner_(owner) {}
    TListColumn* Add();
    int Count() const { return static_cast<int>(cols_.size()); }
    // at() throws std::out_of_range for a bad index instead of reading past the end.
    TListColumn* Items(int i) const { return cols_.at(static_cast<size_t>(i)).get(); }
    TListColumn* operator[](int i) const { return Items(i); }
    void Clear();

private:
    TCustomListView* owner_;
    std::vector<std::unique_ptr<TListColumn>> cols_;
};

class TListItem {
public:
    explicit TListItem(TCustomListView* owner);
    UnicodeString Caption;
    // Owned by subItems_. Entry i is shown in column i + 1, and any change repaints the list.
    TStringList* const SubItems;
    // The list never reads or changes this.
    void* Data = nullptr;
    // -1 draws no small image. Assigning Caption or ImageIndex doesn't repaint by itself.
    int ImageIndex = -1;
    int GetStateIndex() const { return stateIndex_; }
    void SetStateIndex(int v);
    // -1 shows the check box (with Checkboxes on) instead of a state image.
    TProperty<TListItem, int, &TListItem::GetStateIndex, &TListItem::SetStateIndex> StateIndex{this};
    bool GetChecked() const { return checked_; }
    void SetChecked(bool v);
    // Setting this repaints but doesn't fire OnItemChecked; only ToggleChecked does.
    TProperty<TListItem, bool, &TListItem::GetChecked, &TListItem::SetChecked> Checked{this};
    bool GetSelected() const;
    void SetSelected(bool v);
    TProperty<TListItem, bool, &TListItem::GetSelected, &TListItem::SetSelected> Selected{this};
    int Index() const;
    TCustomListView* Owner() const { return owner_; }
    TRect DisplayRect(int code = LVIR_BOUNDS) const;
    void Delete();
    void MakeVisible();

private:
    TCustomListView* owner_;
    std::unique_ptr<TStringList> subItems_;
    int stateIndex_ = -1;
    bool checked_ = false;
};

class TListItems {
public:
    explicit TListItems(TCustomListView* owner) : owner_(owner) {}
    TListItem* Add();
    TListItem* Insert(int Index);
    void Delete(int Index);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    TListItem* Item(int i) const { return items_.at(static_cast<size_t>(i)).get(); }
    TListItem* operator[](int i) const { return Item(i); }
    int IndexOf(const TListItem* item) const;
    void BeginUpdate() { ++updates_; }
    void EndUpdate();
    // Sorts with a comparison of two items (negative: a before b).
    void CustomSort(const std::function<int(TListItem* a, TListItem* b)>& compare);

private:
    friend class TCustomListView;
    TCustomListView* owner_;
    std::vector<std::unique_ptr<TListItem>> items_;
    // Nesting depth of BeginUpdate; while it is above 0, the view defers ItemsChanged.
    int updates_ = 0;
};

using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVCustomDrawItemEvent = std::function<void(TCustomListView* Sender, TListItem* Item, TCustomDrawState State, bool& DefaultDraw)>;
using TLVCheckedItemEvent = std::function<void(TObject* Sender, TListItem* Item)>;

class TCustomListView : public TFramedControl {
public:
    explicit TCustomListView(TComponent* AOwner);
    ~TCustomListView() override;

    // Both are owned by columns_ and items_ below.
    TListColumns* const Columns;
    TListItems* const Items;
    // Only vsReport shows the header; rows are laid out the same way in every style.
    TViewStyle ViewStyle = vsReport;
    // Extends the selection fill, the hit test and mouse selection across all columns.
    bool RowSelect = false;
    bool ReadOnly = false;
    bool ColumnClick = true;
    bool ShowColumnHeaders = true;
    bool GetCheckboxes() const { return checkboxes_; }
    void SetCheckboxes(bool v) { checkboxes_ = v; Invalidate(); }
    TProperty<TCustomListView, bool, &TCustomListView::GetCheckboxes, &TCustomListView::SetCheckboxes> Checkboxes{this};
    TImageList* StateImages = nullptr;
    TImageList* SmallImages = nullptr;

    TListItem* GetSelected() const { return selected_; }
    void SetSelected(TListItem* item);
    // -1 when nothing is selected. An out-of-range value passed to SetItemIndex clears the
    // selection.
    int GetItemIndex() const { return selected_ ? selected_->Index() : -1; }
    void SetItemIndex(int v) { SetSelected(v >= 0 && v < Items->Count() ? Items->Item(v) : nullptr); }
    TProperty<TCustomListView, int, &TCustomListView::GetItemIndex, &TCustomListView::SetItemIndex> ItemIndex{this};
    // Null when top_ is not below Count, as for an empty list.
    TListItem* GetTopItem() const { return Items->Count() > top_ ? Items->Item(top_) : nullptr; }

    TListItem* GetItemAt(int X, int Y) const;
    THitTests GetHitTestInfoAt(int X, int Y) const;
    int HeaderHeight() const;
    int RowHeight() const;
    TWinControl* Header() const { return header_; }
    // Column rectangles follow the widths; AutoSize columns share what is left.
    int ColumnLeft(int col) const;
    int ColumnWidth(int col) const;
    // Scrolls by dy rows, clamped so the last page stays full.
    void Scroll(int dy);

    TLVSelectItemEvent OnSelectItem;
    TLVCustomDrawItemEvent OnCustomDrawItem;
    TLVCheckedItemEvent OnItemChecked;

    // Internal: the item list changed (count, order) or an item's look changed.
    void ItemsChanged();
    void ItemChanged(TListItem* item);
    // Must be called before an item is erased; null means all items.
    void ItemDeleting(TListItem* item);
    void ToggleChecked(TListItem* item);

protected:
    void Paint() override;
    void DefaultHandler(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void WMSize(TMessage& Message) override;
    void DoEnter() override;
    void DoExit() override;
    TRect ItemRect(int index) const;
    int StateWidth() const;

private:
    void UpdateScroll();
    void MoveSelection(int index);
    TWinControl* header_;
    // Points into Items. Cleared by ItemDeleting, and by ItemsChanged when the item is gone.
    TListItem* selected_ = nullptr;
    // Index of the first row shown.
    int top_ = 0;
    bool checkboxes_ = false;
    std::unique_ptr<TListColumns> columns_;
    std::unique_ptr<TListItems> items_;
};

class TListView : public TCustomListView {
public:
    explicit TListView(TComponent* AOwner);
};
