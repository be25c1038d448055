#include "components/cmpt/controls/cmpt_menu_draw.h"

#include <utility>

void drawMenuItemDefault(TMenuItem* item, TCanvas* canvas, const TRect& rect, TOwnerDrawState state) {
    if (!item || !canvas) return;
    // Set aside while the default renderer runs, so the item does not call its handler again.
    struct Handler_aside {
        TMenuItem* item;
        TAdvancedMenuDrawItemEvent handler;
        ~Handler_aside() { item->OnAdvancedDrawItem = std::move(handler); }
    } aside{item, std::exchange(item->OnAdvancedDrawItem, nullptr)};
    item->AdvancedDrawItem(canvas, rect, state);
}
