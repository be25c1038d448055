#pragma once
// TInputRouter: turns backend input into window messages the way Windows delivers them: mouse
// messages go to the window under the pointer (or the one that captured the mouse) with client
// coordinates, keys to the focused window; it tracks the control under the pointer for
// CM_MOUSEENTER/CM_MOUSELEAVE and sets the cursor. Every backend feeds it, so the headless tests
// exercise the same routing a person meets.
#include <unordered_map>

#include "platform/backend/backend.h"
#include "platform/vcl/control.h"

class TWinControl;

class TInputRouter : public TBackendEvents {
public:
    static TInputRouter& Instance();
    // Becomes the events sink of the installed backend.
    void Install();

    void MouseMove(BackendWindow w, int x, int y) override;
    void MouseButton(BackendWindow w, BackendButton button, BackendMouseAction action, int x, int y) override;
    void MouseWheel(BackendWindow w, int delta, int x, int y) override;
    void MouseLeaveWindow(BackendWindow w) override;
    void Key(WORD vk, bool down) override;
    void Char(char16_t unit) override;
    void WindowResized(BackendWindow w, int clientWidth, int clientHeight) override;
    void WindowMoved(BackendWindow w, int clientLeft, int clientTop) override;
    void CloseRequested(BackendWindow w) override;
    void Activated(BackendWindow w) override;
    void Exposed(BackendWindow w, const TRect& area) override;

    // The user drags a frame edge of a top-level window to the proposed window rectangle (screen):
    // WM_ENTERSIZEMOVE, WM_SIZING (which may change the rectangle), the new bounds, WM_EXITSIZEMOVE.
    void UserResize(TWinControl* top, TRect proposed, WPARAM edge);

    // The control (windowed or graphic) under the mouse pointer, as last seen.
    TControl* MouseControl() const { return mouseControl_; }
    // Sets the cursor for the control under the pointer (or Screen->Cursor).
    void UpdateCursor();
    // Follows the window system's capture after a message changed it.
    void SyncCapture();
    // Delivers the last button press again, to the window under the pointer now that nothing
    // holds the capture: a popup that the press closed hands it on. Only while the press at this
    // screen point is the last one and its button is still down; else nothing happens.
    void RepeatPress(TPoint screen);

    // Bookkeeping the controls report.
    void HandleCreated(HWND h, TWinControl* c) { handles_[h] = c; }
    void HandleDestroyed(HWND h) { handles_.erase(h); }
    TWinControl* ControlOfHandle(HWND h) const;
    void ControlDestroyed(TControl* c);
    void ControlRemoved(TControl* c);
    void TopLevelShown(TWinControl* c);
    // notify: the controls under the pointer hear that it left them (not when a form is freed).
    void TopLevelHidden(TWinControl* c, bool notify = true);

private:
    // The enabled windowed control at a screen point inside a top-level control.
    TWinControl* WindowAt(TWinControl* top, const TPoint& screen) const;
    TControl* ControlAt(TWinControl* top, const TPoint& screen) const;
    void SetMouseControl(TControl* c);
    void SetMouseWindow(HWND w);
    // The window a mouse message at this point goes to (capture first), or null.
    TWinControl* MouseTarget(BackendWindow w, int x, int y, TPoint& screen);
    WPARAM MouseKeys() const;

    struct TPress {
        BackendWindow Window = 0;
        BackendButton Button = BackendButton::Left;
        BackendMouseAction Action = BackendMouseAction::Down;
        int X = 0, Y = 0;
        TPoint Screen;
        bool Valid = false;
    };

    std::unordered_map<HWND, TWinControl*> handles_;
    TPress lastPress_;
    TControl* mouseControl_ = nullptr;
    HWND mouseWindow_ = nullptr;  // the window under the pointer (for WM_MOUSELEAVE)
    BackendWindow syncedCapture_ = 0;
};
