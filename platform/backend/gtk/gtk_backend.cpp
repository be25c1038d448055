#include "platform/backend/gtk/gtk_backend.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/backend/gtk/gtk_accessibility.h"
#include "platform/backend/gtk/gtk_keys.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_api.h"

namespace {

struct Win {
    TGtkBackend::Impl* owner = nullptr;
    BackendWindow id = 0;
    BackendWindowParams params;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    std::unique_ptr<TImageCanvas> surface;
    bool visible = false;
    bool modal = false; // shown as a modal dialog above another window
    TPoint origin;      // the client origin on the screen as last asked for or reported
    TSize requested;    // the client size last asked for
    TSize minimum;      // the geometry hint's minimum client size
};

// The press that may start a double click.
struct LastPress {
    BackendWindow window = 0;
    guint button = 0;
    guint32 time = 0;
    double x = 0, y = 0;
    bool valid = false;
};

// Takes the window away for good. The accessibility layer learns it first, while the objects of
// the window's controls are still there: their code may leave the process right after (a
// plug-in's windows are destroyed before its module is unloaded).
void DestroyGtkWindow(Win* w, bool accessibleToo = true) {
    if (accessibleToo) accessible_surface_destroyed(w->area);
    g_signal_handlers_disconnect_by_data(w->window, w);
    g_signal_handlers_disconnect_by_data(w->area, w);
    gtk_widget_destroy(w->window);
}

const char* CursorName(int cursor) {
    switch (cursor) {
    case -1: return "none";
    case -3: return "crosshair";
    case -4: return "text";
    case -6: return "nesw-resize";
    case -7: return "ns-resize";
    case -8: return "nwse-resize";
    case -9: return "ew-resize";
    case -11: return "wait";
    case -12: case -16: return "grabbing";
    case -13: case -18: return "not-allowed";
    case -14: return "col-resize";
    case -15: return "row-resize";
    case -17: case -19: return "progress";
    case -20: return "help";
    case -21: return "pointer";
    case -22: return "move";
    default: return "default";
    }
}

std::string Utf8(const UnicodeString& s) { return Utf16ToUtf8(s); }

}  // namespace

struct TGtkBackend::Impl {
    TGtkBackend* self = nullptr;
    std::map<BackendWindow, std::unique_ptr<Win>> windows;
    BackendWindow next = 1;
    BackendWindow capture = 0;
    bool grabbed = false;
    // Popups destroyed while events sent to them may still be on their way (below).
    std::vector<std::unique_ptr<Win>> closing;
    guint closingIdle = 0;
    int cursor = 0;
    std::map<int, GdkCursor*> cursors;
    LastPress lastPress;
    std::map<guint16, WORD> pressedKeys;  // hardware key -> the virtual key reported for it
    double smoothScroll = 0;
    std::function<bool()> modalShowing;
    BackendWindow lastActive = 0;
    std::function<bool()> pumpReady;
    std::function<void()> pumpRun;
    GSource* pumpSource = nullptr;

    TBackendEvents* Events() const { return self->Events(); }
    // The platform reads the key state when it handles a message, as Windows keeps it in step
    // with the queue: key and button messages are handled before the next event changes it.
    void HandleQueued() {
        if (pumpRun) pumpRun();
    }
    Win* Find(BackendWindow w) const {
        auto it = windows.find(w);
        return it == windows.end() ? nullptr : it->second.get();
    }

    GdkCursor* CursorFor(int id) {
        auto it = cursors.find(id);
        if (it != cursors.end()) return it->second;
        GdkCursor* c = gdk_cursor_new_from_name(gdk_display_get_default(), CursorName(id));
        if (!c) c = gdk_cursor_new_from_name(gdk_display_get_default(), "default");
        cursors[id] = c;
        return c;
    }

    void ApplyCursor(Win* w) {
        if (!w->area || !gtk_widget_get_realized(w->area)) return;
        gdk_window_set_cursor(gtk_widget_get_window(w->area), CursorFor(cursor));
    }

    // Brings the modifier keys' and the mouse buttons' state in line with the window system's
    // before an event is handled (a key pressed while another program had the focus, Caps Lock
    // turned on elsewhere, a button released over a window that was gone).
    static void SyncModifiers(guint state) {
        const struct { guint mask; int vk; } mods[] = {
            {GDK_SHIFT_MASK, VK_SHIFT},     {GDK_CONTROL_MASK, VK_CONTROL}, {GDK_MOD1_MASK, VK_MENU},
            {GDK_BUTTON1_MASK, VK_LBUTTON}, {GDK_BUTTON2_MASK, VK_MBUTTON}, {GDK_BUTTON3_MASK, VK_RBUTTON}};
        for (const auto& m : mods) {
            bool down = (state & m.mask) != 0;
            if ((GetKeyState(m.vk) < 0) != down) SetInputKeyState(m.vk, down);
        }
        bool caps = (state & GDK_LOCK_MASK) != 0;
        if (((GetKeyState(VK_CAPITAL) & 1) != 0) != caps) {
            SetInputKeyState(VK_CAPITAL, true);
            SetInputKeyState(VK_CAPITAL, false);
        }
    }

    // The window a pointer event at a screen point belongs to and the point in its client area.
    // GTK hands an event to the window that grabbed the pointer, or to a popup that has just been
    // hidden or destroyed, also when it happened over another of our windows: the window under
    // the pointer takes it then, as it would without the popup. A point on no window of ours
    // stays with the window GTK chose (a press on the desktop reaches the grabbing popup).
    Win* Receiver(Win* w, const GdkWindow* evWindow, double evX, double evY, double xRoot, double yRoot, int& x,
                  int& y) const {
        // Most events land in the window they were sent to: told by the event alone, with no
        // question to the window server (which each motion event would otherwise cost).
        if (w->visible && Find(w->id) == w && gtk_widget_get_realized(w->area)) {
            GdkWindow* gw = gtk_widget_get_window(w->area);
            if (evWindow == gw && evX >= 0 && evY >= 0 && evX < gdk_window_get_width(gw) &&
                evY < gdk_window_get_height(gw)) {
                x = static_cast<int>(evX);
                y = static_cast<int>(evY);
                return w;
            }
        }
        auto inside = [&](Win* o) {
            if (!o->visible || !gtk_widget_get_realized(o->area)) return false;
            GdkWindow* gw = gtk_widget_get_window(o->area);
            int ox = 0, oy = 0;
            gdk_window_get_origin(gw, &ox, &oy);
            x = static_cast<int>(xRoot) - ox;
            y = static_cast<int>(yRoot) - oy;
            return x >= 0 && y >= 0 && x < gdk_window_get_width(gw) && y < gdk_window_get_height(gw);
        };
        if (inside(w)) return w;
        GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
        GdkWindow* under = gdk_device_get_window_at_position(gdk_seat_get_pointer(seat), nullptr, nullptr);
        for (const auto& [id, o] : windows)
            if (under && gtk_widget_get_realized(o->area) && gtk_widget_get_window(o->area) == under && inside(o.get()))
                return o.get();
        if (Find(w->id) != w) return nullptr;  // gone: the event has no window left
        inside(w);
        return w;
    }

    // Frees the popups closed meanwhile once the events queued before have been handled.
    static gboolean FreeClosing(gpointer data) {
        auto* im = static_cast<Impl*>(data);
        im->closingIdle = 0;
        for (auto& w : im->closing) DestroyGtkWindow(w.get(), false);
        im->closing.clear();
        return G_SOURCE_REMOVE;
    }

    // ---- signal handlers ----
    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
        auto* w = static_cast<Win*>(data);
        int aw = gtk_widget_get_allocated_width(widget), ah = gtk_widget_get_allocated_height(widget);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        if (TImageCanvas* s = w->surface.get()) {
            cairo_surface_t* img = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(s->Pixels()), CAIRO_FORMAT_RGB24, s->Width(), s->Height(),
                cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, s->Width()));
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_rectangle(cr, 0, 0, std::min(aw, s->Width()), std::min(ah, s->Height()));
            cairo_fill(cr);
            cairo_surface_destroy(img);
        }
        return TRUE;
    }

    static void OnSizeAllocate(GtkWidget*, GdkRectangle* a, gpointer data) {
        auto* w = static_cast<Win*>(data);
        // Sizes we asked for come back here too; only a size the window system chose is news.
        if (a->width == w->requested.cx && a->height == w->requested.cy) return;
        w->requested = TSize(a->width, a->height);
        if (TBackendEvents* e = w->owner->Events()) e->WindowResized(w->id, a->width, a->height);
    }

    static gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure*, gpointer data) {
        auto* w = static_cast<Win*>(data);
        GdkWindow* gw = gtk_widget_get_window(widget);
        if (!gw || !w->visible) return FALSE;
        int x = 0, y = 0;
        gdk_window_get_origin(gw, &x, &y);
        if (TPoint(x, y) == w->origin) return FALSE;
        w->origin = TPoint(x, y);
        if (TBackendEvents* e = w->owner->Events()) e->WindowMoved(w->id, x, y);
        return FALSE;
    }

    static gboolean OnButton(GtkWidget*, GdkEventButton* ev, gpointer data) {
        Impl* im = static_cast<Win*>(data)->owner;
        int x = 0, y = 0;
        Win* w = im->Receiver(static_cast<Win*>(data), ev->window, ev->x, ev->y, ev->x_root, ev->y_root, x, y);
        if (!w) return TRUE;
        // GTK adds its own event after the second (and third) press; our own timing decides.
        if (ev->type == GDK_2BUTTON_PRESS || ev->type == GDK_3BUTTON_PRESS) return TRUE;
        BackendButton button;
        switch (ev->button) {
        case 1: button = BackendButton::Left; break;
        case 2: button = BackendButton::Middle; break;
        case 3: button = BackendButton::Right; break;
        default: return FALSE;
        }
        SyncModifiers(ev->state);
        BackendMouseAction action = BackendMouseAction::Up;
        if (ev->type == GDK_BUTTON_PRESS) {
            LastPress& lp = im->lastPress;
            bool dbl = lp.valid && lp.window == w->id && lp.button == ev->button &&
                       ev->time - lp.time <= GetDoubleClickTime() && std::abs(ev->x_root - lp.x) <= 2 &&
                       std::abs(ev->y_root - lp.y) <= 2;
            action = dbl ? BackendMouseAction::DoubleDown : BackendMouseAction::Down;
            lp = dbl ? LastPress{} : LastPress{w->id, ev->button, ev->time, ev->x_root, ev->y_root, true};
        }
        if (TBackendEvents* e = im->Events()) e->MouseButton(w->id, button, action, x, y);
        im->HandleQueued();
        return TRUE;
    }

    static gboolean OnMotion(GtkWidget*, GdkEventMotion* ev, gpointer data) {
        Impl* im = static_cast<Win*>(data)->owner;
        int x = 0, y = 0;
        Win* w = im->Receiver(static_cast<Win*>(data), ev->window, ev->x, ev->y, ev->x_root, ev->y_root, x, y);
        if (!w) return TRUE;
        SyncModifiers(ev->state);
        if (TBackendEvents* e = im->Events()) e->MouseMove(w->id, x, y);
        return TRUE;
    }

    static gboolean OnScroll(GtkWidget*, GdkEventScroll* ev, gpointer data) {
        auto* w = static_cast<Win*>(data);
        Impl* im = w->owner;
        int delta = 0;
        if (ev->direction == GDK_SCROLL_UP) delta = 120;
        else if (ev->direction == GDK_SCROLL_DOWN) delta = -120;
        else if (ev->direction == GDK_SCROLL_SMOOTH) {
            im->smoothScroll -= ev->delta_y * 120.0;
            delta = static_cast<int>(im->smoothScroll);
            im->smoothScroll -= delta;
        }
        if (delta == 0) return TRUE;
        SyncModifiers(ev->state);
        if (TBackendEvents* e = im->Events())
            e->MouseWheel(w->id, delta, static_cast<int>(ev->x), static_cast<int>(ev->y));
        return TRUE;
    }

    static gboolean OnLeave(GtkWidget*, GdkEventCrossing* ev, gpointer data) {
        auto* w = static_cast<Win*>(data);
        // Leaving into a child or because a grab started is no leaving for the controls.
        if (ev->detail == GDK_NOTIFY_INFERIOR || ev->mode != GDK_CROSSING_NORMAL) return FALSE;
        if (w->owner->capture) return FALSE;
        if (TBackendEvents* e = w->owner->Events()) e->MouseLeaveWindow(w->id);
        return FALSE;
    }

    static gboolean OnKey(GtkWidget*, GdkEventKey* ev, gpointer data) {
        auto* w = static_cast<Win*>(data);
        Impl* im = w->owner;
        TBackendEvents* e = im->Events();
        if (!e) return TRUE;
        const bool down = ev->type == GDK_KEY_PRESS;
        SyncModifiers(ev->state);
        if (!down) {
            auto it = im->pressedKeys.find(ev->hardware_keycode);
            if (it != im->pressedKeys.end()) {
                WORD vk = it->second;
                im->pressedKeys.erase(it);
                e->Key(vk, false);
                im->HandleQueued();
            }
            return TRUE;
        }
        // The key's name is its first symbol in the first group; keypad keys follow Num Lock.
        guint base = 0;
        gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_display_get_default()),
                                            ev->hardware_keycode, static_cast<GdkModifierType>(0), 0, &base,
                                            nullptr, nullptr, nullptr);
        bool keypad = ev->keyval >= GDK_KEY_KP_Space && ev->keyval <= GDK_KEY_KP_9;
        WORD vk = VirtualKeyFromKeysym(keypad || !base ? ev->keyval : base);
        gunichar ch = gdk_keyval_to_unicode(ev->keyval);
        bool command = (ev->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0;
        // A character the key's name does not type by itself (another layout group, AltGr, a
        // letter beyond ASCII) comes as the character, from a key that types nothing else.
        bool ownChar = ch >= 0x20 && ch != 0x7F && !command &&
                       ((ev->state & GDK_MOD5_MASK) != 0 || ev->group != 0 || ch > 0x7E || vk == 0);
        if (ownChar) vk = kVkPacket;
        if (!vk) return TRUE;
        im->pressedKeys[ev->hardware_keycode] = vk;
        e->Key(vk, true);
        if (ownChar) {
            if (ch > 0xFFFF) {
                ch -= 0x10000;
                e->Char(static_cast<char16_t>(0xD800 + (ch >> 10)));
                e->Char(static_cast<char16_t>(0xDC00 + (ch & 0x3FF)));
            } else {
                e->Char(static_cast<char16_t>(ch));
            }
        }
        im->HandleQueued();
        return TRUE;
    }

    static gboolean OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer data) {
        auto* w = static_cast<Win*>(data);
        w->owner->lastActive = w->id;
        if (TBackendEvents* e = w->owner->Events()) e->Activated(w->id);
        return FALSE;
    }

    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
        auto* w = static_cast<Win*>(data);
        if (TBackendEvents* e = w->owner->Events()) e->CloseRequested(w->id);
        return TRUE;  // the form decides; the window stays until it is destroyed
    }

    static void OnRealize(GtkWidget*, gpointer data) {
        auto* w = static_cast<Win*>(data);
        w->owner->ApplyCursor(w);
    }

    // A popup that took the mouse before the screen showed it grabs the pointer once it shows.
    static gboolean OnMap(GtkWidget*, GdkEvent*, gpointer data) {
        auto* w = static_cast<Win*>(data);
        Impl* im = w->owner;
        if (im->capture == w->id && !im->grabbed) im->Grab(w);
        return FALSE;
    }

    void Grab(Win* w) {
        GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
        grabbed = gdk_seat_grab(seat, gtk_widget_get_window(w->area), GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE, nullptr,
                                nullptr, nullptr, nullptr) == GDK_GRAB_SUCCESS;
    }

    // ---- the platform queue as a main loop source ----
    struct PumpSource {
        GSource base;
        Impl* impl;
    };
    static bool PumpHasWork(Impl* im, gint* timeout) {
        if (timeout) *timeout = -1;
        if (!im->pumpReady) return false;
        if (im->pumpReady()) {
            if (timeout) *timeout = 0;
            return true;
        }
        long long t = MsUntilNextTimer();
        if (t == 0) return true;
        if (timeout && t > 0) *timeout = static_cast<gint>(std::min<long long>(t, INT_MAX));
        return false;
    }
    static gboolean PumpPrepare(GSource* s, gint* timeout) {
        return PumpHasWork(reinterpret_cast<PumpSource*>(s)->impl, timeout);
    }
    static gboolean PumpCheck(GSource* s) { return PumpHasWork(reinterpret_cast<PumpSource*>(s)->impl, nullptr); }
    static gboolean PumpDispatch(GSource* s, GSourceFunc, gpointer) {
        Impl* im = reinterpret_cast<PumpSource*>(s)->impl;
        if (im->pumpRun) im->pumpRun();
        return G_SOURCE_CONTINUE;
    }
};

namespace {
GSourceFuncs g_pumpFuncs = {TGtkBackend::Impl::PumpPrepare, TGtkBackend::Impl::PumpCheck,
                            TGtkBackend::Impl::PumpDispatch, nullptr, nullptr, nullptr};
}  // namespace

TGtkBackend::TGtkBackend() : impl_(std::make_unique<Impl>()) {
    impl_->self = this;
    GSource* s = g_source_new(&g_pumpFuncs, sizeof(Impl::PumpSource));
    reinterpret_cast<Impl::PumpSource*>(s)->impl = impl_.get();
    g_source_set_priority(s, G_PRIORITY_DEFAULT);
    g_source_attach(s, nullptr);
    impl_->pumpSource = s;
}

TGtkBackend::~TGtkBackend() {
    for (auto& [id, w] : impl_->windows) DestroyGtkWindow(w.get());
    impl_->windows.clear();
    if (impl_->closingIdle) g_source_remove(impl_->closingIdle);
    Impl::FreeClosing(impl_.get());
    for (auto& [id, c] : impl_->cursors)
        if (c) g_object_unref(c);
    if (impl_->pumpSource) {
        g_source_destroy(impl_->pumpSource);
        g_source_unref(impl_->pumpSource);
    }
}

void TGtkBackend::SetModalQuery(std::function<bool()> modalShowing) { impl_->modalShowing = std::move(modalShowing); }

void TGtkBackend::SetPump(std::function<bool()> ready, std::function<void()> run) {
    impl_->pumpReady = std::move(ready);
    impl_->pumpRun = std::move(run);
}

BackendWindow TGtkBackend::CreateWindow(const BackendWindowParams& params) {
    auto rec = std::make_unique<Win>();
    Win* w = rec.get();
    w->owner = impl_.get();
    w->id = impl_->next++;
    w->params = params;
    const int cw = std::max(1, params.Bounds.Width()), ch = std::max(1, params.Bounds.Height());
    w->surface = std::make_unique<TImageCanvas>(cw, ch);
    w->origin = TPoint(params.Bounds.Left, params.Bounds.Top);
    w->requested = TSize(cw, ch);

    const bool popup = params.Kind == BackendWindowKind::Popup;
    GtkWindow* win = GTK_WINDOW(gtk_window_new(popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL));
    w->window = GTK_WIDGET(win);
    // Positions name the client area itself, not the frame around it.
    gtk_window_set_gravity(win, GDK_GRAVITY_STATIC);
    gtk_window_set_title(win, Utf8(params.Caption).c_str());
    if (params.Kind == BackendWindowKind::Tool) {
        gtk_window_set_type_hint(win, GDK_WINDOW_TYPE_HINT_UTILITY);
        gtk_window_set_skip_taskbar_hint(win, TRUE);
    } else if (popup) {
        gtk_window_set_type_hint(win, GDK_WINDOW_TYPE_HINT_POPUP_MENU);
        gtk_window_set_accept_focus(win, FALSE);
    }
    if (Win* o = impl_->Find(params.Owner)) gtk_window_set_transient_for(win, GTK_WINDOW(o->window));
    if (params.TopMost) gtk_window_set_keep_above(win, TRUE);
    gtk_window_set_resizable(win, params.Sizeable || popup);

    w->area = accessible_surface_new(w->id);
    gtk_widget_add_events(w->area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                       GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_LEAVE_NOTIFY_MASK |
                                       GDK_ENTER_NOTIFY_MASK | GDK_STRUCTURE_MASK);
    gtk_widget_add_events(w->window, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK |
                                         GDK_STRUCTURE_MASK);
    if (params.Sizeable) gtk_widget_set_size_request(w->area, 1, 1);
    else gtk_widget_set_size_request(w->area, cw, ch);
    gtk_window_set_default_size(win, cw, ch);
    gtk_window_move(win, params.Bounds.Left, params.Bounds.Top);
    gtk_container_add(GTK_CONTAINER(win), w->area);

    g_signal_connect(w->area, "draw", G_CALLBACK(Impl::OnDraw), w);
    g_signal_connect(w->area, "size-allocate", G_CALLBACK(Impl::OnSizeAllocate), w);
    g_signal_connect(w->area, "button-press-event", G_CALLBACK(Impl::OnButton), w);
    g_signal_connect(w->area, "button-release-event", G_CALLBACK(Impl::OnButton), w);
    g_signal_connect(w->area, "motion-notify-event", G_CALLBACK(Impl::OnMotion), w);
    g_signal_connect(w->area, "scroll-event", G_CALLBACK(Impl::OnScroll), w);
    g_signal_connect(w->area, "leave-notify-event", G_CALLBACK(Impl::OnLeave), w);
    g_signal_connect(w->area, "realize", G_CALLBACK(Impl::OnRealize), w);
    g_signal_connect(w->area, "map-event", G_CALLBACK(Impl::OnMap), w);
    g_signal_connect(w->window, "key-press-event", G_CALLBACK(Impl::OnKey), w);
    g_signal_connect(w->window, "key-release-event", G_CALLBACK(Impl::OnKey), w);
    g_signal_connect(w->window, "focus-in-event", G_CALLBACK(Impl::OnFocusIn), w);
    g_signal_connect(w->window, "delete-event", G_CALLBACK(Impl::OnDelete), w);
    g_signal_connect(w->window, "configure-event", G_CALLBACK(Impl::OnConfigure), w);
    gtk_widget_show(w->area);

    BackendWindow id = w->id;
    impl_->windows[id] = std::move(rec);
    return id;
}

void TGtkBackend::DestroyWindow(BackendWindow id) {
    auto it = impl_->windows.find(id);
    if (it == impl_->windows.end()) return;
    Win* w = it->second.get();
    if (impl_->capture == id) SetCapture(0);
    if (impl_->lastPress.window == id) impl_->lastPress = LastPress{};
    // Windows it owns lose their owner rather than going with it.
    for (auto& [other, ow] : impl_->windows)
        if (ow->params.Owner == id || (ow->modal && gtk_window_get_transient_for(GTK_WINDOW(ow->window)) ==
                                                        GTK_WINDOW(w->window))) {
            ow->params.Owner = 0;
            gtk_window_set_transient_for(GTK_WINDOW(ow->window), nullptr);
        }
    if (impl_->lastActive == id) impl_->lastActive = 0;
    // The release of a press that closed a popup may have been sent to the popup already: while
    // a button is down, the popup is freed once the events the server sent until now are
    // handled, and such an event goes to the window under the pointer meanwhile (Receiver).
    // Otherwise it goes at once, as any window, and no client of the accessibility bus meets it.
    const bool pressed = GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0;
    if (w->params.Kind != BackendWindowKind::Popup || !pressed) {
        DestroyGtkWindow(w);
        impl_->windows.erase(it);
        return;
    }
    accessible_surface_destroyed(w->area);
    if (w->visible) {
        w->visible = false;
        gtk_widget_hide(w->window);
    }
    impl_->closing.push_back(std::move(it->second));
    impl_->windows.erase(it);
    gdk_display_sync(gdk_display_get_default());
    if (!impl_->closingIdle)
        impl_->closingIdle = g_idle_add_full(G_PRIORITY_LOW, Impl::FreeClosing, impl_.get(), nullptr);
}

void TGtkBackend::ShowWindow(BackendWindow id, bool visible, bool activate) {
    Win* w = impl_->Find(id);
    if (!w || w->visible == visible) {
        if (w && visible && activate) gtk_window_present(GTK_WINDOW(w->window));
        return;
    }
    w->visible = visible;
    GtkWindow* win = GTK_WINDOW(w->window);
    if (visible) {
        Win* above = impl_->Find(impl_->lastActive);
        if (w->params.Kind != BackendWindowKind::Popup && !w->params.Owner && above && above != w && above->visible &&
            impl_->modalShowing && impl_->modalShowing()) {
            w->modal = true;
            // Only kept above: a GTK modal grab would also keep input from the dialog's own
            // popups (menus, drop-down lists). The platform blocks the other windows itself.
            gtk_window_set_transient_for(win, GTK_WINDOW(above->window));
        }
        gtk_window_set_focus_on_map(win, activate);
        gtk_window_move(win, w->origin.X, w->origin.Y);
        gtk_widget_show(w->window);
        if (activate) gtk_window_present(win);
    } else {
        if (impl_->capture == id) SetCapture(0);
        gtk_widget_hide(w->window);
        if (w->modal) {
            w->modal = false;
            gtk_window_set_transient_for(win, nullptr);
        }
    }
}

void TGtkBackend::SetWindowBounds(BackendWindow id, const TRect& r) {
    Win* w = impl_->Find(id);
    if (!w) return;
    const int cw = std::max(1, r.Width()), ch = std::max(1, r.Height());
    TRect old = w->params.Bounds;
    w->params.Bounds = r;
    if (old.Width() != r.Width() || old.Height() != r.Height()) w->surface->Resize(cw, ch);
    if (w->requested != TSize(cw, ch)) {
        w->requested = TSize(cw, ch);
        if (!w->params.Sizeable) gtk_widget_set_size_request(w->area, cw, ch);
        gtk_window_resize(GTK_WINDOW(w->window), cw, ch);
    }
    if (w->origin != TPoint(r.Left, r.Top)) {
        w->origin = TPoint(r.Left, r.Top);
        gtk_window_move(GTK_WINDOW(w->window), r.Left, r.Top);
    }
}

void TGtkBackend::SetWindowMinClientSize(BackendWindow id, TSize size) {
    Win* w = impl_->Find(id);
    if (!w) return;
    w->minimum = TSize(std::max(0, size.cx), std::max(0, size.cy));
    GdkGeometry g{};
    g.min_width = std::max(1, w->minimum.cx);
    g.min_height = std::max(1, w->minimum.cy);
    // The window holds only the drawing area, so the window's size is the client size.
    gtk_window_set_geometry_hints(GTK_WINDOW(w->window), nullptr, &g, GDK_HINT_MIN_SIZE);
}

TSize TGtkBackend::MinClientSize(BackendWindow id) const {
    Win* w = impl_->Find(id);
    return w ? w->minimum : TSize();
}

void TGtkBackend::AccessibleEvent(const BackendAccessibleEvent& e) {
    if (Win* w = impl_->Find(e.Window)) accessible_surface_event(w->area, e);
}

void TGtkBackend::SetWindowCaption(BackendWindow id, const UnicodeString& caption) {
    if (Win* w = impl_->Find(id)) {
        w->params.Caption = caption;
        gtk_window_set_title(GTK_WINDOW(w->window), Utf8(caption).c_str());
    }
}

void TGtkBackend::RaiseWindow(BackendWindow id) {
    Win* w = impl_->Find(id);
    if (w && gtk_widget_get_realized(w->window)) gdk_window_raise(gtk_widget_get_window(w->window));
}

TImageCanvas* TGtkBackend::Surface(BackendWindow id) {
    Win* w = impl_->Find(id);
    return w ? w->surface.get() : nullptr;
}

void TGtkBackend::Present(BackendWindow id, const TRegion& changed) {
    Win* w = impl_->Find(id);
    if (!w || !w->visible) return;
    TRect b = changed.Bounds();
    if (changed.Rects().size() <= 8) {
        for (const TRect& r : changed.Rects()) gtk_widget_queue_draw_area(w->area, r.Left, r.Top, r.Width(), r.Height());
    } else {
        gtk_widget_queue_draw_area(w->area, b.Left, b.Top, b.Width(), b.Height());
    }
}

void TGtkBackend::SetCapture(BackendWindow id) {
    Impl& im = *impl_;
    if (im.grabbed) {
        gdk_seat_ungrab(gdk_display_get_default_seat(gdk_display_get_default()));
        im.grabbed = false;
    }
    im.capture = id;
    // While a button is down the window system keeps the pointer with the pressed window; a popup
    // (a menu) that captures without a press needs the pointer grabbed to see clicks elsewhere.
    // A popup not shown yet (or hidden) cannot be grabbed; its map event grabs once it shows.
    Win* w = im.Find(id);
    if (!w || w->params.Kind != BackendWindowKind::Popup || !gtk_widget_get_mapped(w->area)) return;
    im.Grab(w);
}

void TGtkBackend::SetCursor(int cursor) {
    if (cursor == impl_->cursor) return;
    impl_->cursor = cursor;
    for (auto& [id, w] : impl_->windows) impl_->ApplyCursor(w.get());
}

int TGtkBackend::Cursor() const { return impl_->cursor; }

namespace {
GtkClipboard* Clipboard() { return gtk_clipboard_get_for_display(gdk_display_get_default(), GDK_SELECTION_CLIPBOARD); }
}  // namespace

void TGtkBackend::SetClipboardText(const UnicodeString& text) {
    std::string utf8 = Utf8(text);
    gtk_clipboard_set_text(Clipboard(), utf8.c_str(), static_cast<gint>(utf8.size()));
    // A clipboard manager, if one runs, keeps the text after the program ends.
    gtk_clipboard_set_can_store(Clipboard(), nullptr, 0);
}

UnicodeString TGtkBackend::GetClipboardText() {
    gchar* text = gtk_clipboard_wait_for_text(Clipboard());
    if (!text) return UnicodeString();
    UnicodeString out = Utf8ToUtf16(text);
    g_free(text);
    return out;
}

bool TGtkBackend::HasClipboardText() { return gtk_clipboard_wait_is_text_available(Clipboard()); }

BackendDialogResult TGtkBackend::RunFileDialog(BackendFileDialog& d, BackendWindow owner) {
    Win* o = impl_->Find(owner);
    GtkFileChooserAction action = d.Save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN;
    GtkWidget* dlg = gtk_file_chooser_dialog_new(Utf8(d.Title).c_str(), o ? GTK_WINDOW(o->window) : nullptr, action,
                                                 "_Cancel", GTK_RESPONSE_CANCEL, d.Save ? "_Save" : "_Open",
                                                 GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* fc = GTK_FILE_CHOOSER(dlg);
    gtk_window_set_modal(GTK_WINDOW(dlg), TRUE);
    gtk_file_chooser_set_do_overwrite_confirmation(fc, d.Save && d.OverwritePrompt);
    gtk_file_chooser_set_select_multiple(fc, !d.Save && d.MultiSelect);
    if (!d.InitialDir.empty()) gtk_file_chooser_set_current_folder(fc, Utf8(d.InitialDir).c_str());
    if (!d.FileName.empty()) {
        std::filesystem::path p(Utf8(d.FileName));
        if (d.Save) {
            if (p.has_parent_path() && d.InitialDir.empty())
                gtk_file_chooser_set_current_folder(fc, p.parent_path().string().c_str());
            gtk_file_chooser_set_current_name(fc, p.filename().string().c_str());
        } else {
            gtk_file_chooser_set_filename(fc, p.string().c_str());
        }
    }
    std::vector<GtkFileFilter*> filters;
    for (const auto& [caption, patterns] : d.Filters) {
        GtkFileFilter* f = gtk_file_filter_new();
        gtk_file_filter_set_name(f, Utf8(caption).c_str());
        std::string all = Utf8(patterns);
        size_t start = 0;
        while (start <= all.size()) {
            size_t end = all.find(';', start);
            if (end == std::string::npos) end = all.size();
            std::string pat = all.substr(start, end - start);
            if (!pat.empty()) gtk_file_filter_add_pattern(f, pat.c_str());
            start = end + 1;
        }
        gtk_file_chooser_add_filter(fc, f);
        filters.push_back(f);
    }
    if (d.FilterIndex >= 1 && d.FilterIndex <= static_cast<int>(filters.size()))
        gtk_file_chooser_set_filter(fc, filters[static_cast<size_t>(d.FilterIndex - 1)]);
    GtkWidget* check = nullptr;
    if (!d.CheckBoxCaption.empty()) {
        check = gtk_check_button_new_with_label(Utf8(d.CheckBoxCaption).c_str());
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(check), d.CheckBoxChecked);
        gtk_widget_show(check);
        gtk_file_chooser_set_extra_widget(fc, check);
    }
    // The platform's own capture would keep the pointer from the dialog.
    if (impl_->capture) SetCapture(0);
    const bool ok = gtk_dialog_run(GTK_DIALOG(dlg)) == GTK_RESPONSE_ACCEPT;
    if (ok) {
        d.Files.clear();
        GSList* names = gtk_file_chooser_get_filenames(fc);
        for (GSList* n = names; n; n = n->next) {
            d.Files.push_back(Utf8ToUtf16(static_cast<const char*>(n->data)));
            g_free(n->data);
        }
        g_slist_free(names);
        if (!d.Files.empty()) d.FileName = d.Files.front();
        GtkFileFilter* chosen = gtk_file_chooser_get_filter(fc);
        for (size_t i = 0; i < filters.size(); ++i)
            if (filters[i] == chosen) d.FilterIndex = static_cast<int>(i) + 1;
        if (d.Save && !d.DefaultExt.empty() && !d.FileName.empty() &&
            !std::filesystem::path(Utf8(d.FileName)).has_extension()) {
            d.FileName += u"." + d.DefaultExt;
            d.Files = {d.FileName};
        }
        if (check) d.CheckBoxChecked = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(check));
    }
    gtk_widget_destroy(dlg);
    return ok ? BackendDialogResult::Ok : BackendDialogResult::Cancel;
}

namespace {
GdkMonitor* PrimaryMonitor() {
    GdkDisplay* d = gdk_display_get_default();
    GdkMonitor* m = gdk_display_get_primary_monitor(d);
    return m ? m : gdk_display_get_monitor(d, 0);
}
}  // namespace

TSize TGtkBackend::ScreenSize() const {
    GdkMonitor* m = PrimaryMonitor();
    if (!m) return TSize(1280, 1024);
    GdkRectangle r;
    gdk_monitor_get_geometry(m, &r);
    return TSize(r.x + r.width, r.y + r.height);
}

std::vector<BackendMonitor> TGtkBackend::Monitors() const {
    std::vector<BackendMonitor> out;
    auto add = [&out](GdkMonitor* m) {
        GdkRectangle g, w;
        gdk_monitor_get_geometry(m, &g);
        gdk_monitor_get_workarea(m, &w);
        out.push_back({TRect(g.x, g.y, g.x + g.width, g.y + g.height), TRect(w.x, w.y, w.x + w.width, w.y + w.height)});
    };
    GdkMonitor* primary = PrimaryMonitor();
    if (!primary) return {BackendMonitor{TRect(0, 0, 1280, 1024), TRect(0, 0, 1280, 984)}};
    add(primary);
    GdkDisplay* d = gdk_display_get_default();
    for (int i = 0, n = gdk_display_get_n_monitors(d); i < n; ++i)
        if (GdkMonitor* m = gdk_display_get_monitor(d, i); m && m != primary) add(m);
    return out;
}

namespace {
gboolean TimeoutFired(gpointer flag) {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}
}  // namespace

bool TGtkBackend::Wait(int timeoutMs) {
    if (timeoutMs == 0) {
        g_main_context_iteration(nullptr, FALSE);
        return true;
    }
    bool fired = false;
    guint timer = timeoutMs > 0 ? g_timeout_add(static_cast<guint>(timeoutMs), TimeoutFired, &fired) : 0;
    g_main_context_iteration(nullptr, TRUE);
    if (timer && !fired) g_source_remove(timer);
    return true;
}

void TGtkBackend::Wake() { g_main_context_wakeup(nullptr); }

void TGtkBackend::FlushEvents() {
    gdk_display_flush(gdk_display_get_default());
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

bool TGtkBackend::ReadScreen(BackendWindow id, TImageCanvas& out) {
    Win* w = impl_->Find(id);
    if (!w || !w->visible || !gtk_widget_get_realized(w->area)) return false;
    GdkWindow* gw = gtk_widget_get_window(w->area);
    int width = gdk_window_get_width(gw), height = gdk_window_get_height(gw);
    GdkPixbuf* pb = gdk_pixbuf_get_from_window(gw, 0, 0, width, height);
    if (!pb) return false;
    out.Resize(gdk_pixbuf_get_width(pb), gdk_pixbuf_get_height(pb));
    const int n = gdk_pixbuf_get_n_channels(pb), stride = gdk_pixbuf_get_rowstride(pb);
    const guchar* px = gdk_pixbuf_get_pixels(pb);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            const guchar* p = px + y * stride + x * n;
            out.Pixels()[static_cast<size_t>(y) * out.Width() + x] =
                0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    g_object_unref(pb);
    return true;
}

unsigned long TGtkBackend::NativeId(BackendWindow id) const {
    Win* w = impl_->Find(id);
    if (!w || !gtk_widget_get_realized(w->window)) return 0;
    GdkWindow* gw = gtk_widget_get_window(w->window);
    return GDK_IS_X11_WINDOW(gw) ? gdk_x11_window_get_xid(gw) : 0;
}

TRect TGtkBackend::ScreenBounds(BackendWindow id) const {
    Win* w = impl_->Find(id);
    if (!w || !gtk_widget_get_realized(w->area)) return TRect();
    GdkWindow* gw = gtk_widget_get_window(w->area);
    int x = 0, y = 0;
    gdk_window_get_origin(gw, &x, &y);
    return TRect(x, y, x + gdk_window_get_width(gw), y + gdk_window_get_height(gw));
}

bool TGtkBackend::IsShown(BackendWindow id) const {
    Win* w = impl_->Find(id);
    return w && w->visible;
}

UnicodeString TGtkBackend::Caption(BackendWindow id) const {
    Win* w = impl_->Find(id);
    return w ? w->params.Caption : UnicodeString();
}
