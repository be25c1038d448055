/*
 * Makes the plug-in's owner window the form's parent window.
 */
#include "platform/win/win_types.h"
#include "plugin/gui/window_kind.h"

void set_owner_window(TCustomForm& form, const Plugin& plugin) { form.ParentWindow = HwndFromPtr(plugin.owner_window); }
