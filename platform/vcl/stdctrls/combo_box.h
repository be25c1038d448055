#pragma once
// TCustomComboBox / TComboBox: a text field with a list that drops down. csDropDown edits its text
// (with completion from the items), csDropDownList and the owner-draw styles only choose an item
// (typing picks the item that starts with the typed letters). The list is a popup window under the
// field that closes on a choice, Enter, Esc or a press anywhere else. OnChange, OnSelect and
// OnClick tell of what the user did; changes made by code tell nothing. Owner-drawn items come
// through DrawItem/MeasureItem (OnDrawItem/OnMeasureItem); the field itself is drawn with
// odComboBoxEdit.
#include <memory>

#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/list_box.h"

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;

class TCustomComboBox;

// The list of a dropped-down combo box: a popup window that holds the mouse while it is open.
class TComboListBox : public TCustomListBox {
public:
    explicit TComboListBox(TCustomComboBox* Combo);
    // The keyboard stays with the combo box while its list is open.
    bool CanFocus() override { return false; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    void MeasureItem(int Index, int& Height) override;
    void UserSelected() override {}

private:
    TCustomComboBox* combo_;
};

class TCustomComboBox : public TCustomEdit {
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    TItemStrings* const Items;

    void SetText(UnicodeString v) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TComboBoxStyle GetStyle() const { return style_; }
    void SetStyle(TComboBoxStyle v);
    int GetItemIndex() const { return itemIndex_; }
    void SetItemIndex(int v);
    int GetItemHeight() const { return itemHeight_; }
    void SetItemHeight(int v);
    int GetDropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int v) { dropDownCount_ = v < 1 ? 1 : v; }
    bool GetDroppedDown() const { return droppedDown_; }
    void SetDroppedDown(bool v);
    bool GetSorted() const { return Items->GetSorted(); }
    void SetSorted(bool v) { Items->SetSorted(v); }
    TProperty<TCustomComboBox, TComboBoxStyle, &TCustomComboBox::GetStyle, &TCustomComboBox::SetStyle> Style{this};
    TProperty<TCustomComboBox, int, &TCustomComboBox::GetItemIndex, &TCustomComboBox::SetItemIndex> ItemIndex{this};
    TProperty<TCustomComboBox, int, &TCustomComboBox::GetItemHeight, &TCustomComboBox::SetItemHeight> ItemHeight{this};
    TProperty<TCustomComboBox, int, &TCustomComboBox::GetDropDownCount, &TCustomComboBox::SetDropDownCount> DropDownCount{this};
    TProperty<TCustomComboBox, bool, &TCustomComboBox::GetDroppedDown, &TCustomComboBox::SetDroppedDown> DroppedDown{this};
    TProperty<TCustomComboBox, bool, &TCustomComboBox::GetSorted, &TCustomComboBox::SetSorted> Sorted{this};
    bool AutoDropDown = false;
    bool AutoCloseUp = false;
    bool AutoComplete = true;
    // The list's least width (0: the field's width).
    int DropDownWidth = 0;

    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnSelect;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // The open list (null while closed).
    TCustomListBox* ListBox() const { return droppedDown_ ? list_.get() : nullptr; }
    // The field's rectangle (client coordinates) and the drop button's.
    TRect FieldRect() const;
    TRect ButtonRect() const;
    bool Editable() const { return style_ == csDropDown || style_ == csSimple; }
    bool OwnerDrawList();
    bool VariableHeight();
    // Opens or closes the list (accept: the list's current item becomes the choice).
    void DropDownList();
    void CloseUp(bool accept);

    // Draws one item (Index -1: nothing chosen) on the Canvas.
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    // The canvas an OnDrawItem handler draws on: the open list's while it paints its items, else
    // the control's own.
    TCanvas* ItemCanvas();
    virtual void MeasureItem(int Index, int& Height);

protected:
    friend class TComboListBox;
    virtual void Select();
    virtual void DropDown();
    void Paint() override;
    void DefaultHandler(TMessage& Message) override;
    bool EditKey(WORD key, TShiftState shift) override;
    bool EditChar(char16_t ch) override;
    void TextChangedByEditing() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoExit() override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void CMFontChanged(TMessage& Message) override;
    // The user chose an item (keys, list, letters): the field follows, then OnClick and OnSelect.
    void ChooseByUser(int index);
    // How far in from an item's left edge its text starts when the control draws it.
    int itemTextIndent_ = 2;

private:
    void ItemsChanged();
    void SetFieldText(const UnicodeString& s);
    void Reheight();
    std::unique_ptr<TItemStrings> items_;
    std::unique_ptr<TComboListBox> list_;
    TComboBoxStyle style_ = csDropDown;
    int itemIndex_ = -1;
    int itemHeight_ = 13;
    int measuredItemHeight_ = 0;  // the font's item height when it was last measured
    int fieldHeight_ = 15;
    bool fieldHeightSet_ = false;
    int dropDownCount_ = 8;
    bool droppedDown_ = false;
    UnicodeString search_;
    DWORD lastKeyTime_ = 0;
    TCanvas* drawCanvas_ = nullptr;
};

class TComboBox : public TCustomComboBox {
public:
    explicit TComboBox(TComponent* AOwner);
};
