#include "platform/backend/gtk/gtk_accessibility.h"

#include <gtk/gtk-a11y.h>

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
    IAccessible* acc;  // one reference
    LONG child;        // 0: the object itself
    int index;         // place in the parent (-1 unknown)
    std::string* name;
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

const gchar* item_name(AtkObject* obj) {
    ArdvAccessible* o = as_item(obj);
    BSTR s = nullptr;
    *o->name = o->acc->get_accName(VariantI4(o->child), &s) == S_OK && s ? Utf16ToUtf8(s) : std::string();
    SysFreeString(s);
    return o->name->c_str();
}

AtkRole item_role(AtkObject* obj) {
    ArdvAccessible* o = as_item(obj);
    VARIANT v;
    if (o->acc->get_accRole(VariantI4(o->child), &v) != S_OK || v.vt != VT_I4) return ATK_ROLE_UNKNOWN;
    switch (v.lVal) {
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
    if (o->acc->get_accState(VariantI4(o->child), &v) != S_OK || v.vt != VT_I4) {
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
    return set;
}

gint item_child_count(AtkObject* obj) {
    ArdvAccessible* o = as_item(obj);
    LONG n = 0;
    if (o->child != 0 || o->acc->get_accChildCount(&n) != S_OK) return 0;
    return static_cast<gint>(n);
}

// The child element of an id (made once and kept).
AtkObject* item_child_by_id(AtkObject* obj, LONG id, int index) {
    ArdvAccessible* o = as_item(obj);
    auto it = o->children->find(id);
    if (it != o->children->end()) return it->second;
    AtkObject* c = item_new(o->acc, id, index, obj);
    (*o->children)[id] = c;
    return c;
}

AtkObject* item_ref_child(AtkObject* obj, gint i) {
    ArdvAccessible* o = as_item(obj);
    if (o->child != 0 || i < 0 || i >= item_child_count(obj)) return nullptr;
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
    o->name = new std::string;
    o->children = new std::map<LONG, AtkObject*>;
}

void item_finalize(GObject* g) {
    ArdvAccessible* o = reinterpret_cast<ArdvAccessible*>(g);
    for (auto& [id, c] : *o->children) g_object_unref(c);
    delete o->children;
    delete o->name;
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
};
struct ArdvSurfaceClass {
    GtkDrawingAreaClass parent_class;
};

struct ArdvSurfaceAccessible {
    GtkWidgetAccessible parent;
    std::vector<std::pair<std::uintptr_t, AtkObject*>>* roots;  // per control, one reference each
    AtkObject* focused;  // not owned
};
struct ArdvSurfaceAccessibleClass {
    GtkWidgetAccessibleClass parent_class;
};

GType ardv_surface_get_type();
GType ardv_surface_accessible_get_type();
G_DEFINE_TYPE(ArdvSurface, ardv_surface, GTK_TYPE_DRAWING_AREA)
G_DEFINE_TYPE(ArdvSurfaceAccessible, ardv_surface_accessible, GTK_TYPE_WIDGET_ACCESSIBLE)

void ardv_surface_init(ArdvSurface* s) { s->window = 0; }
void ardv_surface_class_init(ArdvSurfaceClass* k) {
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(k), ardv_surface_accessible_get_type());
}

ArdvSurfaceAccessible* as_surface(AtkObject* o) { return reinterpret_cast<ArdvSurfaceAccessible*>(o); }

// Brings the list of the controls' objects up to date with what the window has now.
void surface_refresh(AtkObject* obj) {
    ArdvSurfaceAccessible* s = as_surface(obj);
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(obj));
    if (!widget) return;
    const BackendWindow window = reinterpret_cast<ArdvSurface*>(widget)->window;
    std::vector<std::pair<std::uintptr_t, AtkObject*>> fresh;
    for (const BackendAccessibleObject& b : AccessibleObjectsOf(window)) {
        AtkObject* kept = nullptr;
        for (auto& [source, o] : *s->roots)
            if (source == b.Source && o && as_item(o)->acc == b.Object) std::swap(kept, o);
        if (!kept) kept = item_new(b.Object, 0, static_cast<int>(fresh.size()), obj);
        as_item(kept)->index = static_cast<int>(fresh.size());
        b.Object->Release();
        fresh.emplace_back(b.Source, kept);
    }
    for (auto& [source, o] : *s->roots)
        if (o) {
            if (s->focused && (s->focused == o || atk_object_get_parent(s->focused) == o)) s->focused = nullptr;
            g_object_unref(o);
        }
    *s->roots = std::move(fresh);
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
}

void surface_finalize(GObject* g) {
    auto* s = reinterpret_cast<ArdvSurfaceAccessible*>(g);
    for (auto& [source, o] : *s->roots) g_object_unref(o);
    delete s->roots;
    G_OBJECT_CLASS(ardv_surface_accessible_parent_class)->finalize(g);
}

void ardv_surface_accessible_class_init(ArdvSurfaceAccessibleClass* k) {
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

void accessible_surface_event(GtkWidget* surface, const BackendAccessibleEvent& e) {
    if (e.Event != EVENT_OBJECT_FOCUS || e.ObjectId != OBJID_CLIENT) return;
    AtkObject* obj = gtk_widget_get_accessible(surface);
    if (!obj || !G_TYPE_CHECK_INSTANCE_TYPE(obj, ardv_surface_accessible_get_type())) return;
    ArdvSurfaceAccessible* s = as_surface(obj);
    surface_refresh(obj);
    AtkObject* target = nullptr;
    for (auto& [source, o] : *s->roots)
        if (source == e.Source) target = e.ChildId == 0 ? o : item_child_by_id(o, e.ChildId, -1);
    if (!target || target == s->focused) return;
    if (s->focused) atk_object_notify_state_change(s->focused, ATK_STATE_FOCUSED, FALSE);
    s->focused = target;
    atk_object_notify_state_change(target, ATK_STATE_FOCUSED, TRUE);
}
