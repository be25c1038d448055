#pragma once
// The window system behind the platform: what a backend (the headless one in memory, a real-window
// one) does for the controls. Top-level windows only: child controls live on their top-level
// window's surface and never reach the backend. Input comes back through TBackendEvents, so every
// backend feeds the same routing code (hit test, capture, focus).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/image_canvas.h"
#include "platform/graphics/region.h"
#include "platform/graphics/types.h"
#include "platform/rtl/unicode_string.h"
#include "platform/win/ole_accessible.h"
#include "platform/win/win_types.h"

using BackendWindow = std::uint64_t;  // 0 = none

enum class BackendWindowKind {
    Normal,  // a form: frame, caption, activation
    Tool,    // a tool window (smaller caption, not in the task bar)
    Popup,   // menus, drop-down lists, hints: no frame, never activated
};

struct BackendWindowParams {
    TRect Bounds;             // the client area on the screen
    UnicodeString Caption;
    BackendWindowKind Kind = BackendWindowKind::Normal;
    BackendWindow Owner = 0;  // kept above this window (a tool window of the host's window)
    void* ForeignOwner = nullptr;  // an owner window handed in from outside the platform
    bool Child = false;       // placed inside the owner rather than above it
    bool TopMost = false;
    bool DropShadow = false;
    bool Sizeable = false;
    bool Modal = false;
    DWORD Style = 0;          // the window bits as the control asked for them
    DWORD ExStyle = 0;
    UINT ClassStyle = 0;
};

// A file dialog of the window system (a backend without one answers Unavailable and the caller
// uses its own form).
struct BackendFileDialog {
    bool Save = false;
    UnicodeString Title;
    UnicodeString InitialDir;
    UnicodeString FileName;     // in: the proposed name; out: the chosen file
    UnicodeString DefaultExt;   // without the dot; added to a typed name that has none
    // Filters as (caption, patterns separated by ';'), FilterIndex 1-based in and out.
    std::vector<std::pair<UnicodeString, UnicodeString>> Filters;
    int FilterIndex = 1;
    bool OverwritePrompt = true;
    bool MultiSelect = false;
    std::vector<UnicodeString> Files;  // out: every chosen file (open with MultiSelect)
    // An extra check box below the file list (empty caption: none); its state in and out.
    UnicodeString CheckBoxCaption;
    bool CheckBoxChecked = false;
};
enum class BackendDialogResult { Unavailable, Ok, Cancel };

// An accessibility event a control announced (NotifyWinEvent): the top-level window it is on and
// the control itself (Source, its window handle as a number).
struct BackendAccessibleEvent {
    BackendWindow Window = 0;
    std::uintptr_t Source = 0;
    DWORD Event = 0;
    LONG ObjectId = 0;
    LONG ChildId = 0;
};
// A control's own accessible object (one reference, for the receiver to release).
struct BackendAccessibleObject {
    std::uintptr_t Source = 0;
    IAccessible* Object = nullptr;
};

// A monitor of the window system: its whole area and its work area (without the desktop's panels
// and task bars), in screen coordinates.
struct BackendMonitor {
    TRect Bounds;
    TRect WorkArea;
};

enum class BackendMouseAction { Down, Up, DoubleDown };
enum class BackendButton { Left, Right, Middle };

// What a backend reports; the platform's input router implements it.
class TBackendEvents {
public:
    virtual ~TBackendEvents() = default;
    // Positions are in the window's client coordinates.
    virtual void MouseMove(BackendWindow w, int x, int y) = 0;
    virtual void MouseButton(BackendWindow w, BackendButton button, BackendMouseAction action, int x, int y) = 0;
    virtual void MouseWheel(BackendWindow w, int delta, int x, int y) = 0;
    virtual void MouseLeaveWindow(BackendWindow w) = 0;
    // vk: the virtual-key code; modifier keys come as their own key events.
    virtual void Key(WORD vk, bool down) = 0;
    // A typed character that does not come from a key's own translation (input methods).
    virtual void Char(char16_t unit) = 0;
    virtual void WindowResized(BackendWindow w, int clientWidth, int clientHeight) = 0;
    virtual void WindowMoved(BackendWindow w, int clientLeft, int clientTop) = 0;
    virtual void CloseRequested(BackendWindow w) = 0;
    virtual void Activated(BackendWindow w) = 0;
    virtual void Exposed(BackendWindow w, const TRect& area) = 0;
};

class TBackend {
public:
    virtual ~TBackend() = default;
    virtual const char* Name() const = 0;
    // Whether a person sees the windows and can answer them (a real window system). Without one,
    // errors that reach the message loop are written to the error stream instead of shown.
    virtual bool HasDisplay() const { return false; }

    virtual BackendWindow CreateWindow(const BackendWindowParams& params) = 0;
    virtual void DestroyWindow(BackendWindow w) = 0;
    virtual void ShowWindow(BackendWindow w, bool visible, bool activate) = 0;
    virtual void SetWindowBounds(BackendWindow w, const TRect& clientOnScreen) = 0;
    virtual void SetWindowCaption(BackendWindow w, const UnicodeString& caption) = 0;
    // The smallest client size the window system may give a sizeable window (0 x 0: no limit).
    virtual void SetWindowMinClientSize(BackendWindow, TSize) {}
    virtual void RaiseWindow(BackendWindow w) = 0;
    // The window's pixels (client area); painting draws here, Present shows the changed part.
    virtual TImageCanvas* Surface(BackendWindow w) = 0;
    virtual void Present(BackendWindow w, const TRegion& changed) = 0;

    virtual void SetCapture(BackendWindow w) = 0;  // 0 releases
    virtual void SetCursor(int cursor) = 0;        // a TCursor id
    virtual void SetClipboardText(const UnicodeString& text) = 0;
    virtual UnicodeString GetClipboardText() = 0;
    virtual bool HasClipboardText() = 0;

    // Tells the window system's accessibility layer of an event (the headless backend keeps them).
    virtual void AccessibleEvent(const BackendAccessibleEvent&) {}

    // Runs a modal file dialog above the window (0: above none).
    virtual BackendDialogResult RunFileDialog(BackendFileDialog&, BackendWindow /*owner*/) {
        return BackendDialogResult::Unavailable;
    }

    virtual TSize ScreenSize() const = 0;
    // The monitors, the primary one first (at least one).
    virtual std::vector<BackendMonitor> Monitors() const = 0;

    // Waits for input (delivering it to the events sink) up to timeoutMs (-1: no limit). Returns
    // false when no input can ever come (the headless backend) so loops do not wait in vain.
    virtual bool Wait(int timeoutMs) = 0;
    // Makes a Wait return soon: after a posted message or a timer change, or from another thread
    // (so it must be safe to call from any thread).
    virtual void Wake() = 0;

    void SetEvents(TBackendEvents* sink) { events_ = sink; }
    TBackendEvents* Events() const { return events_; }

private:
    TBackendEvents* events_ = nullptr;
};

// What the framework lends a real-window backend, whose main loop runs the framework's work:
// whether work waits (posted messages, paints), a call that does it, and whether a modal loop is
// starting (a window shown then is kept above the active one, as dialogs are).
struct TBackendPump {
    std::function<bool()> Pending;
    std::function<void()> Run;
    std::function<bool()> ModalShowing;
};

// Opens the window system's display and installs its backend in place of the current one (a
// backend that already has a display stays). False with the reason when no display can be opened
// or the build has no window-system backend; the backend then stays as it was.
bool InstallWindowSystemBackend(const TBackendPump& pump, std::string* error);

// Closes the window system's display after putting the headless backend back (before a display
// server goes away); nothing when no display was opened.
void CloseWindowSystemDisplay();

// The accessible objects of the controls on a window that answer for themselves; the framework
// installs the way to them (the backends ask when a screen reader looks at a window).
using TAccessibleObjectsProvider = std::function<std::vector<BackendAccessibleObject>(BackendWindow)>;
void SetAccessibleObjectsProvider(TAccessibleObjectsProvider provider);
std::vector<BackendAccessibleObject> AccessibleObjectsOf(BackendWindow w);

// The process's backend: the headless one unless another was installed.
TBackend& Backend();
// Installs a backend (the previous one is destroyed; its windows must be gone). Null: headless.
void SetBackend(std::unique_ptr<TBackend> backend);
