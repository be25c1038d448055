#pragma once
// TPopupMenu: the context menu a control shows on a right click (WM_CONTEXTMENU) and whose
// shortcuts are tested before the focused control's KeyDown. This is the part the control tree
// relies on; the menu items, drawing and the menu window are built on top of it.
#include <functional>

#include "platform/vcl/component.h"
#include "platform/win/messages.h"

class TMenuItem;
class TImageList;
class TMenuLoop;

// A shortcut: the virtual key in the low byte plus these modifier bits (Ctrl+C = 16451).
using TShortCut = WORD;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;
TShortCut ShortCut(WORD Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift);
// The shortcut of a key message (WM_KEYDOWN/WM_SYSKEYDOWN) with the current modifier keys.
TShortCut ShortCutFromMessage(const TMessage& KeyMessage);

// How the menu gives its items accelerator letters: automatically for items without '&' (first
// free letter), or only those the captions mark.
enum TMenuAutoFlag { maAutomatic, maManual, maParent };

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // Shows the menu at a screen point and returns when it is closed (an item was chosen or the
    // menu was dismissed). OnPopup runs first. Without a menu window the test driver's answer, if
    // one is waiting, acts inside the call.
    virtual void Popup(int X, int Y);
    // True when the key message is the shortcut of one of the menu's items (the item then runs).
    virtual bool IsShortCut(TMessage& KeyMessage);

    // The items of the menu (the root of the item tree; owned by the menu).
    TMenuItem* const Items;
    TImageList* Images = nullptr;
    bool OwnerDraw = false;
    TMenuAutoFlag AutoHotkeys = maAutomatic;
    // The loop of the menu while it is shown (null otherwise): the test driver acts through it.
    TMenuLoop* ActiveLoop() const { return activeLoop_; }
    // The menu that is being shown (the innermost when menus nest), or null.
    static TPopupMenu* Current();

    TComponent* PopupComponent = nullptr;
    bool AutoPopup = true;
    TPoint PopupPoint;
    TNotifyEvent OnPopup;
    // Shortcuts handled without items: called by IsShortCut, answers true when it took the key.
    std::function<bool(TShortCut)> OnShortCut;

private:
    friend class TMenuLoop;
    TMenuLoop* activeLoop_ = nullptr;
};

// The test driver's answers to menus that pop up (first in, first out); each runs inside Popup.
using TPopupAnswer = std::function<void(TPopupMenu* Menu)>;
void QueuePopupAnswer(TPopupAnswer answer);
bool HasPopupAnswer();
void ClearPopupAnswers();
// Takes the next answer (empty when none waits).
TPopupAnswer TakePopupAnswer();
