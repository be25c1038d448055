#pragma once
// The real-window backend on GTK 3: each top-level window is a GTK window holding one drawing
// area that shows the window's surface (our canvas draws it; the area only copies the pixels, so
// the screen shows exactly what headless snapshots show). Popups are override-redirect windows.
// Mouse, keys, moves, sizes, activation and close requests reach the same events sink the
// headless driver feeds. The GLib main loop runs the platform's queue: a source of its own
// handles posted messages, pending paints and due timers, also inside GTK's own nested loops.
// No GTK type appears here, so code without the GTK headers can use the backend.
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/backend.h"

class TGtkBackend : public TBackend {
public:
    TGtkBackend();  // the display must be open (InstallWindowSystemBackend opens it)
    ~TGtkBackend() override;
    const char* Name() const override { return "gtk"; }
    bool HasDisplay() const override { return true; }

    BackendWindow CreateWindow(const BackendWindowParams& params) override;
    void DestroyWindow(BackendWindow w) override;
    void ShowWindow(BackendWindow w, bool visible, bool activate) override;
    void SetWindowBounds(BackendWindow w, const TRect& clientOnScreen) override;
    void SetWindowCaption(BackendWindow w, const UnicodeString& caption) override;
    void SetWindowMinClientSize(BackendWindow w, TSize size) override;
    void AccessibleEvent(const BackendAccessibleEvent& e) override;
    void RaiseWindow(BackendWindow w) override;
    TImageCanvas* Surface(BackendWindow w) override;
    void Present(BackendWindow w, const TRegion& changed) override;
    void SetCapture(BackendWindow w) override;
    void SetCursor(int cursor) override;
    void SetClipboardText(const UnicodeString& text) override;
    UnicodeString GetClipboardText() override;
    bool HasClipboardText() override;
    BackendDialogResult RunFileDialog(BackendFileDialog& dialog, BackendWindow owner) override;
    TSize ScreenSize() const override;
    std::vector<BackendMonitor> Monitors() const override;
    bool Wait(int timeoutMs) override;
    void Wake() override;

    // The platform's queue as the main loop source sees it: `ready` tells whether work waits and
    // `run` does it. Installed by InstallWindowSystemBackend.
    void SetPump(std::function<bool()> ready, std::function<void()> run);
    // Tells whether a modal loop is starting when a window shows: such a window is kept above the
    // window that was active, as the window system shows dialogs.
    void SetModalQuery(std::function<bool()> modalShowing);
    // Handles every pending window-system event without waiting (tests and scripts).
    void FlushEvents();
    // The window's client area as the screen shows it now, read back from the display; false
    // when the window is not shown.
    bool ReadScreen(BackendWindow w, TImageCanvas& out);
    // The window system's id of the window (an X window id; 0 when not realized).
    unsigned long NativeId(BackendWindow w) const;
    // The client area on the screen as the window system reports it.
    TRect ScreenBounds(BackendWindow w) const;
    bool IsShown(BackendWindow w) const;
    UnicodeString Caption(BackendWindow w) const;
    // The smallest client size the window's geometry hints allow (0 x 0: none set).
    TSize MinClientSize(BackendWindow w) const;
    // The TCursor id last set.
    int Cursor() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The installed backend when it is the GTK one, else null.
TGtkBackend* GtkBackend();
