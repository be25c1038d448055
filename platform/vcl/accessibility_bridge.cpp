/*
 * Connects control accessibility to the backend through two callbacks set by
 * InstallAccessibilityBridge. forward_event passes each window event on, tagged with the id of the
 * top-level window it happened in. objects_of walks a top-level window's control tree and collects
 * the IAccessible object each windowed control returns.
 */
#include "platform/vcl/accessibility_bridge.h"

#include "platform/backend/backend.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/win_control.h"
#include "platform/win/win_events.h"

namespace {

void forward_event(const TWinEvent& e) {
    // Events from windows that belong to no framework control, or to a control outside any
    // top-level window, are dropped.
    TWinControl* c = FindControl(e.Window);
    if (!c) return;
    TTopLevelWindow* top = c->RootControl()->TopLevelWindow();
    if (!top) return;
    Backend().AccessibleEvent(
        BackendAccessibleEvent{top->Id(), reinterpret_cast<std::uintptr_t>(e.Window), e.Event, e.ObjectId, e.ChildId});
}

void collect(TWinControl* c, std::vector<BackendAccessibleObject>& out) {
    if (HWND h = c->GetHandle()) {
        // Only controls that already have a handle are asked, and only a positive answer that
        // ObjectFromLresult accepts is kept.
        const LRESULT answer = SendMessage(h, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
        IAccessible* object = nullptr;
        if (answer > 0 && ObjectFromLresult(answer, IID_IAccessible, 0, reinterpret_cast<void**>(&object)) == S_OK)
            out.push_back(BackendAccessibleObject{reinterpret_cast<std::uintptr_t>(h), object});
    }
    // Depth first, each control before its children; only TWinControl children are descended into.
    for (int i = 0; i < c->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(c->Controls(i))) collect(w, out);
}

std::vector<BackendAccessibleObject> objects_of(BackendWindow w) {
    std::vector<BackendAccessibleObject> out;
    // A window the framework does not know yields an empty list.
    if (TTopLevelWindow* top = TTopLevelWindow::Find(w)) collect(top->Control(), out);
    return out;
}

}  // namespace

void InstallAccessibilityBridge() {
    SetWinEventBridge(forward_event);
    SetAccessibleObjectsProvider(objects_of);
}
