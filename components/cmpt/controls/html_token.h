#pragma once
// The mark-up tokenizer and colour parser behind DrawHTML. Every read stays inside the text given
// (and a tag's colour inside its own token).
#include "platform/graphics/types.h"

// Token codes; an end tag has HTML_END_TAG or-ed in.
enum : int {
    HTML_TEXT = 0,
    HTML_BOLD = 1,
    HTML_BREAK = 2,
    HTML_FONT = 3,
    HTML_HIGHLIGHT = 4,  // "hl"
    HTML_ITALIC = 5,
    HTML_PARAGRAPH = 6,
    HTML_SELECT = 7,     // "sl"
    HTML_SUB = 8,
    HTML_SUP = 9,
    HTML_UNDERLINE = 10,
    HTML_MARK = 11,      // "mk"
    HTML_END_TAG = 0x100,
    HTML_END_OF_TEXT = -1,
};

// One row of the tag table.
struct Html_tag {
    const char16_t* name;
    int code;
    bool attributes;  // may carry text up to its '>' (only "font")
    bool block;       // starts a new line and swallows the white space around it
    COLORREF background;  // highlight rows: their background colour
};
constexpr int HTML_TAG_ROWS = 14;
extern const Html_tag html_tags[HTML_TAG_ROWS];

// Space, no-break space, tab and line feed (a carriage return is an ordinary character).
bool isHtmlWhiteSpace(char16_t c);

// Reads the next token from text (remaining units left; both move past the token). pendingSpace
// (kept by the caller) becomes true when white space precedes the token and stays true until the
// caller clears it; a block tag clears it. Returns HTML_END_OF_TEXT when only white space is left,
// else the token's code (with HTML_END_TAG for an end tag); token and length give the token's
// text ('<' and '>' included for tags). row receives the tag table row (0 for a word).
int getHtmlToken(const char16_t*& text, int& remaining, const char16_t*& token, int& length, bool& pendingSpace,
                 int& row);

// 0..15 for 0-9, A-F, a-f; 0 for any other character.
int hexDigitValue(char16_t c);
// The colour after "color=" in [text, end): an optional quote and '#' skipped, then six hex digits
// as red, green and blue pairs; a digit that is not there counts as 0.
COLORREF parseHtmlColor(const char16_t* text, const char16_t* end);
