/*
 * A speed button that paints through three static hooks shared by all buttons, then its image and
 * caption in rectangles from getImageRect and getCaptionRect. AdjustSize derives the width from
 * caption, image and drop-down part; the setters and font or text changes rerun it. A left press
 * in the drop-down part, or anywhere with WholeBtnDropDown, shows the popup menu. When a menu item
 * is set, the menu is first refilled from its sub-items. Free notification clears menu_item_ when
 * that item goes.
 */
#include "components/cmpt/controls/vo_custom_button.h"

#include "platform/graphics/draw_text.h"
#include "platform/vcl/application.h"
#include "platform/vcl/menus/popup_menu.h"

// Empty until the application assigns them; every call site checks them first.
custom_button_draw_hook VO_custom_button::m_draw_normal;
custom_button_draw_hook VO_custom_button::m_draw_hover;
custom_button_draw_hook VO_custom_button::m_draw_down;

VO_custom_button::VO_custom_button(TComponent* AOwner) : TSpeedButton(AOwner) {}

void VO_custom_button::setImageList(TImageList* list) {
    if (list == image_list_) return;
    image_list_ = list;
    AdjustSize();
    Invalidate();
}

void VO_custom_button::setImageIndex(int index) {
    if (index == image_index_) return;
    // The width depends on whether there is an image, not which: 2 to 5 only repaints, -1 to 3
    // resizes.
    const bool resize = index == -1 || image_index_ == -1;
    image_index_ = index;
    if (resize) AdjustSize();
    Invalidate();
}

void VO_custom_button::setMenuItem(TMenuItem* item) {
    // The old item stops notifying and the new one will, so Notification can clear the pointer;
    // null is accepted.
    if (menu_item_) menu_item_->RemoveFreeNotification(this);
    menu_item_ = item;
    if (item) item->FreeNotification(this);
}

void VO_custom_button::setSeparator(bool value) {
    if (value == separator_) return;
    separator_ = value;
    if (value) SetWidth(8);
    else AdjustSize();
}

void VO_custom_button::setShowCaption(bool value) {
    if (value == show_caption_) return;
    show_caption_ = value;
    if (GetAutoSize()) AdjustSize();
    Invalidate();
}

void VO_custom_button::set_selected(bool value) {
    if (value == selected_) return;
    selected_ = value;
    Invalidate();
}

void VO_custom_button::Notification(TComponent* AComponent, TOperation Operation) {
    // Keeps rebuild_menu from reading a freed item.
    if (Operation == opRemove && AComponent == menu_item_) menu_item_ = nullptr;
    TSpeedButton::Notification(AComponent, Operation);
}

bool VO_custom_button::canDrawCaption() const { return show_caption_ && !TextRef().empty(); }

bool VO_custom_button::hasAnyImage() { return (image_list_ && image_index_ >= 0) || !Glyph()->Empty(); }

TRect VO_custom_button::getImageRect() {
    TRect r = ClientRect();
    if (canDrawCaption()) {
        // The image takes a square at the left as wide as the button is high: 0..24 on a 24-pixel
        // button.
        r.Right = r.Bottom;
    } else if (GetPopupMenu()) {
        if (Vertical) r.Bottom -= DropDownWidth;
        else r.Right -= DropDownWidth;
    }
    return r;
}

TRect VO_custom_button::getCaptionRect() {
    TRect r = ClientRect();
    if (hasAnyImage()) r.Left = r.Bottom;
    if (GetPopupMenu()) {
        if (Vertical) r.Bottom -= DropDownWidth;
        else r.Right -= DropDownWidth;
    }
    return r;
}

void VO_custom_button::Paint() {
    drawBackground();
    if (!separator_) {
        drawImage();
        drawCaption();
    }
    // A disabled button runs the normal hook again over image and caption, except when it is held
    // down by DownWhenDisabled.
    if (!GetEnabled() && m_draw_normal && !(DownWhenDisabled && GetDown())) m_draw_normal(this, Canvas);
}

void VO_custom_button::drawBackground() {
    // First match wins: pressed, then hover or selected, then normal. A disabled button that is
    // not held down gets no background.
    const bool enabled = GetEnabled();
    if (State() == bsDown && enabled) {
        if (m_draw_down) m_draw_down(this, Canvas);
    } else if ((MouseInControl() || selected_) && enabled) {
        if (m_draw_hover) m_draw_hover(this, Canvas);
    } else if (enabled || (GetDown() && DownWhenDisabled)) {
        if (m_draw_normal) m_draw_normal(this, Canvas);
    }
    if (ComponentState.Contains(csDesigning)) {
        Canvas->Brush->Color = separator_ ? TColor(0x808080) : TColor(0xFFFFFF);
        Canvas->Rectangle(ClientRect());
    }
}

void VO_custom_button::drawImage() {
    const TRect r = getImageRect();
    if (image_list_ && image_index_ >= 0) {
        // The +1 rounds up: a 16-pixel image in 24 pixels starts at 4.
        const int x = r.Left + (r.Width() - image_list_->Width + 1) / 2;
        const int y = r.Top + (r.Height() - image_list_->Height + 1) / 2;
        image_list_->Draw(Canvas, x, y, image_index_, GetEnabled());
    } else if (!Glyph()->Empty()) {
        const int x = r.Left + (r.Width() - Glyph()->GetWidth() + 1) / 2;
        const int y = r.Top + (r.Height() - Glyph()->GetHeight() + 1) / 2;
        Canvas->Draw(x, y, Glyph());
    }
}

void VO_custom_button::drawCaption() {
    if (!canDrawCaption()) return;
    Canvas->Font->Assign(Font);
    if (!GetEnabled()) Canvas->Font->Color = TColor(0x808080);
    Canvas->Brush->Style = bsClear;
    TRect r = getCaptionRect();
    unsigned fmt = DT_VCENTER | DT_SINGLELINE;
    if (!hasAnyImage()) fmt |= DT_CENTER;
    Canvas->DrawText(GetText(), r, fmt);
}

void VO_custom_button::AdjustSize() {
    // Skipped while streaming, so stored widths are not recomputed from partly read properties.
    if (!GetAutoSize() || ComponentState.Contains(csLoading) || ComponentState.Contains(csReading)) return;
    if (separator_) {
        SetWidth(8);
        return;
    }
    Canvas->Font->Assign(Font);
    int w = canDrawCaption() ? Canvas->TextWidth(GetText()) : 0;
    if (hasAnyImage()) {
        const int iw = image_list_ && image_index_ >= 0 ? image_list_->Width : Glyph()->GetWidth();
        // On a 22-pixel-high button with a 16-pixel image this adds 16 + 6*3/2 = 25; without an
        // image, 12.
        w += iw + (GetClientHeight() - iw) * 3 / 2;
    } else {
        w += 12;
    }
    if (GetPopupMenu() || WholeBtnDropDown) w += DropDownWidth + 2;
    SetWidth(w);
}

bool VO_custom_button::in_drop_down_part(int X, int Y) const {
    // With width 40 and DropDownWidth 10, X from 30 on is the drop-down part.
    return Vertical ? GetHeight() - Y <= DropDownWidth : GetWidth() - X <= DropDownWidth;
}

// Runs only when a popup menu exists; only the direct sub-items are copied, with their handlers
// shared.
void VO_custom_button::rebuild_menu() {
    TPopupMenu* menu = GetPopupMenu();
    menu->Items->Clear();
    for (int i = 0; i < menu_item_->Count(); ++i) {
        TMenuItem* from = menu_item_->Items(i);
        auto* to = new TMenuItem(menu);
        to->SetCaption(from->GetCaption());
        to->ShortCut = from->ShortCut;
        to->SetChecked(from->GetChecked());
        to->Default = from->Default;
        to->GroupIndex = from->GroupIndex;
        to->SetEnabled(from->GetEnabled());
        to->Hint = from->Hint;
        to->Tag = from->Tag;
        to->ImageIndex = from->ImageIndex;
        to->RadioItem = from->RadioItem;
        to->SetVisible(from->GetVisible());
        to->OnClick = from->OnClick;
        to->OnDrawItem = from->OnDrawItem;
        to->OnAdvancedDrawItem = from->OnAdvancedDrawItem;
        to->OnMeasureItem = from->OnMeasureItem;
        menu->Items->Add(to);
    }
}

// The menu under the button; the button looks pressed while it is open and no click results.
void VO_custom_button::drop_down() {
    TPopupMenu* menu = GetPopupMenu();
    const TPoint at = ClientToScreen(TPoint(0, GetHeight()));
    if (menu_item_) rebuild_menu();
    TWinControl* parent = GetParent();
    if (parent) ::SetCapture(parent->Handle());
    const bool hints = Application->ShowHint;
    Application->ShowHint = false;
    // Popup returns once the menu has closed, so the lines below run after it.
    menu->Popup(at.X, at.Y);
    // The capture taken for the menu ends with the menu (the press that opened it is over).
    if (parent && ::GetCapture() == parent->GetHandle()) SetCaptureControl(nullptr);
    state_ = bsUp;
    Invalidate();
    // The point lies outside the button, so the release does not count as a click.
    TSpeedButton::MouseUp(mbLeft, {}, -100, -100);
    Application->ShowHint = hints;
}

void VO_custom_button::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && GetPopupMenu() && (WholeBtnDropDown || in_drop_down_part(X, Y))) {
        // The base press comes first, so the button shows pressed while the menu is open.
        TSpeedButton::MouseDown(Button, Shift, X, Y);
        drop_down();
        return;
    }
    TSpeedButton::MouseDown(Button, Shift, X, Y);
}

void VO_custom_button::MouseMove(TShiftState Shift, int X, int Y) {
    if (GetPopupMenu() && !WholeBtnDropDown) {
        const bool hot = in_drop_down_part(X, Y);
        // Repaints only when the cursor crosses into or out of the drop-down part.
        if (hot != drop_down_hot_) {
            drop_down_hot_ = hot;
            Invalidate();
        }
    }
    TSpeedButton::MouseMove(Shift, X, Y);
}

void VO_custom_button::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TSpeedButton::MouseUp(Button, Shift, X, Y);
}

void VO_custom_button::WndProc(TMessage& Message) {
    TSpeedButton::WndProc(Message);
    // Runs after the base, so the new font or text is already in place.
    if (Message.Msg == CM_FONTCHANGED || Message.Msg == CM_TEXTCHANGED) AdjustSize();
}
