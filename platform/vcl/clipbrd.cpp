/*
 * Forwards each TClipboard call to Backend(); Clipboard() returns one function-local static
 * object, created on first use.
 */
#include "platform/vcl/clipbrd.h"

#include "platform/backend/backend.h"

// Text is read only when the backend reports some; otherwise the result is empty.
UnicodeString TClipboard::GetAsText() const { return Backend().HasClipboardText() ? Backend().GetClipboardText() : UnicodeString(); }

void TClipboard::SetAsText(UnicodeString text) { Backend().SetClipboardText(text); }

bool TClipboard::HasText() const { return Backend().HasClipboardText(); }

// Clearing writes empty text.
void TClipboard::Clear() { Backend().SetClipboardText(UnicodeString()); }

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
