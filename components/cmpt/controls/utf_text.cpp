/*
 * Wraps a string as plain or mark-up text and draws it with DrawTextW or DrawHTML. drawUtfText
 * adds the margins, the colour, the transparent background and vertical centring around that draw.
 */
#include "components/cmpt/controls/utf_text.h"

#include "components/cmpt/controls/drawhtml.h"

UTF_Text::UTF_Text(const UnicodeString& source) {
    if (!source.empty() && source[0] == HTML_TEXT_MARKER) {
        html = true;
        text = source.substr(1);
    } else {
        text = source;
    }
}

int UTF_Text::draw(HDC hdc, TRect* rect, unsigned format) {
    if (!rect) return 0;
    const int length = static_cast<int>(text.size());
    if (!html) return DrawTextW(hdc, text.c_str(), length, rect, format | DT_NOPREFIX);
    if (format & DT_CENTER) {
        // Centred by hand: the rectangle takes the measured width, around its old centre.
        format &= ~DT_CENTER;
        TRect measured(0, 0, 10000, 10000);
        DrawHTML(hdc, text.c_str(), length, &measured, format | DT_CALCRECT);
        // With a measured width of 120 in a rect 100 wide, grow = 10, so Inflate widens each side
        // by 10. A narrower text gives a negative grow and shrinks the rect.
        const int grow = (measured.Width() - rect->Width()) / 2;
        rect->Inflate(grow, 0);
    }
    return DrawHTML(hdc, text.c_str(), length, rect, format);
}

int drawUtfText(HDC hdc, int hMargin, TColor textColor, const TRect* rect, const UnicodeString& text,
                unsigned format) {
    if (!hdc || !rect) return 0;
    UTF_Text t(text);
    TRect r(rect->Left + hMargin / 2, rect->Top + 2, rect->Right - hMargin / 2, rect->Bottom - 2);
    const unsigned fmt = format | DT_EDITCONTROL;
    int result;
    if (format & DT_CALCRECT) {
        result = t.draw(hdc, &r, fmt);
    } else {
        if ((format & DT_WORDBREAK) && (format & DT_VCENTER)) {
            // Word-wrapped text is centred vertically by hand.
            TRect measured = r;
            t.draw(hdc, &measured, fmt | DT_CALCRECT);
            // With r 40 high and the text 20 high, shift is 10: Top moves down by 10 and Bottom up
            // by 10.
            const int shift = (r.Height() - measured.Height()) / 2;
            r.Top += shift;
            r.Bottom -= shift;
        }
        SetTextColor(hdc, ColorToColorRef(textColor));
        const int oldMode = SetBkMode(hdc, TRANSPARENT);
        result = t.draw(hdc, &r, fmt);
        SetBkMode(hdc, oldMode);
    }
    // The + 4 equals the two 2-pixel insets taken off the top and bottom of r.
    return result + 4;
}
