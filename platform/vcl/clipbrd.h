#pragma once
// TClipboard: the process's view of the system clipboard (text). It goes through the backend, so
// with a real window system the text is shared with other programs; the headless backend keeps it
// in memory for tests.
#include "platform/rtl/property.h"
#include "platform/rtl/unicode_string.h"

class TClipboard {
public:
    UnicodeString GetAsText() const;
    void SetAsText(UnicodeString text);
    // True when the clipboard holds text (CF_UNICODETEXT).
    bool HasText() const;
    void Clear();
    TProperty<TClipboard, UnicodeString, &TClipboard::GetAsText, &TClipboard::SetAsText> AsText{this};
};

// The process's one clipboard object.
TClipboard* Clipboard();
