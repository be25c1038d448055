#pragma once
// Overwrite typing, shared by the library's edits and combo box: with insert mode off a typed
// character takes the place of the selection, or of the character after the caret when nothing is
// selected. Typing at the end of the text, control keys, and a control character after the caret
// (a line break) are left to the control's usual typing.
#include "platform/rtl/unicode_string.h"

// A control character (C0, DEL or C1); these never overwrite and are never overwritten.
bool is_control_char(char16_t c);

// The part of the text one typed key takes the place of: [start, start + length), the selection
// or the character after the caret. False when the key does not overwrite (the control types it as
// usual). Reads the text only where the caret is, so an edit can replace the range in place.
bool overwrite_range(const UnicodeString& text, int selStart, int selLength, char16_t key, int& start, int& length);

// Applies one typed key to text whose selection starts at selStart (0-based caret) and is
// selLength long: true when the key overwrote (text changed, selStart is the caret after the typed
// character and the control must swallow the key), false when nothing changed.
bool overwrite_typed_key(UnicodeString& text, int& selStart, int selLength, char16_t key);
