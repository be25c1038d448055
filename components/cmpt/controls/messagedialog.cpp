/*
 * Builds the message dialog in code; run then fills it in a fixed order: icon, caption, font,
 * buttons laid out by layout_message_buttons, message labels, and the place of the check box.
 * Buttons and text size each other: layout_message clamps the width against the buttons' width,
 * and FormShow, once the labels are wrapped, sets the heights and right-aligns the buttons. A
 * click turns the button's Tag into the result, and WM_GETOBJECT hands screen readers a lazily
 * made MessageBoxAccessible that the destructor disconnects.
 */
#include "components/cmpt/controls/messagedialog.h"

#include <algorithm>

#include "components/cmpt/controls/message_box_accessible.h"
#include "components/cmpt/controls/vo_localization.h"
#include "platform/graphics/gdi.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/system_parameters.h"
#include "platform/win/win_events.h"

// ---------------------------------------------------------------- the button

namespace {
// The shield: a small blue and yellow quartered badge, shown beside the caption.
TImageList* shield_image() {
    // Built once on the first call and kept for the process; fuchsia is the list's mask colour, so
    // the background is drawn transparent.
    static TImageList* list = [] {
        auto* l = new TImageList(12, 12);
        TBitmap b;
        b.SetSize(12, 12);
        b.Canvas->Brush->Color = clFuchsia;
        b.Canvas->FillRect(TRect(0, 0, 12, 12));
        b.Canvas->Pen->Color = RGB(40, 60, 120);
        b.Canvas->Brush->Color = RGB(60, 110, 210);
        b.Canvas->Rectangle(0, 0, 12, 12);
        b.Canvas->Brush->Color = RGB(250, 200, 40);
        b.Canvas->FillRect(TRect(6, 1, 11, 6));
        b.Canvas->FillRect(TRect(1, 6, 6, 11));
        l->AddMasked(&b, clFuchsia);
        return l;
    }();
    return list;
}
}  // namespace

void message_dialog_button::DefaultHandler(TMessage& Message) {
    // The shield message is handled here instead of being passed on: a non-zero LParam shows image
    // 0 of the shield list left of the caption, zero removes the images.
    if (Message.Msg == BCM_SETSHIELD) {
        shield_ = Message.LParam != 0;
        Images = shield_ ? shield_image() : nullptr;
        ImageIndex = shield_ ? 0 : -1;
        ImageAlignment = iaLeft;
        Invalidate();
        return;
    }
    TButton::DefaultHandler(Message);
}

// ---------------------------------------------------------------- the dialog

namespace {
template <class T>
T* make_part(TComponent* owner, TWinControl* parent, const char16_t* name, TRect bounds) {
    auto* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBoundsRect(bounds);
    return c;
}

VO_Panel* make_panel(TComponent* owner, TWinControl* parent, const char16_t* name, TRect bounds, TAlign align,
                     int border = 0) {
    auto* p = make_part<VO_Panel>(owner, parent, name, bounds);
    p->SetAlign(align);
    p->SetBevelOuter(bvNone);
    p->SetBorderWidth(border);
    return p;
}
}  // namespace

// The design of the dialog, built in code. Border widths lie outside the client area here, so
// children stand at (0, 0) where the design has them at the border.
Tdlg_message::Tdlg_message() : TSizeForm(nullptr, 0) {
    SetName(u"dlg_message");
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetBorderStyle(bsDialog);
    SetText(u"dlg_message");
    SetClientSize(251, 103);
    SetColor(clBtnFace);
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    pnl_btns = make_panel(this, this, u"pnl_btns", TRect(0, 83, 251, 103), alBottom);
    pnl_btns->Tag = 2;
    check_dont_show = make_part<TCheckBox>(this, pnl_btns, u"check_dont_show", TRect(9, 0, 188, 20));
    check_dont_show->SetText(localizedText(LT_CHECK_DONT_SHOW_AGAIN));
    check_dont_show->SetVisible(false);
    pnl_main = make_panel(this, this, u"pnl_main", TRect(0, 0, 251, 56), alTop);
    pnl_icon = make_panel(this, pnl_main, u"pnl_icon", TRect(0, 0, 56, 56), alLeft, 12);
    image = make_part<TImage>(this, pnl_icon, u"image", TRect(0, 0, 32, 32));
    image->SetAutoSize(true);
    pnl_message = make_panel(this, pnl_main, u"pnl_message", TRect(56, 0, 251, 56), alClient, 12);
    pnl_space = make_panel(this, pnl_message, u"pnl_space", TRect(0, 0, 171, 1), alTop);
    pnl_line = make_panel(this, this, u"pnl_line", TRect(0, 81, 251, 83), alBottom);
    pnl_line->SetBevelOuter(bvLowered);
    OnShow = [this](TObject* s) { FormShow(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
}

Tdlg_message::~Tdlg_message() {
    Destroying();
    // Buttons and labels are created without an owner, so the dialog deletes them itself.
    for (TButton* b : buttons) delete b;
    for (TLabel* l : lines) delete l;
    buttons.clear();
    lines.clear();
    if (accessible_) {
        // A screen reader may still hold the object: from now on it answers "disconnected".
        accessible_->disconnect();
        accessible_->Release();
        accessible_ = nullptr;
    }
}

void Tdlg_message::button_click(TObject* Sender) {
    // The button's Tag holds its value, so custom buttons give negative results; ModalResult 1
    // ends ShowModal with the value run checks for.
    result = message_result(static_cast<int>(static_cast<TComponent*>(Sender)->Tag));
    if (ModalResult == mrNone) ModalResult = 1;
}

void Tdlg_message::set_icon(unsigned flags) {
    const char16_t* id = nullptr;
    // Bits 4 to 7 of the flags choose the icon; any other value, or a failed load, hides the icon
    // panel and the client-aligned message panel takes its room.
    switch (flags & 0xF0) {
    case 0x10: id = IDI_HAND; break;
    case 0x20: id = IDI_QUESTION; break;
    case 0x30: id = IDI_EXCLAMATION; break;
    case 0x40: id = IDI_ASTERISK; break;
    default: break;
    }
    HICON icon = id ? LoadIconW(nullptr, id) : nullptr;
    if (!icon) {
        pnl_icon->Hide();
        return;
    }
    image->Picture->Bitmap()->Assign(BitmapOf(icon));
    image->Picture->Changed();
}

void Tdlg_message::set_message_font() {
    NONCLIENTMETRICSW m;
    // When the metrics cannot be read, the form keeps its current font.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) return;
    TFontData font = LogFontToFontData(m.lfMessageFont);
    font.Color = clWindowText;
    Font->SetData(font);
}

void Tdlg_message::layout_buttons(unsigned flags, const char16_t* customButtons, const char16_t* replacementCaptions) {
    // Captions are measured in the hooked dialog font when one is set, else in the form's font set
    // just before by set_message_font.
    if (hookFonts && hookSettings && hookFonts[hookSettings->dialog_font_index].font)
        Canvas->Font->Assign(hookFonts[hookSettings->dialog_font_index].font);
    else
        Canvas->Font->Assign(Font);
    const message_buttons layout = layout_message_buttons(
        flags, customButtons, replacementCaptions, [this](const UnicodeString& s) { return Canvas->TextWidth(s); });
    const int n = static_cast<int>(layout.buttons.size());
    for (int i = 0; i < n; ++i) {
        const message_button& spec = layout.buttons[i];
        // ModalResult stays mrNone so only button_click ends the dialog; the names run Btn1, Btn2
        // and so on.
        auto* b = new message_dialog_button(nullptr);
        b->SetName(u"Btn" + Utf8ToUtf16(std::to_string(i + 1)));
        b->SetParent(pnl_btns);
        b->ModalResult = mrNone;
        b->Tag = spec.value;
        b->SetText(spec.caption);
        b->SetBoundsRect(spec.bounds);
        b->OnClick = [this](TObject* s) { button_click(s); };
        if (spec.shield) b->Perform(BCM_SETSHIELD, 0, 1);
        buttons.push_back(b);
    }
    // Every button set has at least one button, so these indices are always in range.
    default_button = buttons[layout.default_index];
    cancel_button = buttons[layout.cancel_index];
    last_standard = buttons[layout.last_standard];
    cancel_button->Cancel = true;
    default_button->Default = true;
    pnl_btns->SetHeight(layout.panel_height);
    // Read by layout_message, which therefore has to run after this.
    buttons_width = layout.width;
}

void Tdlg_message::layout_message(const UnicodeString& message) {
    message_text = message;
    const std::vector<UnicodeString> text = split_message_lines(message);
    int widest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Each line is first auto-sized without wrapping so that its natural width can be
        // measured.
        auto* label = new TLabel(nullptr);
        label->SetName(u"Txt" + Utf8ToUtf16(std::to_string(i + 1)));
        label->SetParent(pnl_message);
        label->SetWordWrap(false);
        label->SetBounds(0, 0, 1, 1);
        label->SetParentFont(true);
        label->SetAutoSize(true);
        label->SetText(text[i]);
        widest = std::max(widest, label->GetWidth());
        lines.push_back(label);
    }
    const int b = pnl_message->GetBorderWidth();
    // Adds what lies in the client area beside the message panel and both borders to the widest
    // line: widest 300, client 251, panel 195, border 12 gives 300 + 56 + 24 = 380.
    const int w = widest + GetClientWidth() - pnl_message->GetWidth() + 2 * b;
    client_width = clamp_message_width(w, buttons_width, Screen->DesktopWidth(), check_dont_show->GetVisible());
    SetClientWidth(client_width);
    int top = pnl_space->GetTop() + pnl_space->GetHeight() + 1;
    // Now wrapped to the clamped width and top-aligned in list order, each placed just below the
    // one before so alTop keeps that order.
    for (TLabel* label : lines) {
        label->SetAutoSize(false);
        label->SetWordWrap(true);
        label->SetBounds(0, top, 1, 1);
        label->SetAlign(alTop);
        top = label->GetTop() + label->GetHeight() + 1;
    }
}

void Tdlg_message::FormShow(TObject*) {
    // Word-wrapped to the panel's width, each line right below the one before (the panel grows
    // to hold them below).
    int bottom = pnl_space->GetTop() + pnl_space->GetHeight();
    for (TLabel* label : lines) {
        label->SetAutoSize(true);
        label->SetTop(bottom);
        bottom += label->GetHeight();
    }
    const int b = pnl_message->GetBorderWidth();
    // Heights as the design measures them, from the outer edge of the message panel.
    const int t = b + bottom + b;
    // A short message is centred against the icon: the main panel takes the icon panel's height
    // and the spacer at the top pads the text down; otherwise the main panel grows to the text.
    if (t + 2 * b < pnl_icon->GetHeight()) {
        pnl_main->SetHeight(pnl_icon->GetHeight());
        pnl_space->SetHeight((image->GetHeight() - t) / 2 + pnl_icon->GetBorderWidth() - b);
    } else {
        pnl_main->SetHeight(t + 2 * b);
    }
    const int cw = GetClientWidth();
    // When the dialog is wider than the buttons need, every button moves right by the difference,
    // so the group ends at the right edge.
    if (buttons_width < cw)
        for (TButton* button : buttons) button->SetLeft(button->GetLeft() + cw - buttons_width);
    SetClientHeight(pnl_main->GetHeight() + pnl_btns->GetHeight());
    setActiveControlSafe(this, default_button);
}

void Tdlg_message::FormActivate(TObject*) {
    // Tells accessibility clients on every activation that the dialog's client area has selection
    // and focus.
    NotifyWinEvent(EVENT_OBJECT_SELECTION, Handle(), OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_FOCUS, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void Tdlg_message::WndProc(TMessage& Message) {
    if (Message.Msg == WM_GETOBJECT) {
        // Only the client object is answered here; other object ids return without reaching the
        // inherited handler.
        if (static_cast<LONG>(Message.LParam) != OBJID_CLIENT) return;
        // Made on the first request and reused for the dialog's lifetime; the destructor
        // disconnects and releases it.
        if (!accessible_) {
            accessible_ = new MessageBoxAccessible(this);
            NotifyWinEvent(EVENT_OBJECT_SELECTION, Handle(), OBJID_CLIENT, CHILDID_SELF);
            NotifyWinEvent(EVENT_OBJECT_FOCUS, Handle(), OBJID_CLIENT, CHILDID_SELF);
        }
        Message.Result = LresultFromObject(IID_IAccessible, Message.WParam, static_cast<IAccessible*>(accessible_));
        return;
    }
    TSizeForm::WndProc(Message);
}

int Tdlg_message::run(const char16_t* message, const char16_t* caption, unsigned flags,
                      const char16_t* customButtons, const char16_t* replacementCaptions) {
    set_icon(flags);
    SetText(caption ? caption : u"");
    set_message_font();
    layout_buttons(flags, customButtons, replacementCaptions);
    layout_message(message ? message : u"");
    // Centred vertically in the button panel, whose height layout_buttons has just set.
    if (check_dont_show->GetVisible())
        check_dont_show->SetTop((pnl_btns->GetHeight() - check_dont_show->GetHeight()) / 2);
    // Any other result of the modal loop is taken as a press of the cancel button.
    if (ShowModal() != 1) button_click(cancel_button);
    return result;
}

int showMessageDialog(const char16_t* message, const char16_t* caption, unsigned flags,
                      const char16_t* customButtons, const char16_t* replacementCaptions, bool* dontShowAgain) {
    std::unique_ptr<Tdlg_message> dlg(NewComponent<Tdlg_message>());
    // Shown before run so that clamp_message_width sees it and widens the dialog to at least 400.
    if (dontShowAgain) dlg->check_dont_show->SetVisible(true);
    const int result = dlg->run(message, caption, flags, customButtons, replacementCaptions);
    // Read after the dialog has closed; nothing is written when the pointer is null.
    if (dontShowAgain) *dontShowAgain = dlg->check_dont_show->GetChecked();
    return result;
}
