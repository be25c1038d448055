#include "platform/backend/gtk/gtk_accessibility.h"

#include <gtk/gtk-a11y.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/unicode_string.h"
#include "platform/win/win_events.h"

namespace {

// ---------------------------------------------------------------- one object or child

struct ArdvAccessible {
    AtkObject parent;
    IAccessible* acc;  // one reference; null once the object is defunct
    LONG child;        // 0: the object itself
    int index;         // place in the parent (-1 unknown)
    std::string* told;    // the name last given to the assistive technologies; null before that
    std::string* spoken;  // the name read when the object last took the focus; null when none
    std::string* shown;   // the object's text at that focus (with `spoken`)
    gint counted;         // the number of children last given (-1 before that)
    std::map<LONG, AtkObject*>* children;  // the child elements made so far (one reference each)
};
struct ArdvAccessibleClass {
    AtkObjectClass parent_class;
};

GType ardv_accessible_get_type();
G_DEFINE_TYPE(ArdvAccessible, ardv_accessible, ATK_TYPE_OBJECT)

ArdvAccessible* as_item(AtkObject* o) { return reinterpret_cast<ArdvAccessible*>(o); }

AtkObject* item_new(IAccessible* acc, LONG child, int index, AtkObject* parent) {
    auto* o = static_cast<ArdvAccessible*>(g_object_new(ardv_accessible_get_type(), nullptr));
    o->acc = acc;
    acc->AddRef();
    o->child = child;
    o->index = index;
    atk_object_set_parent(ATK_OBJECT(o), parent);
    return ATK_OBJECT(o);
}

// The name the object answers now; false when it has none (a child that is gone).
bool read_name(ArdvAccessible* o, std::string& name) {
    BSTR s = nullptr;
    const bool named = o->acc && o->acc->get_accName(VariantI4(o->child), &s) == S_OK;
    name = named && s ? Utf16ToUtf8(s) : std::string();
    SysFreeString(s);
    return named;
}

void forget_focus_name(ArdvAccessible* o) {
    delete o->spoken;
    delete o->shown;
    o->spoken = o->shown = nullptr;
}

// The name of the object now. A name read for a focus may be worded for that moment (a grid names
// the column once, on entering it), and the bus and its clients read a name any number of times:
// the object answers that name while its text is still the one it had then.
bool current_name(ArdvAccessible* o, std::string& name) {
    const bool named = read_name(o, name);
    if (!o->spoken) return named;
    if (name == *o->shown) {
        name = *o->spoken;
        return true;
    }
    forget_focus_name(o);
    return named;
}

const gchar* item_name(AtkObject* obj) {
    ArdvAccessible* o = as_item(obj);
    if (!o->told) o->told = new std::string;
    current_name(o, *o->told);
    return o->told->c_str();
}

// Clients keep the names they were told: an object whose name changed since tells them the new one.
void notify_name(AtkObject* obj) {
    ArdvAccessible* o = as_item(obj);
    std::string name;
    if (!o->told || !current_name(o, name) || name == *o->told) return;
    *o->told = name;
    g_object_notify(G_OBJECT(obj), "accessible-name");
}

LONG role_of(IAccessible* acc, LONG child) {
    VARIANT v;
    return acc && acc->get_accRole(VariantI4(child), &v) == S_OK && v.vt == VT_I4 ? v.lVal : 0;
}

// ---------------------------------------------------------------- rows of a row-select grid

// A grid whose children are rows names every cell of a row alike; the assistive technologies are
// shown one child a row instead, the row's first cell standing for it. Child ids of a grid are
// row * 1000 + column + 1.
constexpr LONG kIdsPerRow = 1000;
LONG row_of(LONG id) { return (id - 1) / kIdsPerRow; }

// The ids the object enumerates from the first on, at most `count` of them.
std::vector<LONG> first_ids(IAccessible* acc, ULONG count) {
    std::vector<LONG> ids;
    IEnumVARIANT* e = nullptr;
    if (acc->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&e)) != S_OK) return ids;
    std::vector<VARIANT> got(count);
    ULONG fetched = 0;
    e->Reset();
    e->Next(count, got.data(), &fetched);
    e->Release();
    for (ULONG i = 0; i < fetched; ++i)
        if (got[i].vt == VT_I4) ids.push_back(got[i].lVal);
    return ids;
}

// Whether the object (a child 0) lists rows; then `cells` is how many of its children a row has.
bool lists_rows(IAccessible* acc, LONG count, LONG& cells) {
    const std::vector<LONG> ids = first_ids(acc, static_cast<ULONG>(std::min<LONG>(count, kIdsPerRow)));
    if (ids.empty() || role_of(acc, ids.front()) != ROLE_SYSTEM_ROW) return false;
    cells = 0;
    for (const LONG id : ids) cells += row_of(id) == row_of(ids.front()) ? 1 : 0;
    return cells > 0;
}

AtkRole item_role(AtkObject* obj) {
    switch (role_of(as_item(obj)->acc, as_item(obj)->child)) {
    case ROLE_SYSTEM_TABLE: return ATK_ROLE_TABLE;
    case ROLE_SYSTEM_ROW: return ATK_ROLE_TABLE_ROW;
    case ROLE_SYSTEM_CELL: return ATK_ROLE_TABLE_CELL;
    case ROLE_SYSTEM_WINDOW: return ATK_ROLE_ALERT;
    case ROLE_SYSTEM_DIALOG: return ATK_ROLE_DIALOG;
    case ROLE_SYSTEM_CLIENT: return ATK_ROLE_PANEL;
    default: return ATK_ROLE_UNKNOWN;
    }
}

AtkStateSet* item_states(AtkObject* obj) {
    ArdvAccessible* o = as_item(obj);
    AtkStateSet* set = atk_state_set_new();
    VARIANT v;
    if (!o->acc || o->acc->get_accState(VariantI4(o->child), &v) != S_OK || v.vt != VT_I4) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const LONG bits = v.lVal;
    if (!(bits & STATE_SYSTEM_INVISIBLE)) {
        atk_state_set_add_state(set, ATK_STATE_VISIBLE);
        atk_state_set_add_state(set, ATK_STATE_SHOWING);
    }
    if (!(bits & STATE_SYSTEM_UNAVAILABLE)) {
        atk_state_set_add_state(set, ATK_STATE_ENABLED);
        atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
    }
    const std::pair<LONG, AtkStateType> map[] = {{STATE_SYSTEM_FOCUSABLE, ATK_STATE_FOCUSABLE},
                                                  {STATE_SYSTEM_FOCUSED, ATK_STATE_FOCUSED},
                                                  {STATE_SYSTEM_SELECTABLE, ATK_STATE_SELECTABLE},
                                                  {STATE_SYSTEM_SELECTED, ATK_STATE_SELECTED}};
    for (const auto& [bit, state] : map)
        if (bits & bit) atk_state_set_add_state(set, state);
    // A row has the focus when any of its cells has it.
    VARIANT focus;
    if (o->child != 0 && !(bits & STATE_SYSTEM_FOCUSED) && role_of(o->acc, o->child) == ROLE_SYSTEM_ROW &&
        o->acc->get_accSelection(&focus) == S_OK && focus.vt == VT_I4 && focus.lVal != o->child &&
        row_of(focus.lVal) == row_of(o->child) && o->acc->get_accState(VariantI4(focus.lVal), &v) == S_OK &&
        v.vt == VT_I4 && (v.lVal & STATE_SYSTEM_FOCUSED))
        atk_state_set_add_state(set, ATK_STATE_FOCUSED);
    return set;
}

// The number of children the object shows now.
gint children_now(ArdvAccessible* o) {
    LONG n = 0, cells = 0;
    if (o->child != 0 || !o->acc || o->acc->get_accChildCount(&n) != S_OK || n <= 0) n = 0;
    else if (lists_rows(o->acc, n, cells)) n = (n + cells - 1) / cells;
    return static_cast<gint>(n);
}

gint item_child_count(AtkObject* obj) {
    ArdvAccessible* o = as_item(obj);
    o->counted = children_now(o);
    return o->counted;
}

// The child element of an id (made once and kept).
AtkObject* item_child_by_id(AtkObject* obj, LONG id, int index) {
    ArdvAccessible* o = as_item(obj);
    auto it = o->children->find(id);
    if (it != o->children->end()) {
        if (index >= 0) as_item(it->second)->index = index;  // a row's first cell stands for the row now
        return it->second;
    }
    AtkObject* c = item_new(o->acc, id, index, obj);
    (*o->children)[id] = c;
    return c;
}

AtkObject* item_ref_child(AtkObject* obj, gint i) {
    ArdvAccessible* o = as_item(obj);
    if (o->child != 0 || i < 0 || i >= item_child_count(obj)) return nullptr;  // none when defunct
    LONG n = 0, cells = 0;
    if (o->acc->get_accChildCount(&n) == S_OK && lists_rows(o->acc, n, cells))
        return ATK_OBJECT(g_object_ref(item_child_by_id(obj, static_cast<LONG>(i) * kIdsPerRow + 1, i)));
    IEnumVARIANT* e = nullptr;
    if (o->acc->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&e)) != S_OK) return nullptr;
    VARIANT id;
    ULONG fetched = 0;
    e->Reset();
    if (i > 0) e->Skip(static_cast<ULONG>(i));
    e->Next(1, &id, &fetched);
    e->Release();
    if (fetched != 1 || id.vt != VT_I4) return nullptr;
    return ATK_OBJECT(g_object_ref(item_child_by_id(obj, id.lVal, i)));
}

gint item_index(AtkObject* obj) { return as_item(obj)->index; }

void ardv_accessible_init(ArdvAccessible* o) {
    o->acc = nullptr;
    o->child = 0;
    o->index = -1;
    o->told = nullptr;
    o->spoken = o->shown = nullptr;
    o->counted = -1;
    o->children = new std::map<LONG, AtkObject*>;
}

void item_finalize(GObject* g) {
    ArdvAccessible* o = reinterpret_cast<ArdvAccessible*>(g);
    for (auto& [id, c] : *o->children) g_object_unref(c);
    delete o->children;
    delete o->told;
    forget_focus_name(o);
    if (o->acc) o->acc->Release();
    G_OBJECT_CLASS(ardv_accessible_parent_class)->finalize(g);
}

void ardv_accessible_class_init(ArdvAccessibleClass* k) {
    AtkObjectClass* a = ATK_OBJECT_CLASS(k);
    a->get_name = item_name;
    a->get_role = item_role;
    a->ref_state_set = item_states;
    a->get_n_children = item_child_count;
    a->ref_child = item_ref_child;
    a->get_index_in_parent = item_index;
    G_OBJECT_CLASS(k)->finalize = item_finalize;
}

// ---------------------------------------------------------------- the surface

struct ArdvSurface {
    GtkDrawingArea parent;
    BackendWindow window;
    bool destroyed;  // its window is being destroyed or gone: it shows no objects any more
    AtkObject* accessible;  // the surface's accessible object once made (the widget keeps it)
};
struct ArdvSurfaceClass {
    GtkDrawingAreaClass parent_class;
};

struct ArdvSurfaceAccessible {
    GtkWidgetAccessible parent;
    std::vector<std::pair<std::uintptr_t, AtkObject*>>* roots;  // per control, one reference each
    AtkObject* focused;  // not owned
    std::vector<BackendAccessibleEvent>* pending;  // events not yet delivered
};
struct ArdvSurfaceAccessibleClass {
    GtkWidgetAccessibleClass parent_class;
};

GType ardv_surface_get_type();
GType ardv_surface_accessible_get_type();
G_DEFINE_TYPE(ArdvSurface, ardv_surface, GTK_TYPE_DRAWING_AREA)
G_DEFINE_TYPE(ArdvSurfaceAccessible, ardv_surface_accessible, GTK_TYPE_WIDGET_ACCESSIBLE)

void ardv_surface_init(ArdvSurface* s) {
    s->window = 0;
    s->destroyed = false;
    s->accessible = nullptr;
}
void ardv_surface_class_init(ArdvSurfaceClass* k) {
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(k), ardv_surface_accessible_get_type());
}

ArdvSurfaceAccessible* as_surface(AtkObject* o) { return reinterpret_cast<ArdvSurfaceAccessible*>(o); }

// ---------------------------------------------------------------- objects that are gone

// The object and every child made for it, each with a reference of the caller's.
void collect_items(AtkObject* obj, std::vector<AtkObject*>& out) {
    out.push_back(ATK_OBJECT(g_object_ref(obj)));
    for (auto& [id, c] : *as_item(obj)->children) collect_items(c, out);
}

// The objects left the surface's tree (their window is destroyed, their control gone, their grid
// holds fewer children now). The control's object may go, code and all, right after (a plug-in's
// window is destroyed before its module leaves the process), so each lets go of it and of its
// children before any signal is sent for them (the signals' handlers read names, roles and
// states): from now on it answers as defunct, with no name and no children.
void mark_defunct(ArdvSurfaceAccessible* s, const std::vector<AtkObject*>& gone) {
    for (AtkObject* obj : gone) {
        ArdvAccessible* o = as_item(obj);
        if (s->focused == obj) s->focused = nullptr;
        for (auto& [id, c] : *o->children) g_object_unref(c);  // `gone` holds them
        o->children->clear();
        forget_focus_name(o);
        if (o->told) o->told->clear();
        if (o->acc) o->acc->Release();
        o->acc = nullptr;
        o->counted = 0;
    }
}

// Tells the clients that the objects are defunct, and drops the references of `gone`.
void tell_defunct(const std::vector<AtkObject*>& gone) {
    for (AtkObject* obj : gone) {
        atk_object_notify_state_change(obj, ATK_STATE_DEFUNCT, TRUE);
        g_object_unref(obj);
    }
}

// The controls' objects leave the surface's tree, with everything made below them.
void let_go(ArdvSurfaceAccessible* s, std::vector<std::pair<std::uintptr_t, AtkObject*>>& roots) {
    std::vector<AtkObject*> gone;
    for (auto& [source, o] : roots)
        if (o) {
            collect_items(o, gone);
            g_object_unref(o);
        }
    roots.clear();
    mark_defunct(s, gone);
    tell_defunct(gone);
}

bool destroyed(GtkWidget* surface) { return reinterpret_cast<ArdvSurface*>(surface)->destroyed; }

// Brings the list of the controls' objects up to date with what the window has now.
void surface_refresh(AtkObject* obj) {
    ArdvSurfaceAccessible* s = as_surface(obj);
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(obj));
    if (!widget || destroyed(widget)) return;
    const BackendWindow window = reinterpret_cast<ArdvSurface*>(widget)->window;
    std::vector<std::pair<std::uintptr_t, AtkObject*>> fresh;
    for (const BackendAccessibleObject& b : AccessibleObjectsOf(window)) {
        AtkObject* kept = nullptr;
        // A control's object follows it to a new window handle.
        for (auto& [source, o] : *s->roots)
            if (o && as_item(o)->acc == b.Object) std::swap(kept, o);
        if (!kept) kept = item_new(b.Object, 0, static_cast<int>(fresh.size()), obj);
        as_item(kept)->index = static_cast<int>(fresh.size());
        b.Object->Release();
        fresh.emplace_back(b.Source, kept);
    }
    std::swap(*s->roots, fresh);
    let_go(s, fresh);  // the objects of controls that are gone
}

gint surface_child_count(AtkObject* obj) {
    surface_refresh(obj);
    return static_cast<gint>(as_surface(obj)->roots->size());
}

AtkObject* surface_ref_child(AtkObject* obj, gint i) {
    auto* roots = as_surface(obj)->roots;
    if (roots->empty()) surface_refresh(obj);
    if (i < 0 || i >= static_cast<gint>(roots->size())) return nullptr;
    return ATK_OBJECT(g_object_ref((*roots)[static_cast<size_t>(i)].second));
}

void ardv_surface_accessible_init(ArdvSurfaceAccessible* s) {
    s->roots = new std::vector<std::pair<std::uintptr_t, AtkObject*>>;
    s->focused = nullptr;
    s->pending = new std::vector<BackendAccessibleEvent>;
}

void surface_finalize(GObject* g) {
    auto* s = reinterpret_cast<ArdvSurfaceAccessible*>(g);
    for (auto& [source, o] : *s->roots) g_object_unref(o);
    delete s->roots;
    delete s->pending;
    G_OBJECT_CLASS(ardv_surface_accessible_parent_class)->finalize(g);
}

void surface_initialize(AtkObject* obj, gpointer widget) {
    ATK_OBJECT_CLASS(ardv_surface_accessible_parent_class)->initialize(obj, widget);
    reinterpret_cast<ArdvSurface*>(widget)->accessible = obj;
}

void ardv_surface_accessible_class_init(ArdvSurfaceAccessibleClass* k) {
    ATK_OBJECT_CLASS(k)->initialize = surface_initialize;
    ATK_OBJECT_CLASS(k)->get_n_children = surface_child_count;
    ATK_OBJECT_CLASS(k)->ref_child = surface_ref_child;
    G_OBJECT_CLASS(k)->finalize = surface_finalize;
}

}  // namespace

GtkWidget* accessible_surface_new(BackendWindow window) {
    auto* s = static_cast<ArdvSurface*>(g_object_new(ardv_surface_get_type(), nullptr));
    s->window = window;
    return GTK_WIDGET(s);
}

void accessible_surface_destroyed(GtkWidget* surface) {
    auto* widget = reinterpret_cast<ArdvSurface*>(surface);
    widget->destroyed = true;
    if (!widget->accessible) return;
    ArdvSurfaceAccessible* s = as_surface(widget->accessible);
    s->pending->clear();
    let_go(s, *s->roots);
}

namespace {

// The object a focus event of a control's child names: a cell of a grid that lists rows stands
// for its row.
AtkObject* focus_target(AtkObject* root, LONG childId) {
    if (childId == 0) return root;
    ArdvAccessible* o = as_item(root);
    LONG n = 0, cells = 0;
    if (o->acc->get_accChildCount(&n) == S_OK && lists_rows(o->acc, n, cells)) {
        const LONG row = row_of(childId);
        return item_child_by_id(root, row * kIdsPerRow + 1, static_cast<int>(row));
    }
    return item_child_by_id(root, childId, -1);
}

void deliver_focus(AtkObject* obj, const BackendAccessibleEvent& e) {
    ArdvSurfaceAccessible* s = as_surface(obj);
    surface_refresh(obj);
    AtkObject* target = nullptr;
    for (auto& [source, o] : *s->roots)
        if (source == e.Source) target = focus_target(o, e.ChildId);
    if (!target || target == s->focused) return;
    ArdvAccessible* t = as_item(target);
    std::string spoken, shown;
    forget_focus_name(t);
    // The second reading gives the text without what was said for this moment only.
    if (read_name(t, spoken) && read_name(t, shown)) {
        t->spoken = new std::string(spoken);
        t->shown = new std::string(shown);
    }
    // Clients keep the names they were told; they learn this one before the focus.
    g_object_notify(G_OBJECT(target), "accessible-name");
    if (s->focused) atk_object_notify_state_change(s->focused, ATK_STATE_FOCUSED, FALSE);
    s->focused = target;
    atk_object_notify_state_change(target, ATK_STATE_FOCUSED, TRUE);
}

// A control rebuilt its children or brought them up to date with its data. Clients keep what they
// were told of an object, so they learn of the children that came or went since it last gave their
// number and of the changed names of the objects they were given (no other name is read).
void deliver_change(AtkObject* obj, const BackendAccessibleEvent& e) {
    AtkObject* root = nullptr;
    for (auto& [source, o] : *as_surface(obj)->roots)
        if (source == e.Source) root = o;
    if (!root) return;
    ArdvAccessible* r = as_item(root);
    const gint before = r->counted;
    const gint now = children_now(r);
    // The children past the new end and those whose ids name nothing now leave; an id that comes
    // back gets an object of its own.
    std::map<gint, AtkObject*> places;  // the leaving children past the end, by place
    std::vector<AtkObject*> gone;
    for (auto it = r->children->begin(); it != r->children->end();) {
        const gint index = as_item(it->second)->index;
        VARIANT v;
        if (index < now && r->acc->get_accRole(VariantI4(it->first), &v) == S_OK) {
            ++it;
            continue;
        }
        if (index >= now) places[index] = it->second;
        collect_items(it->second, gone);
        g_object_unref(it->second);
        it = r->children->erase(it);
    }
    mark_defunct(as_surface(obj), gone);
    if (before >= 0) {
        r->counted = now;
        for (gint i = before; i < now; ++i) g_signal_emit_by_name(root, "children-changed::add", i, nullptr);
        for (gint i = before; i-- > now;) {
            auto it = places.find(i);
            g_signal_emit_by_name(root, "children-changed::remove", i, it == places.end() ? nullptr : it->second);
        }
    }
    tell_defunct(gone);
    notify_name(root);
    std::vector<AtkObject*> kept;
    for (auto& [id, c] : *r->children) kept.push_back(ATK_OBJECT(g_object_ref(c)));
    for (AtkObject* c : kept) {
        notify_name(c);
        g_object_unref(c);
    }
}

gboolean deliver_pending(gpointer data) {
    auto* surface = static_cast<GtkWidget*>(data);
    AtkObject* obj = destroyed(surface) ? nullptr : gtk_widget_get_accessible(surface);
    if (obj && G_TYPE_CHECK_INSTANCE_TYPE(obj, ardv_surface_accessible_get_type())) {
        ArdvSurfaceAccessible* s = as_surface(obj);
        std::vector<BackendAccessibleEvent> events;
        events.swap(*s->pending);
        // The focus first: a name read for a change must not use up what is said once on a
        // focus (a grid's column on entering it).
        for (const BackendAccessibleEvent& e : events)
            if (e.Event == EVENT_OBJECT_FOCUS) deliver_focus(obj, e);
        for (const BackendAccessibleEvent& e : events)
            if (e.Event != EVENT_OBJECT_FOCUS) deliver_change(obj, e);
    }
    g_object_unref(surface);
    return G_SOURCE_REMOVE;
}

}  // namespace

// A focus event reaches the assistive technologies once the message that raised it is handled,
// as they learn of it on other systems: the control has then finished its move (a grid raises the
// event before its current column changes), and the name read for the event is the one that goes
// with the new place.
// A change of a control's children (a reorder event of the control itself) goes the same way,
// after the focus events with it, once for any number of them.
void accessible_surface_event(GtkWidget* surface, const BackendAccessibleEvent& e) {
    const bool change = e.Event == EVENT_OBJECT_REORDER && e.ChildId == CHILDID_SELF;
    if ((e.Event != EVENT_OBJECT_FOCUS && !change) || e.ObjectId != OBJID_CLIENT || destroyed(surface)) return;
    AtkObject* obj = gtk_widget_get_accessible(surface);
    if (!obj || !G_TYPE_CHECK_INSTANCE_TYPE(obj, ardv_surface_accessible_get_type())) return;
    ArdvSurfaceAccessible* s = as_surface(obj);
    if (change)
        for (const BackendAccessibleEvent& p : *s->pending)
            if (p.Event == e.Event && p.Source == e.Source) return;
    if (s->pending->empty()) g_idle_add_full(G_PRIORITY_HIGH, deliver_pending, g_object_ref(surface), nullptr);
    s->pending->push_back(e);
}
