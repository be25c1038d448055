#pragma once
// TMenuItem: one entry of a popup menu and the parent of its sub-menu. A caption "-" makes a
// separator; '&' marks the accelerator letter, unless PlainCaption shows the caption as it stands
// (text such as a user's own name: "-" is an item, '&' is itself). Break = mbBreak starts a new column with this
// item. Owner-drawn items are measured with OnMeasureItem and drawn with OnAdvancedDrawItem (or
// OnDrawItem); a handler gets the standard look for part of its work through DrawDefault.
#include <functional>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/vcl/component.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/vcl/stdctrls/std_types.h"
#include "platform/win/virtual_keys.h"

class TImageList;

enum TMenuBreak { mbNone, mbBreak, mbBarBreak };

using TMenuMeasureItemEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, int& Width, int& Height)>;
using TMenuDrawItemEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, bool Selected)>;
using TAdvancedMenuDrawItemEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, TOwnerDrawState State)>;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    // ---- the sub-menu ----
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;  // EListError outside
    TMenuItem* operator[](int index) const { return Items(index); }
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    // Takes the item out of the sub-menu without freeing it.
    void Delete(int Index);
    void Remove(TMenuItem* Item);
    // Frees every item of the sub-menu.
    void Clear();
    int IndexOf(const TMenuItem* Item) const;
    int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
    TMenuItem* Parent() const { return parent_; }
    // The item whose shown caption equals the text without its '&' marks, or null.
    TMenuItem* Find(const UnicodeString& ACaption) const;
    bool IsLine() const { return !PlainCaption && caption_ == u"-"; }
    // The popup menu the item belongs to (through its parents), or null.
    TPopupMenu* GetParentMenu() const;

    // ---- what the item shows and does ----
    UnicodeString GetCaption() const { return caption_; }
    // The caption as the menu shows it: without its '&' marks, or as it stands when plain.
    UnicodeString ShownCaption() const;
    void SetCaption(UnicodeString v) { caption_ = std::move(v); }
    bool GetChecked() const { return checked_; }
    void SetChecked(bool v);
    bool GetEnabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    bool GetVisible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    TProperty<TMenuItem, UnicodeString, &TMenuItem::GetCaption, &TMenuItem::SetCaption> Caption{this};
    TProperty<TMenuItem, bool, &TMenuItem::GetChecked, &TMenuItem::SetChecked> Checked{this};
    TProperty<TMenuItem, bool, &TMenuItem::GetEnabled, &TMenuItem::SetEnabled> Enabled{this};
    TProperty<TMenuItem, bool, &TMenuItem::GetVisible, &TMenuItem::SetVisible> Visible{this};

    // The caption is shown as it stands: never a separator, no accelerator letter.
    bool PlainCaption = false;
    bool RadioItem = false;
    int GroupIndex = 0;
    bool AutoCheck = false;
    bool Default = false;
    int ImageIndex = -1;
    TShortCut ShortCut = 0;
    TMenuBreak Break = mbNone;
    UnicodeString Hint;

    TNotifyEvent OnClick;
    TMenuMeasureItemEvent OnMeasureItem;
    TMenuDrawItemEvent OnDrawItem;
    TAdvancedMenuDrawItemEvent OnAdvancedDrawItem;

    // Runs the item: AutoCheck toggles Checked, then OnClick.
    virtual void Click();
    // The item's size in a menu (the handler may change the default).
    virtual void MeasureItem(TCanvas* ACanvas, int& Width, int& Height);
    // Draws the item through its handlers, or the default way when it has none.
    virtual void AdvancedDrawItem(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState State, bool TopLevel = false);
    // The standard drawing of the item (what a menu without owner drawing shows).
    void DrawDefault(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState State);
    // The default size of the item (before OnMeasureItem).
    void DefaultSize(TCanvas* ACanvas, int& Width, int& Height) const;
    // The accelerator character ('&' letter) in upper case, or 0 (always 0 for a plain caption).
    char16_t Accelerator() const;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TImageList* Images() const;
    UnicodeString caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
};

// The text of a shortcut as menus show it ("Ctrl+C", "Shift+Del", "F2").
UnicodeString ShortCutToText(TShortCut ShortCut);
// The caption without its '&' marks ("&&" stays one '&').
UnicodeString StripHotkey(const UnicodeString& Text);
