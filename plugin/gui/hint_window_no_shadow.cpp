/*
 * Swaps the framework's hint window factory for one that makes THintWindowNoShadow, whose window
 * class lacks CS_DROPSHADOW, and later puts the previous factory back. Each swap releases the hint
 * manager's current window, so the next hint is built from the active factory.
 */
#include "plugin/gui/hint_window_no_shadow.h"

#include <utility>

#include "platform/vcl/create_params.h"
#include "platform/vcl/hint_manager.h"

void THintWindowNoShadow::CreateParams(TCreateParams& Params) {
    THintWindow::CreateParams(Params);
    Params.WindowClass.style &= ~CS_DROPSHADOW;
}

THintWindowFactory install_hint_window_no_shadow() {
    THintWindowFactory previous = std::move(HintWindowClass);
    HintWindowClass = [](TComponent* owner) -> THintWindow* { return new THintWindowNoShadow(owner); };
    THintManager::Instance().ReleaseWindow();
    return previous;
}

void restore_hint_window_class(THintWindowFactory previous) {
    HintWindowClass = std::move(previous);
    THintManager::Instance().ReleaseWindow();
}
