#pragma once
// DrawHTML: draws a short text with a small mark-up into a rectangle, word by word, or measures it.
// Tags (any letter case): <b>/<strong> bold, <i>/<em> italic, <u> underline, <sub>, <sup>,
// <font color=#RRGGBB> text colour, <hl>, <sl>, <mk> highlighted words (white text on green,
// magenta or orange), <br> line break, <p> paragraph break. Unknown tags are drawn as words,
// unknown end tags vanish.
//
// count < 0: text is zero-terminated. rect null: from the device context's current position
// (MoveToEx), as wide as the device allows. format: DrawTextW flags; DT_CENTER, DT_RIGHT, DT_VCENTER
// and DT_EXPANDTABS are ignored, DT_WORDBREAK wraps at spaces, DT_SINGLELINE ignores <br> and <p>,
// DT_CALCRECT measures without drawing.
// Result: measuring into a rectangle sets its right edge to the widest line and its bottom below
// the last line, and returns the height + 2; otherwise the vertical offset of the last line.
// 0 (and nothing done) for a null hdc or text. The device context comes back unchanged.
#include "platform/graphics/gdi.h"

int DrawHTML(HDC hdc, const char16_t* text, int count, RECT* rect, unsigned format);
