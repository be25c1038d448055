#pragma once
// The message dialog's layout as plain functions: the button sets and their values, the custom
// and replacement captions with their markers ('#' Cancel, '$' Default, '~' shield, in that order),
// the buttons' places in rows, the message lines and the width clamps.
#include <functional>
#include <vector>

#include "platform/graphics/types.h"
#include "platform/rtl/unicode_string.h"

// The standard buttons of a button set (the low four bits of the flags): sets 0 OK; 1 OK, Cancel;
// 2 Abort, Retry, Ignore; 3 Yes, No, Cancel; 4 Yes, No; 5 Retry, Cancel; any other set as set 0.
struct message_button_set {
    int count;
    int values[3];
    int captions;  // the localization entry with the captions separated by '|'
};
const message_button_set& standard_buttons(unsigned flags);

struct message_button {
    UnicodeString caption;  // without its markers
    int value = 0;          // standard value, or 10 + k for custom button k
    bool shield = false;
    TRect bounds;           // in the button panel
};

struct message_buttons {
    std::vector<message_button> buttons;
    int standard_count = 0;
    int default_index = 0;
    int cancel_index = 0;
    int last_standard = 0;
    int panel_height = 0;  // the button panel's height
    int width = 0;         // the client width the buttons need
};

// Lays the buttons out: standard ones first (a non-empty replacement entry replaces a caption),
// then the custom ones; 3 a row (2 when there are 4), an incomplete last row of more than 4
// buttons centred; wide captions push the following buttons of their row right. text_width
// measures a caption in the dialog's font.
message_buttons layout_message_buttons(unsigned flags, const char16_t* customButtons,
                                       const char16_t* replacementCaptions,
                                       const std::function<int(const UnicodeString&)>& text_width);

// A dialog result from a button value: custom values (above 9) give -(k + 1), others stay.
int message_result(int value);

// The message's lines: split at line feeds, empty lines at the end dropped.
std::vector<UnicodeString> split_message_lines(const UnicodeString& text);

// The client width for text width w: at most half the desktop, at least the buttons' width, at
// most 520, at least 400 with the check box.
int clamp_message_width(int w, int buttonsWidth, int desktopWidth, bool checkBox);
