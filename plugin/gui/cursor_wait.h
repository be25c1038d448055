#pragma once
// CursorWait: the hour-glass over every window for as long as the object lives. The cursor shown
// before comes back when it goes, also when an exception passes.
#include "platform/vcl/control_types.h"

class CursorWait {
public:
    CursorWait();
    ~CursorWait();
    CursorWait(const CursorWait&) = delete;
    CursorWait& operator=(const CursorWait&) = delete;

private:
    TCursor saved;
};
