/*
 * Packs and unpacks keyboard shortcuts as one WORD (the key in the low byte, modifier bits above),
 * shows a popup menu by running a TMenuLoop to its end and only then clicking the chosen item, and
 * matches key messages against the shortcuts in the menu's item tree. It also keeps one
 * process-wide first-in, first-out queue of test-driver answers, created on first use, that
 * callers add to, test, clear and take from one at a time.
 */
#include "platform/vcl/menus/popup_menu.h"

#include <deque>

#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/menus/menu_loop.h"
#include "platform/win/window_api.h"

namespace {
std::deque<TPopupAnswer>& popup_answers() {
    static std::deque<TPopupAnswer> q;
    return q;
}
}  // namespace

// Only the low byte of Key is kept. For example, Key 0x43 with ssCtrl gives 0x43 | 0x4000 =
// 0x4043.
TShortCut ShortCut(WORD Key, TShiftState Shift) {
    TShortCut s = static_cast<TShortCut>(Key & 0xFF);
    if (Shift.Contains(ssShift)) s |= scShift;
    if (Shift.Contains(ssCtrl)) s |= scCtrl;
    if (Shift.Contains(ssAlt)) s |= scAlt;
    return s;
}

void ShortCutToKey(TShortCut s, WORD& Key, TShiftState& Shift) {
    Key = static_cast<WORD>(s & 0xFF);
    Shift = TShiftState();
    if (s & scShift) Shift << ssShift;
    if (s & scCtrl) Shift << ssCtrl;
    if (s & scAlt) Shift << ssAlt;
}

// GetKeyState is negative while a key is held down, so the modifiers come from the keyboard state
// at the time of the call and not from the message.
TShortCut ShortCutFromMessage(const TMessage& m) {
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0) shift << ssShift;
    if (GetKeyState(VK_CONTROL) < 0) shift << ssCtrl;
    if (GetKeyState(VK_MENU) < 0) shift << ssAlt;
    return ShortCut(static_cast<WORD>(m.WParam), shift);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), Items(new TMenuItem(this)) {}

TPopupMenu::~TPopupMenu() { Destroying(); }

void TPopupMenu::Popup(int X, int Y) {
    PopupPoint = TPoint(X, Y);
    if (OnPopup) OnPopup(this);
    // The menu shows and runs until it closes; an answer waiting for it acts inside (also when
    // the menu has nothing to show).
    TMenuItem* chosen = nullptr;
    {
        // The loop lives in its own block, so it and its windows are destroyed before Click runs.
        TMenuLoop loop(this);
        chosen = loop.Run(X, Y);
    }
    // The item runs after the menu has gone, as the window system's command message does.
    if (chosen) chosen->Click();
}

namespace {
// Searches depth-first in item order and returns the first match. The visibility and enabled check
// comes before the recursion, so a hidden or disabled item hides its whole sub-tree as well.
TMenuItem* FindShortCut(TMenuItem* parent, TShortCut s) {
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (!item->GetVisible() || !item->GetEnabled()) continue;
        if (item->ShortCut == s) return item;
        if (TMenuItem* inner = FindShortCut(item, s)) return inner;
    }
    return nullptr;
}
}  // namespace

bool TPopupMenu::IsShortCut(TMessage& KeyMessage) {
    TShortCut s = ShortCutFromMessage(KeyMessage);
    // A shortcut with no key byte (scNone, or modifiers alone) never matches an item, but it still
    // reaches OnShortCut.
    if (s & 0xFF) {
        if (TMenuItem* item = FindShortCut(Items, s)) {
            item->Click();
            return true;
        }
    }
    // OnShortCut is asked only when no item took the key.
    return OnShortCut && OnShortCut(s);
}

void QueuePopupAnswer(TPopupAnswer answer) { popup_answers().push_back(std::move(answer)); }

bool HasPopupAnswer() { return !popup_answers().empty(); }

void ClearPopupAnswers() { popup_answers().clear(); }

TPopupAnswer TakePopupAnswer() {
    auto& q = popup_answers();
    // Returns an empty function when no answer is queued.
    if (q.empty()) return {};
    TPopupAnswer a = std::move(q.front());
    q.pop_front();
    return a;
}
