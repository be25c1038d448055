#pragma once
// UTF_Text: a library text that is either plain or mark-up. A text whose first character is
// HTML_TEXT_MARKER (U+0163) is mark-up (drawn by DrawHTML, drawhtml.h) without the marker.
// drawUtfText is the text drawer of the grids, the sum panel and the schedule chart.
#include "platform/graphics/colors.h"
#include "platform/graphics/gdi.h"
#include "platform/rtl/unicode_string.h"

constexpr char16_t HTML_TEXT_MARKER = u'\u0163';

struct UTF_Text {
    UnicodeString text;
    bool html = false;

    UTF_Text() = default;
    explicit UTF_Text(const UnicodeString& source);

    // Plain text: DrawTextW with DT_NOPREFIX added (its result). Mark-up: DrawHTML (its result);
    // with DT_CENTER the rectangle is first made as wide as the measured text, centred.
    int draw(HDC hdc, TRect* rect, unsigned format);
};

// Draws (or with DT_CALCRECT measures) text in rect less hMargin / 2 on each side and 2 pixels at
// top and bottom, in textColor on a transparent background; word-wrapped text with DT_VCENTER is
// centred vertically by hand. Returns the drawer's result + 4. rect itself is not changed.
int drawUtfText(HDC hdc, int hMargin, TColor textColor, const TRect* rect, const UnicodeString& text,
                unsigned format);
