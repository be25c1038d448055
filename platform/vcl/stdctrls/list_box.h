#pragma once
// TCustomListBox / TListBox: a scrolling list of items, drawn by the list or by the application
// (Style: owner-draw with fixed or measured heights; virtual styles hold no strings and take Count
// and each text from OnData). Every item is painted through CN_DRAWITEM -> DrawItem, so a derived
// list can watch the drawing. A press, the arrow keys, Home/End, PageUp/PageDown and typed first
// letters move the selection (OnClick tells of each change made by the user; setting ItemIndex
// from code tells nothing). MultiSelect adds Ctrl and Shift selection.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vcl/framed_control.h"
#include "platform/vcl/stdctrls/std_types.h"

// Every item height a list box reads, counted so that a test can tell scrolling reads a page or
// two and not the whole list.
extern uint64_t list_box_height_reads;

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
using TLBGetDataEvent = std::function<void(TWinControl* Control, int Index, UnicodeString& Data)>;

// What CN_DRAWITEM carries (the DRAWITEMSTRUCT of a list item).
struct TListDrawItem {
    int Index = -1;
    TRect Rect;
    TOwnerDrawState State;
};

class TCustomListBox : public TFramedControl {
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TItemStrings* const Items;

    TListBoxStyle GetStyle() const { return style_; }
    void SetStyle(TListBoxStyle v);
    int GetCount() const;
    void SetCount(int v);
    int GetItemIndex() const { return itemIndex_; }
    void SetItemIndex(int v);
    int GetTopIndex() const { return topIndex_; }
    void SetTopIndex(int v);
    int GetItemHeight() const { return itemHeight_; }
    void SetItemHeight(int v);
    bool GetMultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool v);
    bool GetSorted() const { return Items->GetSorted(); }
    void SetSorted(bool v) { Items->SetSorted(v); }

    TProperty<TCustomListBox, TListBoxStyle, &TCustomListBox::GetStyle, &TCustomListBox::SetStyle> Style{this};
    TProperty<TCustomListBox, int, &TCustomListBox::GetCount, &TCustomListBox::SetCount> Count{this};
    TProperty<TCustomListBox, int, &TCustomListBox::GetItemIndex, &TCustomListBox::SetItemIndex> ItemIndex{this};
    TProperty<TCustomListBox, int, &TCustomListBox::GetTopIndex, &TCustomListBox::SetTopIndex> TopIndex{this};
    TProperty<TCustomListBox, int, &TCustomListBox::GetItemHeight, &TCustomListBox::SetItemHeight> ItemHeight{this};
    TProperty<TCustomListBox, bool, &TCustomListBox::GetMultiSelect, &TCustomListBox::SetMultiSelect> MultiSelect{this};
    TProperty<TCustomListBox, bool, &TCustomListBox::GetSorted, &TCustomListBox::SetSorted> Sorted{this};
    bool ExtendedSelect = true;
    // The item under the pointer becomes the current one as the mouse moves (drop-down lists).
    bool HotTrack = false;
    bool IntegralHeight = false;

    bool Selected(int Index) const;
    void SetSelected(int Index, bool v);
    int SelCount() const;
    void ClearSelection();
    void SelectAll();
    void Clear();
    // The item at a client point; -1 when none (Existing false: the index the point would have).
    int ItemAtPos(TPoint Pos, bool Existing) const;
    TRect ItemRect(int Index) const;
    // The text of an item (OnData or LB_GETTEXT for the virtual styles).
    UnicodeString ItemText(int Index);
    // How many items fit in the client area from TopIndex on.
    int VisibleCount() const;
    void ScrollIntoView(int Index);

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;
    TLBGetDataEvent OnData;

protected:
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    virtual void MeasureItem(int Index, int& Height);
    // A selection change the user made: OnClick.
    virtual void UserSelected();
    bool OwnerDraw() const { return style_ == lbOwnerDrawFixed || style_ == lbOwnerDrawVariable || style_ == lbVirtualOwnerDraw; }
    bool IsVirtual() const { return style_ == lbVirtual || style_ == lbVirtualOwnerDraw || noData_; }
    void Paint() override;
    void DefaultHandler(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void DoEnter() override;
    void DoExit() override;
    void CMFontChanged(TMessage& Message) override;
    void WMSize(TMessage& Message) override;
    // Keeps the scroll bar in step with the count and the client height.
    void UpdateScrollBar();
    void ItemsChanged();
    // Height of one item (measured for lbOwnerDrawVariable, once, when first needed).
    int HeightOf(int Index) const;

private:
    void MoveTo(int index, TShiftState shift);
    void EnsureHeights() const;
    TListBoxStyle style_ = lbStandard;
    int count_ = 0;
    bool noData_ = false;
    int itemIndex_ = -1;
    int anchor_ = -1;
    int topIndex_ = 0;
    int itemHeight_ = 13;
    bool itemHeightSet_ = false;
    bool multiSelect_ = false;
    bool dragging_ = false;
    std::vector<bool> selected_;
    mutable std::vector<int> heights_;
    mutable bool heightsValid_ = false;
    UnicodeString search_;
    DWORD lastKeyTime_ = 0;
    std::unique_ptr<TItemStrings> items_;
};

class TListBox : public TCustomListBox {
public:
    explicit TListBox(TComponent* AOwner);
};
