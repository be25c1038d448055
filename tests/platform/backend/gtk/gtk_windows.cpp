// The program's windows as the window system's toolkit holds them.
#include <gtk/gtk.h>

#include "tests/platform/backend/gtk/xvfb_session.h"

namespace gui_test {

int WindowSystemWindows() {
    GList* all = gtk_window_list_toplevels();
    const int n = static_cast<int>(g_list_length(all));
    g_list_free(all);
    return n;
}

}  // namespace gui_test
