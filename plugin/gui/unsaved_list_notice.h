#pragma once
// What the user hears of a saved-list change that could not be written (the file's lock held by
// another viewer past the wait, a folder that takes no file, a full disk): the change stays in
// the window and goes with its next save, or once more when the window closes.
#include "platform/rtl/unicode_string.h"

// The message box a save or delete from the menu shows when its file could not be written: the
// library's error caption, the error icon and OK, with `text` (the language file's), or an
// English sentence when `text` is empty.
void tell_list_not_saved(const UnicodeString& text);

// One line on standard error naming the file that changes made in the window never reached (the
// window closed while they still could not be written).
void report_list_not_saved(const UnicodeString& path);
