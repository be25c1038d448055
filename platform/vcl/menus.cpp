/*
 * Packs shortcuts as a key code in the low byte with modifier bits (scShift, scCtrl, scAlt) above
 * it. TPopupMenu::Popup raises OnPopup, then consumes one answer from a first-in, first-out queue
 * that QueuePopupAnswer fills, so a popup can be answered without a person.
 */
#include "platform/vcl/menus.h"

#include <deque>

#include "platform/win/window_api.h"

namespace {
std::deque<TPopupAnswer>& Answers() {
    static std::deque<TPopupAnswer> q;
    return q;
}
}  // namespace

// Only the key's low byte is kept; for example, ShortCut('C', [ssCtrl]) is 'C' | scCtrl.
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

// The modifiers come from the live key states, not from the message; only the key comes from
// WParam.
TShortCut ShortCutFromMessage(const TMessage& m) {
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0) shift << ssShift;
    if (GetKeyState(VK_CONTROL) < 0) shift << ssCtrl;
    if (GetKeyState(VK_MENU) < 0) shift << ssAlt;
    return ShortCut(static_cast<WORD>(m.WParam), shift);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}

TPopupMenu::~TPopupMenu() { Destroying(); }

// The queued answer runs after OnPopup, so it sees the menu as the handler prepared it.
void TPopupMenu::Popup(int X, int Y) {
    PopupPoint = TPoint(X, Y);
    if (OnPopup) OnPopup(this);
    if (TPopupAnswer answer = TakePopupAnswer()) answer(this);
}

bool TPopupMenu::IsShortCut(TMessage& KeyMessage) {
    return OnShortCut && OnShortCut(ShortCutFromMessage(KeyMessage));
}

void QueuePopupAnswer(TPopupAnswer answer) { Answers().push_back(std::move(answer)); }

bool HasPopupAnswer() { return !Answers().empty(); }

void ClearPopupAnswers() { Answers().clear(); }

TPopupAnswer TakePopupAnswer() {
    auto& q = Answers();
    if (q.empty()) return {};
    TPopupAnswer a = std::move(q.front());
    q.pop_front();
    return a;
}
