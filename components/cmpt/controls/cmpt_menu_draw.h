#pragma once
// The standard look of a menu item, for owner-drawn popup menus that draw some items themselves.
#include "platform/graphics/canvas.h"
#include "platform/vcl/menus/menu_item.h"

// Draws the item as a menu without owner drawing would, its OnAdvancedDrawItem handler set aside
// meanwhile (and restored, also when drawing throws).
void drawMenuItemDefault(TMenuItem* item, TCanvas* canvas, const TRect& rect, TOwnerDrawState state);
