/*
 * Implements the edit button. The first button constructed loads the visual-styles functions and
 * opens the combobox and button themes, and the last one destroyed closes them; m_ref_count counts
 * the live buttons. Paint either uses the framework's flat drawing or drawThemedButton, then
 * centres the image over it for EBT_IMAGE. drawThemedButton uses the themes while both are open
 * and DrawFrameControl otherwise.
 */
#include "components/cmpt/controls/vo_edit_button.h"

#include "components/cmpt/controls/vo_localization.h"
#include "platform/vcl/application.h"
#include "platform/vcl/stdctrls/draw_frame.h"
#include "platform/vcl/system_parameters.h"

const TVisualStylesApi* VO_edit_button::m_styles = nullptr;
int VO_edit_button::m_ref_count = 0;
HTHEME VO_edit_button::hThemeCombo = nullptr;
HTHEME VO_edit_button::hThemeButton = nullptr;

namespace {
// The hint names the F4 key, which the edits' end_key_down turns into a click of this button.
UnicodeString combo_hint() { return UnicodeString(localizedText(LT_COMBO_SHOW_MENU)) + u" (F4)"; }
}  // namespace

VO_edit_button::VO_edit_button(TWinControl* owner) : TSpeedButton(owner) {
    // Post-increment: only the call that finds the count at 0 loads the styles; later buttons
    // share the handles already open.
    if (m_ref_count++ == 0) {
        m_styles = LoadVisualStyles();
        if (m_styles) {
            // Without an application object the themes are opened against a null window.
            HWND app = Application ? Application->Handle() : nullptr;
            hThemeCombo = m_styles->OpenThemeData(app, u"combobox");
            hThemeButton = m_styles->OpenThemeData(app, u"button");
        }
    }
    SetCursor(crArrow);
    // The width of a vertical scroll bar; the edit core sets 18 right after construction.
    SetWidth(GetSystemMetrics(SM_CXVSCROLL));
    SetParent(owner);
    set_type(EBT_COMBO);
}

VO_edit_button::~VO_edit_button() {
    Destroying();
    // Pre-decrement: only the last button unloads; m_styles is tested because loading may have
    // failed, leaving both handles null.
    if (--m_ref_count == 0 && m_styles) {
        if (hThemeCombo) m_styles->CloseThemeData(hThemeCombo);
        if (hThemeButton) m_styles->CloseThemeData(hThemeButton);
        FreeVisualStyles();
        m_styles = nullptr;
        hThemeCombo = hThemeButton = nullptr;
    }
}

// Both themes must be open; if either failed, drawing falls back to the classic frame controls.
bool VO_edit_button::get_visual_styles_enabled() const { return hThemeCombo && hThemeButton; }

void VO_edit_button::set_type(EDIT_BUTTON_type type) {
    type_ = type;
    if (type == EBT_COMBO) SetHint(combo_hint());
    Invalidate();
}

void VO_edit_button::set_images(TImageList* images) {
    images_ = images;
    Invalidate();
}

void VO_edit_button::set_image_index(int index) {
    image_index_ = index;
    Repaint();
}

void VO_edit_button::Paint() {
    // bsExclusive counts as pressed too, so a button held down draws sunken and shifts its image.
    const bool pressed = State() == bsDown || State() == bsExclusive;
    if (GetFlat()) TSpeedButton::Paint();
    else drawThemedButton(pressed);
    if (images_ && type_ == EBT_IMAGE) {
        // The image moves one pixel right and down while pressed, e.g. width 18 and a 16-wide
        // image give x = 1, pressed x = 2.
        const int p = pressed ? 1 : 0;
        images_->Draw(Canvas, (GetWidth() - images_->Width) / 2 + p, (GetHeight() - images_->Height) / 2 + p,
                      image_index_, GetEnabled());
    }
}

void VO_edit_button::drawThemedButton(bool pressed) {
    TRect r(0, 0, GetWidth(), GetHeight());
    if (get_visual_styles_enabled()) {
        // Theme state from the code: 3 when pressed, 2 while the mouse is over it, 1 otherwise; a
        // disabled button takes 4 regardless.
        int state = pressed ? 3 : MouseInControl() ? 2 : 1;
        if (!GetEnabled()) state = 4;
        HTHEME theme = hThemeCombo;
        if (type_ == EBT_IMAGE) {
            theme = hThemeButton;
            // The push-button theme is drawn one pixel beyond the left, top and bottom edges; the
            // right edge stays.
            r.Left -= 1;
            r.Top -= 1;
            r.Bottom += 1;
        }
        m_styles->DrawThemeBackground(theme, Canvas, 1, state, &r, nullptr);
        return;
    }
    // Classic drawing: the combo arrow frame, or a push button for EBT_IMAGE; pressed adds the
    // sunken flat look, disabled the inactive one.
    UINT kind = DFC_SCROLL, flags = DFCS_SCROLLCOMBOBOX;
    if (type_ == EBT_IMAGE) {
        kind = DFC_BUTTON;
        flags = DFCS_BUTTONPUSH;
    }
    if (pressed) flags |= DFCS_PUSHED | DFCS_FLAT;
    if (!GetEnabled()) flags |= DFCS_INACTIVE;
    DrawFrameControl(Canvas, &r, kind, flags);
}
