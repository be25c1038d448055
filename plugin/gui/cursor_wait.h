#pragma once
// CursorWait: the hour-glass for the length of a scope; the cursor that was shown before comes
// back at scope exit, also when an exception passes.
#include "platform/vcl/screen.h"

class CursorWait {
public:
    CursorWait() : saved(Screen->Cursor) { Screen->Cursor = crHourGlass; }
    ~CursorWait() { Screen->Cursor = saved; }
    CursorWait(const CursorWait&) = delete;
    CursorWait& operator=(const CursorWait&) = delete;

private:
    TCursor saved;
};
