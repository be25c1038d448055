#pragma once
// TDriver: uses the windows as a person would, for tests and scripts. It runs on the headless
// backend and the virtual clock, finds controls by form and Name, clicks, types, turns the wheel,
// runs the message loop and the timers, answers modal forms and popup menus from inside their
// loops, and takes snapshots of forms.
#include <memory>
#include <optional>
#include <initializer_list>
#include <string>

#include "platform/backend/backend.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/control.h"
#include "platform/vcl/form.h"
#include "platform/vcl/menus/popup_menu.h"

class THeadlessBackend;

// Headless: the driver's own backend and virtual clock. Live: the installed backend (real windows)
// and the real clock stay; the driver feeds the same input on top of them (scripts in a window).
enum class TDriverMode { Headless, Live };

class TDriver {
public:
    // Headless: installs the headless backend when another one is in place, switches to the
    // virtual clock and starts from an empty queue, released keys and no waiting answers.
    explicit TDriver(TDriverMode mode = TDriverMode::Headless);
    ~TDriver();
    TDriver(const TDriver&) = delete;
    TDriver& operator=(const TDriver&) = delete;

    // The headless backend (a live driver on another backend throws std::logic_error).
    THeadlessBackend& Backend() const;
    TDriverMode Mode() const { return mode_; }

    // The first component named Name in the window, in creation order: its owned components one
    // by one, each followed by the components it owns (a form embedded in the window, and its
    // controls), then the controls of the control tree that have no owner there. A path of names
    // separated by "/" finds each part from the one before ("frm_results/grid": the grid of the
    // embedded results form). Null when there is none.
    static TComponent* FindComponent(TComponent* form, const UnicodeString& name);
    template <class T = TControl>
    static T* Find(TComponent* form, const UnicodeString& name) {
        return dynamic_cast<T*>(FindComponent(form, name));
    }
    // Like Find, but a missing control is an error (std::logic_error naming it).
    template <class T = TControl>
    static T* Get(TComponent* form, const UnicodeString& name) {
        T* c = Find<T>(form, name);
        if (!c) throw std::logic_error("no control named " + Utf16ToUtf8(name));
        return c;
    }

    // ---- mouse (points in the control's client coordinates; the centre by default) ----
    // A point lies at most this far from the control's origin either way (the range of a mouse
    // message's coordinates); one further is refused with std::out_of_range.
    static constexpr int kMaxPointOffset = 32767;
    void Click(TControl* c, std::optional<TPoint> at = {}, TShiftState shift = {});
    void RightClick(TControl* c, std::optional<TPoint> at = {}, TShiftState shift = {});
    void DoubleClick(TControl* c, std::optional<TPoint> at = {}, TShiftState shift = {});
    void MouseDown(TControl* c, TMouseButton button, std::optional<TPoint> at = {}, TShiftState shift = {});
    void MouseUp(TControl* c, TMouseButton button, std::optional<TPoint> at = {}, TShiftState shift = {});
    void MoveMouse(TControl* c, std::optional<TPoint> at = {});
    // Moves the pointer to a screen point (over whatever window is there, or off every window).
    void MoveMouseToScreen(TPoint screen);
    void Wheel(TControl* c, int delta, std::optional<TPoint> at = {});

    // ---- windows ----
    // Drags the frame of a top-level window (edge: WMSZ_*) so that the client area gets this size,
    // as a person resizing it would (WM_SIZING lets the window hold its limits).
    void ResizeWindow(TWinControl* top, int clientWidth, int clientHeight, WPARAM edge = WMSZ_BOTTOMRIGHT);
    // Presses the window's close button.
    void CloseWindow(TWinControl* top);

    // ---- keyboard (to the focused control) ----
    // Presses and releases a key, holding Shift, Ctrl and Alt as given.
    void PressKey(WORD vk, TShiftState shift = {});
    void KeyDown(WORD vk);
    void KeyUp(WORD vk);
    // Types text: one WM_CHAR per UTF-16 unit.
    void TypeText(const UnicodeString& text);

    // ---- the loop ----
    // Handles every posted message, pending paint and due timer.
    void ProcessMessages();
    // Moves the virtual clock forward, firing every timer at each of its due times on the way.
    void AdvanceClock(int ms);

    // ---- answers (first in, first out; each acts inside the loop that shows the window) ----
    void AnswerNextModal(TModalAnswer answer);
    void AnswerNextPopup(TPopupAnswer answer);

    // ---- pictures ----
    // The painted client area of a form (or any shown control) after pending paints.
    std::unique_ptr<TBitmap> Snapshot(TControl* c);
    void SaveSnapshotPng(TControl* c, const std::string& path);

private:
    TDriverMode mode_;
    TPoint PointOn(TControl* c, std::optional<TPoint> at, BackendWindow& window) const;
    void HoldShift(TShiftState shift, bool down);
    // Moves the pointer onto the control, then runs the button actions there one by one.
    void Buttons(TControl* c, TMouseButton button, std::initializer_list<BackendMouseAction> actions,
                 std::optional<TPoint> at, TShiftState shift);
};
