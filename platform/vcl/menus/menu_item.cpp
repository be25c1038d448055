/*
 * Keeps a sub-menu tree: items_ holds the children, and each child's parent_ points back. A free
 * notification removes a child from items_ whichever way it is freed. It also reads '&'
 * accelerators from captions, sizes an item, draws the default item look, and names shortcuts.
 */
#include "platform/vcl/menus/menu_item.h"

#include <algorithm>

#include "platform/graphics/draw_text.h"
#include "platform/graphics/image_list.h"
#include "platform/rtl/exceptions.h"
#include "platform/vcl/stdctrls/std_draw.h"

namespace {
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 9;
constexpr int kGutter = 24;       // room for a check mark or image on the left
constexpr int kSubmenuRoom = 20;  // room for the sub-menu arrow on the right
}  // namespace

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Clear frees the children first; each child's destructor removes itself from this item, after
// which this item leaves its own parent.
TMenuItem::~TMenuItem() {
    Destroying();
    Clear();
    if (parent_) parent_->Remove(this);
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError("Menu index out of bounds");
    return items_[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

// A null item is ignored and an item already in a menu throws. The index is clamped, so on 3 items
// Insert(99) appends at 3 and Insert(-5) inserts at 0.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item) return;
    if (Item->parent_) throw EInvalidOperation("Menu item is already in a menu");
    Index = std::clamp(Index, 0, Count());
    items_.insert(items_.begin() + Index, Item);
    Item->parent_ = this;
    Item->FreeNotification(this);
}

// Items throws for a bad index before anything changes.
void TMenuItem::Delete(int Index) {
    TMenuItem* item = Items(Index);
    items_.erase(items_.begin() + Index);
    item->parent_ = nullptr;
    item->RemoveFreeNotification(this);
}

void TMenuItem::Remove(TMenuItem* Item) {
    // From the back: items mostly leave in the reverse order of their coming.
    for (int i = Count(); i-- > 0;) {
        if (items_[static_cast<size_t>(i)] != Item) continue;
        Delete(i);
        return;
    }
}

// The loop ends only because each child's destructor takes it out of items_.
void TMenuItem::Clear() {
    while (!items_.empty()) delete items_.back();  // each one leaves the list as it goes
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    auto it = std::find(items_.begin(), items_.end(), Item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// A plain-caption item's raw caption is compared with the stripped text.
TMenuItem* TMenuItem::Find(const UnicodeString& ACaption) const {
    UnicodeString want = StripHotkey(ACaption);
    for (TMenuItem* i : items_)
        if (i->ShownCaption() == want) return i;
    return nullptr;
}

// Covers a child freed from elsewhere, whose pointer must not stay in items_.
void TMenuItem::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    auto it = std::find(items_.begin(), items_.end(), AComponent);
    if (it != items_.end()) items_.erase(it);
}

// Walks to the root item; the answer is non-null only when the root's owner is a TPopupMenu.
TPopupMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<TPopupMenu*>(root->Owner());
}

TImageList* TMenuItem::Images() const {
    TPopupMenu* menu = GetParentMenu();
    return menu ? menu->Images : nullptr;
}

// Only siblings with RadioItem and the same GroupIndex are unchecked, and checked_ is written
// directly so nothing recurses. Unchecking this item leaves the others alone.
void TMenuItem::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    // A checked radio item unchecks the others of its group.
    if (v && RadioItem && parent_) {
        for (TMenuItem* i : parent_->items_)
            if (i != this && i->RadioItem && i->GroupIndex == GroupIndex) i->checked_ = false;
    }
}

void TMenuItem::Click() {
    if (AutoCheck) SetChecked(!checked_);
    if (OnClick) OnClick(this);
}

UnicodeString TMenuItem::ShownCaption() const { return PlainCaption ? caption_ : StripHotkey(caption_); }

// "&&" is skipped as a literal ampersand, the first single '&' picks the next character, and ASCII
// lower case is raised. Examples: "Save &as" gives 'A', "R&&D &x" gives 'X', and a trailing '&'
// gives 0.
char16_t TMenuItem::Accelerator() const {
    if (PlainCaption) return 0;
    for (size_t i = 0; i + 1 < caption_.size(); ++i) {
        if (caption_[i] != u'&') continue;
        if (caption_[i + 1] == u'&') {
            ++i;
            continue;
        }
        char16_t c = caption_[i + 1];
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    }
    return 0;
}

// A separator is a fixed 20x9. Otherwise the width is gutter 24 + text + 8, plus 24 + the shortcut
// text width when there is a shortcut, plus 20 for the arrow. Example: a 60-pixel caption with no
// shortcut gives 112. The height is at least 22, the text height + 8, and any image height + 6.
void TMenuItem::DefaultSize(TCanvas* ACanvas, int& Width, int& Height) const {
    if (IsLine()) {
        Width = 20;
        Height = kSeparatorHeight;
        return;
    }
    TRect r(0, 0, 0, 0);
    ACanvas->DrawText(caption_, r, DT_CALCRECT | DT_SINGLELINE | (PlainCaption ? DT_NOPREFIX : 0u));
    Width = kGutter + r.Width() + 8;
    if (ShortCut) Width += 24 + ACanvas->TextWidth(ShortCutToText(ShortCut));
    Width += kSubmenuRoom;
    Height = std::max(kItemHeight, r.Height() + 8);
    if (TImageList* images = Images()) Height = std::max(Height, images->Height + 6);
}

void TMenuItem::MeasureItem(TCanvas* ACanvas, int& Width, int& Height) {
    if (OnMeasureItem) OnMeasureItem(this, ACanvas, Width, Height);
}

// OnAdvancedDrawItem wins, and OnDrawItem gets only the selected flag. TopLevel is not used.
void TMenuItem::AdvancedDrawItem(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState State, bool) {
    if (OnAdvancedDrawItem) {
        OnAdvancedDrawItem(this, ACanvas, ARect, State);
    } else if (OnDrawItem) {
        OnDrawItem(this, ACanvas, ARect, State.Contains(odSelected));
    } else {
        DrawDefault(ACanvas, ARect, State);
    }
}

// The background is filled with the selection colour first. A separator refills it with clMenu, so
// it never looks selected, and draws a one-pixel shadow line over a highlight line near the
// middle.
void TMenuItem::DrawDefault(TCanvas* c, const TRect& ARect, TOwnerDrawState State) {
    bool selected = State.Contains(odSelected);
    bool disabled = State.Contains(odDisabled) || State.Contains(odGrayed);
    c->Brush->Style = bsSolid;
    c->Brush->Color = selected ? clHighlight : clMenu;
    c->FillRect(ARect);
    if (IsLine()) {
        int y = ARect.Top + ARect.Height() / 2 - 1;
        TRect line(ARect.Left + 1, y, ARect.Right - 1, y + 2);
        c->Brush->Color = clMenu;
        c->FillRect(ARect);
        c->Brush->Color = clBtnShadow;
        c->FillRect(TRect(line.Left, line.Top, line.Right, line.Top + 1));
        c->Brush->Color = clBtnHighlight;
        c->FillRect(TRect(line.Left, line.Top + 1, line.Right, line.Bottom));
        return;
    }
    TColor text = disabled ? clGrayText : (selected ? clHighlightText : clMenuText);
    TRect gutter(ARect.Left, ARect.Top, ARect.Left + kGutter, ARect.Bottom);
    TImageList* images = Images();
    // The image is centred in the gutter and drawn dimmed when disabled. A checked item with an
    // image gets a frame around the image instead of a check mark.
    if (images && ImageIndex >= 0 && ImageIndex < images->Count()) {
        images->Draw(c, gutter.Left + (gutter.Width() - images->Width) / 2,
                     gutter.Top + (gutter.Height() - images->Height) / 2, ImageIndex, !disabled);
        if (checked_) {
            c->Brush->Color = text;
            c->FrameRect(TRect(gutter.Left + 2, gutter.Top + 1, gutter.Right - 2, gutter.Bottom - 1));
        }
    } else if (checked_) {
        if (RadioItem) {
            int cx = gutter.Left + gutter.Width() / 2, cy = gutter.Top + gutter.Height() / 2;
            c->Pen->Style = psSolid;
            c->Pen->Color = text;
            c->Brush->Color = text;
            c->Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
        } else {
            DrawCheckMark(c, gutter, text);
        }
    }
    c->Font->Color = text;
    // Bold is added for the caption and shortcut and taken off again after them.
    if (Default) c->Font->Style = c->Font->Style.Get() << fsBold;
    TRect tr(ARect.Left + kGutter, ARect.Top, ARect.Right - kSubmenuRoom, ARect.Bottom);
    unsigned fmt = DT_SINGLELINE | DT_VCENTER | DT_LEFT | (PlainCaption ? DT_NOPREFIX : 0u);
    if (disabled && !selected) {
        DrawControlText(c, caption_, tr, fmt, false);
    } else {
        c->Brush->Style = bsClear;
        c->DrawText(caption_, tr, fmt);
    }
    // The shortcut is right-aligned in the same text rectangle as the caption.
    if (ShortCut) {
        TRect sr = tr;
        c->Brush->Style = bsClear;
        c->DrawText(ShortCutToText(ShortCut), sr, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    if (Default) c->Font->Style = c->Font->Style.Get() >> fsBold;
    // The arrow is four one-pixel columns of height 7, 5, 3 and 1, forming a right-pointing
    // triangle.
    if (Count() > 0) {
        TRect ar(ARect.Right - kSubmenuRoom, ARect.Top, ARect.Right - 4, ARect.Bottom);
        c->Brush->Style = bsSolid;
        c->Brush->Color = text;
        int cx = ar.Left + ar.Width() / 2, cy = ar.Top + ar.Height() / 2;
        for (int i = 0; i < 4; ++i) c->FillRect(TRect(cx - 2 + i, cy - 3 + i, cx - 1 + i, cy + 4 - i));
    }
}

// Example: "R&&D &Tools" gives "R&D Tools"; a lone trailing '&' is dropped.
UnicodeString StripHotkey(const UnicodeString& Text) {
    UnicodeString out;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'&') {
            if (i + 1 < Text.size() && Text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += Text[i];
    }
    return out;
}

// Zero gives empty text. Modifiers come in the order Ctrl, Shift, Alt, so scCtrl|scShift|VK_F2
// gives "Ctrl+Shift+F2". Keys without a name show as "#" plus their decimal code.
UnicodeString ShortCutToText(TShortCut s) {
    if (!s) return UnicodeString();
    UnicodeString out;
    if (s & scCtrl) out += u"Ctrl+";
    if (s & scShift) out += u"Shift+";
    if (s & scAlt) out += u"Alt+";
    WORD key = s & 0xFF;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        out += static_cast<char16_t>(key);
    } else if (key >= VK_F1 && key <= VK_F12) {
        out += u"F" + Utf8ToUtf16(std::to_string(key - VK_F1 + 1));
    } else {
        switch (key) {
        case VK_DELETE: out += u"Del"; break;
        case VK_INSERT: out += u"Ins"; break;
        case VK_RETURN: out += u"Enter"; break;
        case VK_ESCAPE: out += u"Esc"; break;
        case VK_SPACE: out += u"Space"; break;
        case VK_BACK: out += u"BkSp"; break;
        case VK_TAB: out += u"Tab"; break;
        case VK_HOME: out += u"Home"; break;
        case VK_END: out += u"End"; break;
        case VK_PRIOR: out += u"PgUp"; break;
        case VK_NEXT: out += u"PgDn"; break;
        case VK_LEFT: out += u"Left"; break;
        case VK_RIGHT: out += u"Right"; break;
        case VK_UP: out += u"Up"; break;
        case VK_DOWN: out += u"Down"; break;
        default: out += u"#" + Utf8ToUtf16(std::to_string(key)); break;
        }
    }
    return out;
}
