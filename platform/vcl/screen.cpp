/*
 * Answers screen size and monitor questions by asking the backend again on every call. It finds a
 * monitor by index or as the one nearest to a point, and passes cursor changes on to the input
 * router. It keeps two lists of forms: forms_ in registration order and activation_ with the most
 * recently active form last. PreviousActiveForm searches activation_ first and falls back to
 * forms_.
 */
#include "platform/vcl/screen.h"

#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/rtl/exceptions.h"
#include "platform/vcl/form.h"
#include "platform/vcl/input_router.h"
#include "platform/win/window_api.h"

TScreen::TScreen() : TComponent(nullptr) {}

int TScreen::Width() const { return Backend().ScreenSize().cx; }

int TScreen::Height() const { return Backend().ScreenSize().cy; }

// Goes through Monitors(0), so it throws EListError when the backend reports no monitors.
TRect TScreen::WorkAreaRect() const { return Monitors(0).WorkareaRect; }

int TScreen::MonitorCount() const { return static_cast<int>(Backend().Monitors().size()); }

namespace {
// The monitor at index 0 is the one marked primary.
TMonitor monitor_of(const std::vector<BackendMonitor>& monitors, size_t index) {
    return TMonitor{static_cast<int>(index), monitors[index].Bounds, monitors[index].WorkArea, index == 0};
}

// How far a point lies outside a rectangle, squared (0 inside).
long long distance_squared(const TRect& r, TPoint p) {
    // Right and Bottom are exclusive, so a point at X == Right already counts as 1 pixel outside.
    // For example, with Left 0 and Right 100, X 105 gives dx 6 and X -3 gives dx 3.
    const long long dx = p.X < r.Left ? r.Left - p.X : p.X >= r.Right ? p.X - r.Right + 1 : 0;
    const long long dy = p.Y < r.Top ? r.Top - p.Y : p.Y >= r.Bottom ? p.Y - r.Bottom + 1 : 0;
    return dx * dx + dy * dy;
}
}  // namespace

TMonitor TScreen::Monitors(int index) const {
    const std::vector<BackendMonitor> monitors = Backend().Monitors();
    if (index < 0 || index >= static_cast<int>(monitors.size())) throw EListError("Monitor index out of bounds");
    return monitor_of(monitors, static_cast<size_t>(index));
}

TMonitor TScreen::MonitorFromPoint(TPoint p) const {
    const std::vector<BackendMonitor> monitors = Backend().Monitors();
    // The comparison is strict, so on a tie the lower index wins; a point inside two overlapping
    // monitors picks the first one.
    size_t best = 0;
    for (size_t i = 1; i < monitors.size(); ++i)
        if (distance_squared(monitors[i].Bounds, p) < distance_squared(monitors[best].Bounds, p)) best = i;
    return monitor_of(monitors, best);
}

void TScreen::SetCursor(TCursor v) {
    // Returning early when the value is unchanged avoids a needless cursor update in the router.
    if (v == cursor_) return;
    cursor_ = v;
    TInputRouter::Instance().UpdateCursor();
}

TCustomForm* TScreen::ActiveForm() const {
    HWND active = GetActiveWindow();
    for (TCustomForm* f : forms_)
        if (f->GetHandle() && f->GetHandle() == active) return f;
    return nullptr;
}

TWinControl* TScreen::ActiveControl() const {
    TCustomForm* f = ActiveForm();
    return f ? f->GetActiveControl() : nullptr;
}

TCustomForm* TScreen::Forms(int index) const {
    if (index < 0 || index >= FormCount()) throw EListError("Form index out of bounds");
    return forms_[static_cast<size_t>(index)];
}

void TScreen::AddForm(TCustomForm* form) { forms_.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    // The form is dropped from both lists, so neither list keeps a pointer to it.
    activation_.erase(std::remove(activation_.begin(), activation_.end(), form), activation_.end());
}

void TScreen::FormActivated(TCustomForm* form) {
    // Erasing before pushing moves the form to the end, so each form appears at most once in
    // activation_.
    activation_.erase(std::remove(activation_.begin(), activation_.end(), form), activation_.end());
    activation_.push_back(form);
}

TCustomForm* TScreen::PreviousActiveForm(const TCustomForm* except) const {
    for (auto it = activation_.rbegin(); it != activation_.rend(); ++it)
        if (*it != except && (*it)->Showing()) return *it;
    // The fallback takes the newest-registered showing form that has no parent.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        if (*it != except && (*it)->Showing() && !(*it)->GetParent()) return *it;
    return nullptr;
}

TPoint TMouse::GetCursorPos() const {
    POINT p;
    ::GetCursorPos(&p);
    return p;
}

void TMouse::SetCursorPos(TPoint p) { ::SetCursorPos(p.X, p.Y); }

HWND TMouse::Capture() const { return GetCapture(); }
