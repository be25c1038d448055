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

TRect TScreen::WorkAreaRect() const { return Backend().WorkArea(); }

void TScreen::SetCursor(TCursor v) {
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
    activation_.erase(std::remove(activation_.begin(), activation_.end(), form), activation_.end());
}

void TScreen::FormActivated(TCustomForm* form) {
    activation_.erase(std::remove(activation_.begin(), activation_.end(), form), activation_.end());
    activation_.push_back(form);
}

TCustomForm* TScreen::PreviousActiveForm(const TCustomForm* except) const {
    for (auto it = activation_.rbegin(); it != activation_.rend(); ++it)
        if (*it != except && (*it)->Showing()) return *it;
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
