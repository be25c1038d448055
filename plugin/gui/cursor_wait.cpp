/*
 * Saves the screen cursor, shows the hour-glass, and restores the saved cursor on destruction.
 */
#include "plugin/gui/cursor_wait.h"

#include "platform/vcl/screen.h"

CursorWait::CursorWait() : saved(Screen->Cursor) { Screen->Cursor = crHourGlass; }

CursorWait::~CursorWait() { Screen->Cursor = saved; }
