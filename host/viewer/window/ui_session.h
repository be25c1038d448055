#pragma once
// What the window commands of the viewer's scripts share: the driver that uses the windows as a
// person would (headless with its own clock, or on the real windows when they are up), finding
// forms and controls by name or caption, and key names.
#include <string>
#include <vector>

#include "platform/automation/driver.h"
#include "platform/vcl/form.h"

namespace viewer_app {

// The session's driver, made on first use: headless unless another backend is installed.
TDriver& ui_driver();
// Drops the driver (the next use makes a new one).
void reset_ui_driver();

// The form whose Name or, failing that, caption is `name` (shown forms first). ScriptError when
// there is none.
TCustomForm* find_form(const std::string& name);
// The control named `name` on the form ("." is the form itself). ScriptError when there is none.
TControl* find_control(TCustomForm* form, const std::string& name);
// The shown top-level controls (forms, menus, drop-down lists, hints), bottom first.
std::vector<TWinControl*> shown_windows();
// The class name of an object as the framework names it ("TForm", "Tfrm_find").
std::string class_name(const TObject* object);

// A key name such as "Enter", "Esc", "Tab", "Down", "F5", "A", "Ctrl+C", "Shift+Tab", "*" (the keypad's: a tree expands all below). False when
// the name is unknown.
bool parse_key(const std::string& name, WORD& key, TShiftState& shift);

// Runs posted messages and due timers; with `ms`, lets that much time pass (the virtual clock
// moves, or the real loop runs that long).
void ui_wait(int ms);

}  // namespace viewer_app
