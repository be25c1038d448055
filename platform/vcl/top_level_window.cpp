/*
 * Keeps the backend window behind each parentless control. A process-wide registry of live windows
 * lets Find and PaintAllPending reach them. The invalid region collects client-area rectangles
 * until Paint hands them to the control tree and presents the result. UpdateBounds mirrors the
 * control's on-screen client area into the backend.
 */
#include "platform/vcl/top_level_window.h"

#include <algorithm>

#include "platform/vcl/win_control.h"

namespace {
std::vector<TTopLevelWindow*>& Registry() {
    // A function-local static, so the list exists before any window is constructed, whatever the
    // order of static initialisation.
    static std::vector<TTopLevelWindow*> all;
    return all;
}

TRect ClientOnScreen(TWinControl* c) {
    TPoint o = c->ClientOrigin();
    return TRect(o.X, o.Y, o.X + c->ClientWidth, o.Y + c->ClientHeight);
}
}  // namespace

TTopLevelWindow::TTopLevelWindow(TWinControl* control, const BackendWindowParams& params) : control_(control) {
    id_ = Backend().CreateWindow(params);
    lastBounds_ = params.Bounds;
    Registry().push_back(this);
}

TTopLevelWindow::~TTopLevelWindow() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    Backend().DestroyWindow(id_);
}

void TTopLevelWindow::SetMinClientSize(TSize size) { Backend().SetWindowMinClientSize(id_, size); }

void TTopLevelWindow::SetVisible(bool visible, bool activate) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) {
        UpdateBounds();
        InvalidateAll();
    }
    Backend().ShowWindow(id_, visible, activate);
}

void TTopLevelWindow::Invalidate(const TRect& r) {
    // Clipping to the client size keeps the region inside the surface; a rectangle wholly outside
    // adds nothing.
    TRect clipped = r.Intersect(TRect(0, 0, control_->ClientWidth, control_->ClientHeight));
    if (!clipped.IsEmpty()) invalid_.Union(clipped);
}

void TTopLevelWindow::Validate(const TRect& r) { invalid_.Subtract(r); }

void TTopLevelWindow::InvalidateAll() { Invalidate(TRect(0, 0, control_->ClientWidth, control_->ClientHeight)); }

TImageCanvas* TTopLevelWindow::Surface() const { return Backend().Surface(id_); }

void TTopLevelWindow::Paint() {
    if (!NeedsPaint()) return;
    UpdateBounds();
    // The region is taken out before painting, so invalidations made while painting collect in a
    // fresh region and wait for a later pass.
    TRegion region = std::move(invalid_);
    invalid_ = TRegion();
    if (!Surface()) return;
    control_->PaintTree(region, TRect(0, 0, control_->ClientWidth, control_->ClientHeight));
    Backend().Present(id_, region);
}

void TTopLevelWindow::UpdateBounds() {
    TRect r = ClientOnScreen(control_);
    if (r == lastBounds_) return;
    // Only a size change repaints everything; a pure move, e.g. (0,0,100,50) to (10,10,110,60),
    // just moves the backend window.
    bool resized = r.Width() != lastBounds_.Width() || r.Height() != lastBounds_.Height();
    lastBounds_ = r;
    Backend().SetWindowBounds(id_, r);
    if (resized) InvalidateAll();
}

const std::vector<TTopLevelWindow*>& TTopLevelWindow::All() { return Registry(); }

TTopLevelWindow* TTopLevelWindow::Find(BackendWindow id) {
    for (TTopLevelWindow* w : Registry())
        if (w->id_ == id) return w;
    return nullptr;
}

bool TTopLevelWindow::PaintAllPending() {
    bool painted = false;
    // Iterates over a copy because painting can create or destroy windows; each entry is checked
    // against the live registry before use.
    std::vector<TTopLevelWindow*> all = Registry();
    for (TTopLevelWindow* w : all) {
        auto& reg = Registry();
        if (std::find(reg.begin(), reg.end(), w) == reg.end()) continue;  // gone while painting another
        if (w->NeedsPaint()) {
            w->Paint();
            painted = true;
        }
    }
    return painted;
}
