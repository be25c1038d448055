#pragma once
// TScreen (the screen's size and monitors, the cursor shown over every window, the forms and the
// active form) and TMouse (the mouse position and capture).
#include <vector>

#include "platform/rtl/property.h"
#include "platform/vcl/component.h"

// A monitor as the window system described it when asked (monitors come and go: ask again rather
// than keep one).
struct TMonitor {
    int MonitorNum = 0;
    TRect BoundsRect;
    TRect WorkareaRect;  // without the desktop's panels and task bars
    bool Primary = false;
};

class TScreen : public TComponent {
public:
    TScreen();

    int Width() const;
    int Height() const;
    int DesktopWidth() const { return Width(); }
    int DesktopHeight() const { return Height(); }
    // The primary monitor's work area.
    TRect WorkAreaRect() const;
    int WorkAreaWidth() const { return WorkAreaRect().Width(); }
    int WorkAreaHeight() const { return WorkAreaRect().Height(); }
    int MonitorCount() const;
    TMonitor Monitors(int index) const;
    // The monitor that holds the point, else the one nearest to it. Menus and windows that open
    // at the pointer keep to this monitor's work area.
    TMonitor MonitorFromPoint(TPoint p) const;
    int PixelsPerInch = 96;

    // crDefault lets every control show its own cursor; any other value shows over all of them.
    TCursor GetCursor() const { return cursor_; }
    void SetCursor(TCursor v);
    TProperty<TScreen, TCursor, &TScreen::GetCursor, &TScreen::SetCursor> Cursor{this};

    TCustomForm* ActiveForm() const;
    TWinControl* ActiveControl() const;
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TCustomForm* Forms(int index) const;

    // Bookkeeping of the forms (called by TCustomForm).
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void FormActivated(TCustomForm* form);
    // The most recently active visible form other than `except`, or null.
    TCustomForm* PreviousActiveForm(const TCustomForm* except) const;

private:
    TCursor cursor_ = crDefault;
    std::vector<TCustomForm*> forms_;
    std::vector<TCustomForm*> activation_;  // most recent last
};

class TMouse {
public:
    TPoint GetCursorPos() const;
    void SetCursorPos(TPoint p);
    TProperty<TMouse, TPoint, &TMouse::GetCursorPos, &TMouse::SetCursorPos> CursorPos{this};
    HWND Capture() const;
    bool WheelPresent = true;
    int WheelScrollLines = 3;
    int DragThreshold = 5;
};

extern TScreen* Screen;
extern TMouse* Mouse;
