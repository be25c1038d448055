#pragma once
// InputQuery / InputBox: a small modal dialog with a prompt, one text field and OK / Cancel
// (controls named lbl_prompt, edt_value, btn_ok, btn_cancel for the test driver).
#include "platform/rtl/unicode_string.h"

// True when the user confirmed; Value then holds the text (it is unchanged otherwise).
bool InputQuery(const UnicodeString& ACaption, const UnicodeString& APrompt, UnicodeString& Value);
// The text the user confirmed, or ADefault.
UnicodeString InputBox(const UnicodeString& ACaption, const UnicodeString& APrompt, const UnicodeString& ADefault);
