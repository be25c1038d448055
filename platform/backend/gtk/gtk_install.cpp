// Opening the display and putting the GTK backend in place of the headless one.
#include <gtk/gtk.h>

#include <cstdlib>

#include "platform/backend/gtk/gtk_backend.h"

namespace {
bool Named(const char* var) {
    const char* v = std::getenv(var);
    return v && *v;
}
}  // namespace

bool InstallWindowSystemBackend(const TBackendPump& pump, std::string* error) {
    if (Backend().HasDisplay()) return true;
    static bool opened = false;
    if (!opened) {
        if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) {
            if (error) *error = "no display (DISPLAY is not set)";
            return false;
        }
        // Number formats and texts stay the program's own: GTK must not switch the C locale.
        gtk_disable_setlocale();
        // Settings live in memory for the process: the file chooser then reads no settings
        // service, which on a minimal system only fills the terminal with warnings.
        setenv("GSETTINGS_BACKEND", "memory", 0);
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
    auto backend = std::make_unique<TGtkBackend>();
    backend->SetPump(pump.Pending, pump.Run);
    backend->SetModalQuery(pump.ModalShowing);
    SetBackend(std::move(backend));
    return true;
}

void CloseWindowSystemDisplay() {
    if (!GtkBackend()) return;
    SetBackend(nullptr);
    if (GdkDisplay* d = gdk_display_get_default()) gdk_display_close(d);
}

TGtkBackend* GtkBackend() { return dynamic_cast<TGtkBackend*>(&Backend()); }
