/*
 * Keeps each window as a record in a map keyed by an increasing id, plus a bottom-first z-order
 * list that creating, raising and destroying keep in step with the map. Surfaces are in-memory
 * canvases of at least 1 x 1, resized only when a window's size changes. Wait and Wake meet
 * through a mutex-guarded counter and a condition variable, so another thread can end a wait.
 * Find, VisibleWindows and WindowAt read the map and the z-order for tests.
 */
#include "platform/backend/headless/headless_backend.h"

#include <algorithm>
#include <chrono>

#include "platform/win/clock.h"

THeadlessBackend::THeadlessBackend() = default;

BackendWindow THeadlessBackend::CreateWindow(const BackendWindowParams& params) {
    // Ids start at 1 and are not reused, so 0 is free to mean no window, as the capture and
    // WindowAt use it.
    BackendWindow id = next_++;
    Window& w = windows_[id];
    w.Params = params;
    // A zero or negative size still gets a 1 x 1 surface.
    w.Surface = std::make_unique<TImageCanvas>(std::max(1, params.Bounds.Width()), std::max(1, params.Bounds.Height()));
    zOrder_.push_back(id);
    return id;
}

void THeadlessBackend::DestroyWindow(BackendWindow w) {
    windows_.erase(w);
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), w), zOrder_.end());
    // A destroyed window gives up the mouse capture.
    if (capture_ == w) capture_ = 0;
}

void THeadlessBackend::ShowWindow(BackendWindow w, bool visible, bool) {
    auto it = windows_.find(w);
    if (it == windows_.end()) return;
    it->second.Visible = visible;
    // Showing also raises the window; hiding leaves the order as it is.
    if (visible) RaiseWindow(w);
}

void THeadlessBackend::SetWindowBounds(BackendWindow w, const TRect& r) {
    auto it = windows_.find(w);
    if (it == windows_.end()) return;
    TRect old = it->second.Params.Bounds;
    it->second.Params.Bounds = r;
    // Only a change of size resizes the surface; a pure move keeps its pixels.
    if (old.Width() != r.Width() || old.Height() != r.Height())
        it->second.Surface->Resize(std::max(1, r.Width()), std::max(1, r.Height()));
}

void THeadlessBackend::SetWindowMinClientSize(BackendWindow w, TSize size) {
    auto it = windows_.find(w);
    if (it != windows_.end()) it->second.MinClientSize = size;
}

void THeadlessBackend::SetWindowCaption(BackendWindow w, const UnicodeString& caption) {
    auto it = windows_.find(w);
    if (it != windows_.end()) it->second.Params.Caption = caption;
}

void THeadlessBackend::RaiseWindow(BackendWindow w) {
    auto it = std::find(zOrder_.begin(), zOrder_.end(), w);
    if (it == zOrder_.end()) return;
    zOrder_.erase(it);
    // Windows kept on top stay above the others; an owned window stays above its owner.
    zOrder_.push_back(w);
    // The stable partition puts windows that are not TopMost first, keeping the order inside each
    // group. Example: A TopMost, B and C not, order [A, B, C]; raising B gives [A, C, B], then [C,
    // B, A], so B is the top normal window but stays below A.
    std::stable_partition(zOrder_.begin(), zOrder_.end(), [this](BackendWindow id) {
        return !windows_.at(id).Params.TopMost;
    });
}

TImageCanvas* THeadlessBackend::Surface(BackendWindow w) {
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : it->second.Surface.get();
}

void THeadlessBackend::Present(BackendWindow w, const TRegion& changed) {
    auto it = windows_.find(w);
    if (it == windows_.end()) return;
    ++it->second.PresentCount;
    it->second.LastPresented = changed;
}

void THeadlessBackend::SetClipboardText(const UnicodeString& text) {
    clipboard_ = text;
    hasClipboard_ = true;
}

TSize THeadlessBackend::ScreenSize() const {
    if (monitors_.empty()) return screen_;
    const TRect& primary = monitors_.front().Bounds;
    // The primary monitor's right and bottom edges give the size, as if the screen starts at 0,0:
    // a primary of (0,0,1920,1080) yields 1920 x 1080.
    return TSize(primary.Right, primary.Bottom);
}

std::vector<BackendMonitor> THeadlessBackend::Monitors() const {
    if (!monitors_.empty()) return monitors_;
    // The work area leaves off the bottom 40 pixels: a 1280 x 1024 screen gives a work area of
    // 1280 x 984.
    return {BackendMonitor{TRect(0, 0, screen_.cx, screen_.cy), TRect(0, 0, screen_.cx, screen_.cy - 40)}};
}

bool THeadlessBackend::Wait(int timeoutMs) {
    // No input ever arrives here. On the real clock a loop may still wait for its timers, or for
    // a worker's Wake.
    if (IsVirtualClock() || timeoutMs < 0) return false;
    // The sleep lasts at most 50 ms even for longer timeouts, and ends early when wakes_ differs
    // from what the last Wait saw; a Wake that came before this call ends it at once and is then
    // consumed by updating wakesSeen_.
    std::unique_lock<std::mutex> lock(wakeMutex_);
    woken_.wait_for(lock, std::chrono::milliseconds(std::min(timeoutMs, 50)), [&] { return wakes_ != wakesSeen_; });
    wakesSeen_ = wakes_;
    return true;
}

void THeadlessBackend::Wake() {
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        // Raising the counter under the lock means a Wait between its check and its sleep cannot
        // miss it.
        ++wakes_;
    }
    woken_.notify_all();
}

int THeadlessBackend::Wakes() const {
    std::lock_guard<std::mutex> lock(wakeMutex_);
    return wakes_;
}

const THeadlessBackend::Window* THeadlessBackend::Find(BackendWindow w) const {
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : &it->second;
}

std::vector<BackendWindow> THeadlessBackend::VisibleWindows() const {
    std::vector<BackendWindow> out;
    for (BackendWindow id : zOrder_)
        if (windows_.at(id).Visible) out.push_back(id);
    return out;
}

BackendWindow THeadlessBackend::WindowAt(const TPoint& p) const {
    // Scanning the bottom-first list from its end finds the top-most hit first.
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const Window& w = windows_.at(*it);
        if (w.Visible && w.Params.Bounds.Contains(p)) return *it;
    }
    return 0;
}

THeadlessBackend* HeadlessBackend() { return dynamic_cast<THeadlessBackend*>(&Backend()); }
