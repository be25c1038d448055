// Opening the display and putting the GTK backend in place of the headless one.
#include <gtk/gtk.h>

#include <cstdlib>

#include "platform/backend/gtk/gtk_backend.h"
#include "platform/vcl/application.h"
#include "platform/vcl/input_router.h"
#include "platform/vcl/top_level_window.h"
#include "platform/win/clock.h"
#include "platform/win/window_api.h"

namespace {
bool Named(const char* var) {
    const char* v = std::getenv(var);
    return v && *v;
}

bool PaintPending() {
    for (TTopLevelWindow* w : TTopLevelWindow::All())
        if (w->NeedsPaint()) return true;
    return false;
}
}  // namespace

bool DisplayNamed() { return Named("DISPLAY") || Named("WAYLAND_DISPLAY"); }

bool InstallGtkBackend(std::string* error) {
    if (GtkBackend()) return true;
    static bool opened = false;
    if (!opened) {
        if (!DisplayNamed()) {
            if (error) *error = "no display (DISPLAY is not set)";
            return false;
        }
        // Number formats and texts stay the program's own: GTK must not switch the C locale.
        gtk_disable_setlocale();
        // Windows are placed by their screen positions, which X offers everywhere.
        gdk_set_allowed_backends("x11,*");
        if (!gtk_init_check(nullptr, nullptr)) {
            if (error) {
                const char* d = std::getenv("DISPLAY");
                *error = std::string("cannot open the display") + (d && *d ? std::string(" ") + d : std::string());
            }
            return false;
        }
        opened = true;
    }
    UseVirtualClock(false);
    auto backend = std::make_unique<TGtkBackend>();
    backend->SetPump([] { return HasPostedMessages() || PaintPending(); },
                     [] { Application->ProcessMessages(); });
    backend->SetModalQuery([] { return Application->ModalLevel() > 0; });
    SetBackend(std::move(backend));
    TInputRouter::Instance().Install();
    return true;
}

TGtkBackend* GtkBackend() { return dynamic_cast<TGtkBackend*>(&Backend()); }
