#pragma once
// Test-driver helpers for the platform's own windows: choosing an item of the open popup menu as
// a person does (pointing at each parent item so its sub-menu opens, then clicking the item), and
// answering the next file dialog.
#include "platform/automation/driver.h"
#include "platform/vcl/dialogs/file_dialog.h"
#include "platform/vcl/menus/menu_item.h"

class TMenuWindow;

// The window of the open menu at a level (0: the menu itself), or null.
TMenuWindow* OpenMenuLevel(int level);
// Points at the item (opening the sub-menus on the way) and clicks it. std::logic_error when no
// menu is open or the item is not in it.
void ClickMenuItem(TDriver& driver, TMenuItem* item);
// Moves the pointer onto the item (its sub-menu opens).
void PointAtMenuItem(TDriver& driver, TMenuItem* item);
// The next file dialog's answer (runs inside Execute).
inline void AnswerNextFileDialog(TFileDialogAnswer answer) { QueueFileDialogAnswer(std::move(answer)); }
