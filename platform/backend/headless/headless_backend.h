#pragma once
// The headless backend: every top-level window is a record with its surface in memory, on a
// virtual screen of a set size. Nothing is shown and no input arrives by itself: tests and scripts
// feed input through the driver (platform/automation), which calls the same event sink a real
// backend calls.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/backend/backend.h"

class THeadlessBackend : public TBackend {
public:
    struct Window {
        BackendWindowParams Params;
        bool Visible = false;
        std::unique_ptr<TImageCanvas> Surface;
        int PresentCount = 0;
        TRegion LastPresented;
        TSize MinClientSize;
    };

    THeadlessBackend();
    const char* Name() const override { return "headless"; }

    BackendWindow CreateWindow(const BackendWindowParams& params) override;
    void DestroyWindow(BackendWindow w) override;
    void ShowWindow(BackendWindow w, bool visible, bool activate) override;
    void SetWindowBounds(BackendWindow w, const TRect& clientOnScreen) override;
    void SetWindowCaption(BackendWindow w, const UnicodeString& caption) override;
    void SetWindowMinClientSize(BackendWindow w, TSize size) override;
    void RaiseWindow(BackendWindow w) override;
    TImageCanvas* Surface(BackendWindow w) override;
    void Present(BackendWindow w, const TRegion& changed) override;
    void SetCapture(BackendWindow w) override { capture_ = w; }
    void SetCursor(int cursor) override { cursor_ = cursor; }
    void SetClipboardText(const UnicodeString& text) override;
    UnicodeString GetClipboardText() override { return clipboard_; }
    bool HasClipboardText() override { return hasClipboard_; }
    TSize ScreenSize() const override;
    std::vector<BackendMonitor> Monitors() const override;
    bool Wait(int timeoutMs) override;
    void AccessibleEvent(const BackendAccessibleEvent& e) override {
        // Only the last few hundred are kept, as the message layer's own log does: a long headless
        // run must not grow with every focus move.
        if (accessibleEvents_.size() >= 512) accessibleEvents_.erase(accessibleEvents_.begin());
        accessibleEvents_.push_back(e);
    }
    // The accessibility events announced on this backend's windows, oldest first (at most 512).
    const std::vector<BackendAccessibleEvent>& AccessibleEvents() const { return accessibleEvents_; }
    void ClearAccessibleEvents() { accessibleEvents_.clear(); }
    // Ends a Wait under way (or the next one) from any thread.
    void Wake() override;
    // How often Wake was called (from any thread).
    int Wakes() const;

    // The virtual screen: one monitor of 1280 x 1024 unless a test sets another size (the bottom
    // 40 pixels are a task bar outside the work area) or describes several monitors.
    void SetScreenSize(int width, int height) { screen_ = TSize(width, height); }
    // Several monitors, the primary one first (the screen's size is then the primary's); none
    // gives back the one monitor of the screen's size.
    void SetMonitors(std::vector<BackendMonitor> monitors) { monitors_ = std::move(monitors); }
    const Window* Find(BackendWindow w) const;
    // Visible windows, bottom first.
    std::vector<BackendWindow> VisibleWindows() const;
    // The visible window at a screen point (top-most), or 0.
    BackendWindow WindowAt(const TPoint& screenPoint) const;
    int Cursor() const { return cursor_; }
    BackendWindow Capture() const { return capture_; }
    int WindowCount() const { return static_cast<int>(windows_.size()); }

private:
    std::map<BackendWindow, Window> windows_;
    std::vector<BackendWindow> zOrder_;  // bottom first
    BackendWindow next_ = 1;
    TSize screen_{1280, 1024};
    std::vector<BackendMonitor> monitors_;
    BackendWindow capture_ = 0;
    int cursor_ = 0;
    UnicodeString clipboard_;
    bool hasClipboard_ = false;
    std::vector<BackendAccessibleEvent> accessibleEvents_;
    mutable std::mutex wakeMutex_;
    std::condition_variable woken_;
    int wakes_ = 0;
    int wakesSeen_ = 0;  // by Wait
};

// The installed backend when it is the headless one, else null.
THeadlessBackend* HeadlessBackend();
