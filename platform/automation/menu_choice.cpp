/*
 * Chooses items of the currently open popup menu through TDriver. It takes the active loop of
 * TPopupMenu::Current(), then moves the pointer over each ancestor item's cell so its sub-menu
 * opens. Finally it points at or clicks the centre of the target item's cell.
 */
#include "platform/automation/menu_choice.h"

#include <stdexcept>
#include <vector>

#include "platform/vcl/menus/menu_loop.h"

TMenuWindow* OpenMenuLevel(int level) {
    TPopupMenu* menu = TPopupMenu::Current();
    TMenuLoop* loop = menu ? menu->ActiveLoop() : nullptr;
    // With no loop or a level out of range, the result is null rather than an exception.
    if (!loop || level < 0 || level >= loop->LevelCount()) return nullptr;
    return loop->LevelWindow(level);
}

namespace {
TMenuLoop* OpenLoop() {
    TPopupMenu* menu = TPopupMenu::Current();
    TMenuLoop* loop = menu ? menu->ActiveLoop() : nullptr;
    // A loop that has already closed counts as no open menu.
    if (!loop || loop->Closed()) throw std::logic_error("no popup menu is open");
    return loop;
}

TPoint CentreOf(TMenuWindow* w, const TMenuItem* item) {
    for (const auto& cell : w->Cells())
        if (cell.Item == item) return TPoint(cell.Rect.Left + cell.Rect.Width() / 2, cell.Rect.Top + cell.Rect.Height() / 2);
    throw std::logic_error("menu item is not shown");
}

// Points at every parent item from the top so the item's own level is open; its window.
TMenuWindow* Reveal(TDriver& driver, TMenuItem* item) {
    TMenuLoop* loop = OpenLoop();
    std::vector<TMenuItem*> chain;
    // Collects the ancestors below the root item (the one whose Parent is null), outermost first.
    // For item C under B under A under the root, the chain is [A, B].
    for (TMenuItem* p = item->Parent(); p && p->Parent(); p = p->Parent()) chain.insert(chain.begin(), p);
    for (TMenuItem* parent : chain) {
        TMenuWindow* w = loop->WindowOf(parent);
        if (!w) throw std::logic_error("menu item " + Utf16ToUtf8(parent->Caption.Get()) + " is not shown");
        // MoveMouse pumps messages, so each sub-menu is open before the next WindowOf lookup.
        driver.MoveMouse(w, CentreOf(w, parent));
    }
    TMenuWindow* w = loop->WindowOf(item);
    if (!w) throw std::logic_error("menu item " + Utf16ToUtf8(item->Caption.Get()) + " is not shown");
    return w;
}
}  // namespace

void PointAtMenuItem(TDriver& driver, TMenuItem* item) {
    TMenuWindow* w = Reveal(driver, item);
    driver.MoveMouse(w, CentreOf(w, item));
}

void ClickMenuItem(TDriver& driver, TMenuItem* item) {
    TMenuWindow* w = Reveal(driver, item);
    driver.Click(w, CentreOf(w, item));
}
