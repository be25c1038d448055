#pragma once
// The library's message box: a modal, always-on-top dialog with a multi-line message beside an
// icon, a row (or grid) of standard and custom buttons, an optional "don't show again" check box,
// and an accessible object for screen readers whose name is the message.
#include <vector>

#include "components/cmpt/controls/message_layout.h"
#include "components/cmpt/controls/sizeform.h"
#include "components/cmpt/controls/vo_panel.h"
#include "platform/vcl/stdctrls/button.h"
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/image.h"
#include "platform/vcl/stdctrls/label.h"

namespace VO {
class Accessible;
}

// BCM_SETSHIELD: the button shows the elevation shield beside its caption (lParam non-zero).
constexpr UINT BCM_SETSHIELD = 0x160C;

// A button of the dialog: a push button that can show the shield.
class message_dialog_button : public TButton {
public:
    using TButton::TButton;
    bool shield() const { return shield_; }

protected:
    void DefaultHandler(TMessage& Message) override;

private:
    bool shield_ = false;
};

class Tdlg_message : public TSizeForm {
public:
    Tdlg_message();
    ~Tdlg_message() override;

    VO_Panel* pnl_btns;
    TCheckBox* check_dont_show;
    VO_Panel* pnl_main;
    VO_Panel* pnl_icon;
    TImage* image;
    VO_Panel* pnl_message;
    VO_Panel* pnl_space;
    VO_Panel* pnl_line;

    // Lays the dialog out, shows it modally and answers the result (see showMessageDialog).
    int run(const char16_t* message, const char16_t* caption, unsigned flags, const char16_t* customButtons,
            const char16_t* replacementCaptions);

    int result = 0;
    std::vector<message_dialog_button*> buttons;
    message_dialog_button* cancel_button = nullptr;
    message_dialog_button* default_button = nullptr;
    message_dialog_button* last_standard = nullptr;
    std::vector<TLabel*> lines;
    int buttons_width = 0;
    int client_width = 0;
    UnicodeString message_text;

    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    void button_click(TObject* Sender);
    void WndProc(TMessage& Message) override;
    // The accessible object handed to assistive tools (null until first asked for).
    VO::Accessible* accessible() const { return accessible_; }

private:
    void layout_buttons(unsigned flags, const char16_t* customButtons, const char16_t* replacementCaptions);
    void layout_message(const UnicodeString& message);
    void set_icon(unsigned flags);
    void set_message_font();
    VO::Accessible* accessible_ = nullptr;
};

// Shows the dialog. flags: bits 0-3 the button set, bits 4-7 the icon (0x10 hand, 0x20 question,
// 0x30 exclamation, 0x40 asterisk). customButtons and replacementCaptions: captions separated by
// '|'. With dontShowAgain the check box shows and its state comes back there. The result is the
// value of the standard button pressed (6, 7, 2...) or -(k + 1) for custom button k.
int showMessageDialog(const char16_t* message, const char16_t* caption, unsigned flags, const char16_t* customButtons,
                      const char16_t* replacementCaptions, bool* dontShowAgain);
