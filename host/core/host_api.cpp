// The host functions the viewer exports to plug-ins, by name (see host/sdk/host_exports.map).
// Each is defined under an internal name with the exported name as its symbol, so that a name
// shared with the C library (select) does not clash with its declaration. Nothing unwinds out:
// a barrier reports what it stops on stderr.
#include <algorithm>
#include <cstdio>
#include <source_location>
#include <string>
#include <string_view>

#include "host/core/host_api.h"
#include "host/core/host.h"
#include "platform/rtl/unicode_string.h"

using host::Event;
using host::Host;
using host::Model;
using host::Object;

namespace {

// Looked up on every call, so a model replaced by set_model or clear_model is seen at once.
Model& model() { return Host::instance().model(); }

// The log text of an id: all, selection, or the number itself, so 42 gives 42.
std::string id_text(object_id id) {
    if (id == host::kAllObjectsId) return "all";
    if (id == host::kSelectionId) return "selection";
    return std::to_string(id);
}

const char* yes_no(bool b) { return b ? "true" : "false"; }

// A negative capacity becomes 0.
int32_t clamp_capacity(int32_t capacity) { return capacity < 0 ? 0 : capacity; }

// Calls f for every object the id stands for: one object (and its descendants when asked),
// every object for the all-objects id, the selected ones for the selection id.
// Answers how many objects it called f for.
template <class F> size_t for_target(object_id id, bool with_children, F&& f) {
    Model& m = model();
    size_t count = 0;
    auto counted = [&](Object& o) {
        f(o);
        ++count;
    };
    if (id == host::kAllObjectsId) {
        for (Object& o : m.objects()) counted(o);
    } else if (id == host::kSelectionId) {
        // The ids are copied before f runs, so f may change the selection without disturbing this
        // walk over it.
        std::vector<object_id> selected;
        for (uint32_t at : m.selected_positions()) selected.push_back(m.objects()[at].id);
        for (object_id s : selected) m.for_tree(s, with_children, counted);
    } else {
        m.for_tree(id, with_children, counted);
    }
    return count;
}

// Tells the viewer's windows what changed.
void changed(host::HostChange::Kind kind, object_id id, size_t count, int32_t value = 0) {
    Host::instance().changed({kind, id, count, value});
}

// The exported name of the host function the compiler names `function`
// ("int32_t ardv_host_create_group(ardv_handle, int32_t, const char16_t*)" is create_group).
std::string_view exported_name(std::string_view function) {
    // Everything from the first '(' on is cut, then everything up to the last space. With no
    // space, rfind gives npos, and npos + 1 is 0, so the whole text stays. void
    // ardv_host_select(ardv_handle, object_id, bool) gives select.
    function = function.substr(0, function.find('('));
    function = function.substr(function.rfind(' ') + 1);
    constexpr std::string_view prefix = "ardv_host_";
    if (function.starts_with(prefix)) function.remove_prefix(prefix.size());
    return function;
}

// Writes "ardenview: <host function>: <what>" to stderr: what a barrier stopped.
void report_failure(const std::source_location& where, const char* what) noexcept {
    const std::string_view name = exported_name(where.function_name());
    // A null message prints as empty text.
    std::fprintf(stderr, "ardenview: %.*s: %s\n", static_cast<int>(name.size()), name.data(), what ? what : "");
}

// The barrier of a host function: runs the work; an exception of any type is reported and goes
// no further, and the plug-in gets `inert`.
template <class F> auto guarded(F&& f, decltype(f()) inert,
                                const std::source_location& where = std::source_location::current()) noexcept
    -> decltype(f()) {
    // With noexcept and the catch-all, no exception reaches the plug-in. The default argument is
    // evaluated where guarded is called, so the report names the exported function and not this
    // template.
    try {
        return f();
    } catch (const std::exception& e) {
        report_failure(where, e.what());
    } catch (...) {
        report_failure(where, "unknown exception");
    }
    // Reached only after a report; each caller picks its inert value, such as 0, false or a null
    // pointer.
    return inert;
}

template <class F> void guarded_void(F&& f, const std::source_location& where = std::source_location::current()) noexcept {
    // The work is wrapped in a lambda that returns true, so one barrier serves both cases; the
    // bool is thrown away.
    guarded([&] { f(); return true; }, false, where);
}

// Takes its own source location, so a report names the registration function that called it and
// not this helper.
void register_event(ardv_handle h, Event e, ardv_callback cb,
                    const std::source_location& where = std::source_location::current()) {
    guarded_void([&] { Host::instance().register_event(h, e, cb); }, where);
}

} // namespace

// --- object lists, states and data ---

object_id ardv_host_get_all_objects_id(ardv_handle) { return host::kAllObjectsId; }
object_id ardv_host_get_selected_id(ardv_handle) { return host::kSelectionId; }

int32_t ardv_host_get_all_objects(ardv_handle, object_id* ids, int32_t capacity) {
    return guarded([&] {
        const auto& objects = model().objects();
        const int32_t n = static_cast<int32_t>(objects.size());
        // A null buffer or a capacity of 0 or less asks only for the count. Otherwise up to
        // capacity ids are written and their number is returned. With 5 objects, capacity 3 fills
        // 3 and answers 3, while a null buffer answers 5.
        if (!ids || capacity <= 0) return n;
        const int32_t filled = std::min(n, capacity);
        for (int32_t i = 0; i < filled; ++i) ids[i] = objects[i].id;
        return filled;
    }, 0);
}

int32_t ardv_host_get_selected(ardv_handle, object_id* ids, int32_t capacity) {
    return guarded([&] {
        const Model& m = model();
        const auto n = static_cast<int32_t>(m.selected_count());
        if (!ids || capacity <= 0) return n;
        const int32_t filled = std::min(n, capacity);
        const std::vector<uint32_t>& selected = m.selected_positions();
        // Ids come in the order of selected_positions, each position mapped back to its object.
        for (int32_t i = 0; i < filled; ++i) ids[i] = m.objects()[selected[static_cast<size_t>(i)]].id;
        return filled;
    }, 0);
}

void ardv_host_get_object_state(ardv_handle, const object_id* ids, ardv_ObjectState* states, int32_t count) {
    guarded_void([&] {
        if (!ids || !states) return;
        // A negative count is taken as 0. for_each_of hands over each index with its object, or
        // null for an unknown id.
        model().for_each_of(ids, static_cast<size_t>(std::max(count, 0)), [&](size_t i, const Object* o) {
            // Each entry is reset first, so an unknown id reports a zeroed state and not whatever
            // the caller left there.
            states[i] = ardv_ObjectState{};
            if (o) {
                states[i].visibility = o->visibility;
                states[i].active = o->active;
                states[i].selected = o->selected;
            }
        });
    });
}

// An unknown id answers false, just as an inactive object does.
bool ardv_host_is_active(ardv_handle, object_id id) {
    return guarded([&] { const Object* o = model().find(id); return o && o->active; }, false);
}

bool ardv_host_has_representation(ardv_handle, object_id id) {
    return guarded([&] { const Object* o = model().find(id); return o && o->has_geometry; }, false);
}

void ardv_host_get_object_info(ardv_handle, const object_id* ids, ardv_ObjectInfo* infos, int32_t count) {
    guarded_void([&] {
        if (!ids || !infos) return;
        model().for_each_of(ids, static_cast<size_t>(std::max(count, 0)), [&](size_t i, const Object* o) {
            infos[i] = ardv_ObjectInfo{};
            // reserved0 carries the asked id back, even for an id the model does not know.
            infos[i].reserved0 = ids[i];
            if (o) {
                infos[i].name = o->name;
                infos[i].description = o->description;
                infos[i].entity = o->entity;
            }
        });
    });
}

const char16_t* ardv_host_get_entity_type_name(ardv_handle, const char* entity) {
    return guarded([&] { return model().entity_type_name(entity); }, static_cast<const char16_t*>(nullptr));
}

int32_t ardv_host_get_user_data(ardv_handle, object_id id) {
    // An unknown id answers 0, the same as a tag of 0.
    return guarded([&] { const Object* o = model().find(id); return o ? o->tag : 0; }, 0);
}

void ardv_host_set_user_data(ardv_handle, object_id id, int32_t tag, bool with_children) {
    guarded_void([&] {
        // The log line and the change go out even when no object matched, with a count of 0. The
        // all-objects id with tag 7 and children logs set_user_data all 7 children.
        const size_t count = for_target(id, with_children, [&](Object& o) { o.tag = tag; });
        Host::instance().log("set_user_data " + id_text(id) + " " + std::to_string(tag) +
                             (with_children ? " children" : ""));
        changed(host::HostChange::tag, id, count, tag);
    });
}

int32_t ardv_host_get_property_sets(ardv_handle, object_id id, ardv_PropertySet* sets, int32_t capacity) {
    return guarded([&] {
        const Model& m = model();
        const Object* o = m.find(id);
        // An unknown object answers 0, even when only the count was asked.
        if (!o) return 0;
        const int32_t n = static_cast<int32_t>(o->property_sets.size());
        if (!sets || capacity <= 0) return n;
        const int32_t filled = std::min(n, capacity);
        for (int32_t i = 0; i < filled; ++i) {
            sets[i] = ardv_PropertySet{};
            sets[i].name = m.property_set(o->property_sets[i]).name;
        }
        return filled;
    }, 0);
}

int32_t ardv_host_get_properties(ardv_handle, const ardv_PropertyKey* key, ardv_Property* props, int32_t capacity) {
    return guarded([&] {
        if (!key) return 0;
        const Model& m = model();
        const Object* o = m.find(key->object);
        // set_index is a position in this object's own list of sets, checked against its size.
        if (!o || key->set_index < 0 || key->set_index >= static_cast<int32_t>(o->property_sets.size())) return 0;
        const std::span<const host::Property> list = m.property_set(o->property_sets[key->set_index]).properties;
        const int32_t n = static_cast<int32_t>(list.size());
        if (!props || capacity <= 0) return n;
        const int32_t filled = std::min(n, capacity);
        for (int32_t i = 0; i < filled; ++i) {
            props[i] = ardv_Property{};
            props[i].name = list[i].name;
            props[i].value_type = list[i].type;
            // A text property fills the text member of the value; every other type fills the
            // number member.
            if (list[i].type == ARDV_VALUE_TEXT) props[i].value.text = list[i].text;
            else props[i].value.number = list[i].number;
        }
        return filled;
    }, 0);
}

int32_t ardv_host_get_object_materials(ardv_handle, object_id id, ardv_Material* materials, int32_t capacity) {
    return guarded([&] {
        const Object* o = model().find(id);
        if (!o) return 0;
        // The same count-then-fill rule as the other list functions applies.
        const int32_t n = static_cast<int32_t>(o->materials.size());
        if (!materials || capacity <= 0) return n;
        const int32_t filled = std::min(n, clamp_capacity(capacity));
        for (int32_t i = 0; i < filled; ++i) {
            materials[i] = ardv_Material{};
            materials[i].name = o->materials[i];
        }
        return filled;
    }, 0);
}

// --- viewer actions ---

void ardv_host_select(ardv_handle, object_id id, bool selected) {
    guarded_void([&] {
        Model& m = model();
        size_t count = 0;
        if (!selected && (id == host::kAllObjectsId || id == host::kSelectionId)) {
            // Every object is told, as for any id that stands for all objects.
            m.clear_selection();
            count = m.objects().size();
        } else if (id != host::kSelectionId) {
            // Only ids other than the selection id get here; with the all-objects id, every object
            // is selected.
            count = for_target(id, false, [&](Object& o) { m.select(o, selected); });
        }
        // Selecting with the selection id matches neither branch: nothing changes and the count
        // stays 0, yet the call is still logged and reported.
        Host::instance().log("select " + id_text(id) + " " + yes_no(selected));
        changed(host::HostChange::selection, id, count, selected);
    });
}

void ardv_host_select_many(ardv_handle, const object_id* ids, int32_t count, int32_t mode) {
    guarded_void([&] {
        std::string line = "select_many " + std::to_string(count) + " mode " + std::to_string(mode) + ":";
        // mode is only written to the log; found is how many of the given ids select_ids matched.
        const size_t found = ids && count > 0 ? model().select_ids(ids, static_cast<size_t>(count)) : 0;
        // At most 20 ids are written, so with a count of 25 the line lists the first 20 and ends
        // with ' ...'.
        for (int32_t i = 0; ids && i < count && i < 20; ++i) line += " " + id_text(ids[i]);
        if (count > 20) line += " ...";
        Host::instance().log(line);
        // The change names an id only when exactly one id was passed.
        changed(host::HostChange::selection, ids && count == 1 ? ids[0] : 0, found, 1);
    });
}

void ardv_host_unselect_openings(ardv_handle, object_id id) {
    guarded_void([&] {
        size_t count = 0;
        if (Object* o = model().find(id)) {
            // Only direct children are looked at. Of those, only the selected ones whose entity is
            // IFCOPENINGELEMENT are unselected, and a null entity is skipped before the compare.
            for (object_id c : o->children) {
                Object* child = model().find(c);
                if (child && child->selected && child->entity && std::string(child->entity) == "IFCOPENINGELEMENT")
                    count += model().select(*child, false);
            }
        }
        Host::instance().log("unselect_openings " + id_text(id));
        changed(host::HostChange::selection, id, count, 0);
    });
}

void ardv_host_zoom_to(ardv_handle, object_id id) {
    guarded_void([&] {
        Host& host = Host::instance();
        host.log("zoom_to " + id_text(id));
        // Each call replaces the last target. first is the first object the walk reaches, and it
        // stays 0 when the id matches none.
        host::ZoomTarget zoom{true, id, 0, 0};
        zoom.count = for_target(id, false, [&](Object& o) {
            if (!zoom.first) zoom.first = o.id;
        });
        host.zoom = zoom;
        changed(host::HostChange::zoom, id, zoom.count);
    });
}

void ardv_host_invalidate(ardv_handle) {
    guarded_void([&] {
        Host& host = Host::instance();
        // The call is logged before the viewer is asked to repaint.
        host.log("invalidate");
        if (host.on_invalidate) host.on_invalidate();
    });
}

void ardv_host_set_object_visible(ardv_handle, object_id id, int32_t state, bool with_children) {
    guarded_void([&] {
        size_t count = 0;
        // A state outside 0 to 2 changes no object, but it is still logged and reported with a
        // count of 0.
        if (state >= 0 && state <= 2) count = for_target(id, with_children, [&](Object& o) { o.visibility = state; });
        Host::instance().log("set_object_visible " + id_text(id) + " " + std::to_string(state) +
                             (with_children ? " children" : ""));
        changed(host::HostChange::visibility, id, count, state);
    });
}

void ardv_host_set_object_active(ardv_handle, object_id id, bool active, bool with_children) {
    guarded_void([&] {
        const size_t count = for_target(id, with_children, [&](Object& o) { o.active = active; });
        Host::instance().log("set_object_active " + id_text(id) + " " + yes_no(active) +
                             (with_children ? " children" : ""));
        // value carries the new activity as 0 or 1.
        changed(host::HostChange::activity, id, count, active);
    });
}

void ardv_host_select_property(ardv_handle, int32_t set_index, int32_t property_index, bool value) {
    guarded_void([&] {
        Host& host = Host::instance();
        host.log("select_property " + std::to_string(set_index) + " " + std::to_string(property_index) + " " +
                 yes_no(value));
        // The structure grid shows the selected object: the mark is for it.
        host.property_mark = {host.first_selected(), set_index, property_index, value};
        // A property change leaves the mark in place, since only a selection change clears it;
        // selecting afterwards through changed drops it.
        changed(host::HostChange::property, host.property_mark.object, 1);
    });
}

void ardv_host_show_ifc_structure_grid(ardv_handle, bool show) {
    guarded_void([&] {
        Host& host = Host::instance();
        host.log(std::string("show_ifc_structure_grid ") + yes_no(show));
        host.structure_grid_shown = show;
        // The change carries no id and no count; value says whether the grid shows.
        changed(host::HostChange::structure_grid, 0, 0, show);
    });
}

// --- texts, colours and view ---

const char16_t* ardv_host_get_language(ardv_handle) { return Host::instance().language.c_str(); }

bool ardv_host_load_texts(ardv_handle h, const char16_t* path) {
    // A null path answers false; the path is converted to UTF-8 before the file is opened.
    return guarded([&] { return path && Host::instance().load_texts(h, Utf16ToUtf8(path)); }, false);
}

const char16_t* ardv_host_get_text(ardv_handle h, const char* key) {
    // Null for an unknown handle, a null key or a key missing from the loaded texts.
    return guarded([&] { return Host::instance().text(h, key); }, static_cast<const char16_t*>(nullptr));
}

// Called outside the barrier; an index outside the palette gives 0.
ardv_color ardv_host_get_gui_color(ardv_handle, int32_t index) { return Host::instance().gui_color(index); }

bool ardv_host_is_touch_mode(ardv_handle) { return Host::instance().touch_mode; }

// A null rect is ignored.
void ardv_host_get_view_rect(ardv_handle, ardv_rect* rect) {
    if (rect) *rect = Host::instance().view_rect;
}

// --- ribbon ---

int32_t ardv_host_create_group(ardv_handle h, int32_t, const char16_t* caption) {
    // The second parameter is not used; 0 means no group was made.
    return guarded([&] { return Host::instance().create_group(h, caption); }, 0);
}

int32_t ardv_host_create_button(ardv_handle h, int32_t group, ardv_callback callback) {
    // 0 for a group that does not exist, or when the barrier stopped an exception.
    return guarded([&] { return Host::instance().create_button(h, group, callback); }, 0);
}

void ardv_host_set_button_text(ardv_handle, int32_t button, const char16_t* caption, const char16_t* hint) {
    guarded_void([&] {
        // An unknown button id is ignored, here and in the two image setters below.
        if (host::RibbonButton* b = Host::instance().button(button)) {
            b->caption = FromPtr(caption);
            b->hint = FromPtr(hint);
        }
    });
}

void ardv_host_set_button_image(ardv_handle, int32_t button, const char16_t* path) {
    guarded_void([&] {
        if (host::RibbonButton* b = Host::instance().button(button)) b->image = FromPtr(path);
    });
}

void ardv_host_set_button_small_image(ardv_handle, int32_t button, const char16_t* path) {
    guarded_void([&] {
        if (host::RibbonButton* b = Host::instance().button(button)) b->small_image = FromPtr(path);
    });
}

// 0 unless asked from inside a button callback run by Host::click.
int32_t ardv_host_clicked_button(ardv_handle) { return Host::instance().clicked_button(); }
// Answers 0 whatever is being drawn.
int32_t ardv_host_get_draw_object_id(ardv_handle) { return 0; }

// --- event registrations ---

#define ARDV_REGISTRATION(name) \
    void ardv_host_on_##name(ardv_handle h, ardv_callback cb) { register_event(h, Event::name, cb); }
// Each line defines ardv_host_on_ followed by the name and passes the matching Event.
// register_event takes its source location here, so a failure names the exported function. The
// three registrations whose callbacks have other types are written out below.
ARDV_REGISTRATION(property_change)
ARDV_REGISTRATION(measure_change)
ARDV_REGISTRATION(model_load)
ARDV_REGISTRATION(model_clear)
ARDV_REGISTRATION(save_kpf)
ARDV_REGISTRATION(object_list_changed)
ARDV_REGISTRATION(selection_change)
ARDV_REGISTRATION(hover)
ARDV_REGISTRATION(draw)
ARDV_REGISTRATION(draw_object_click)
ARDV_REGISTRATION(context_menu)
ARDV_REGISTRATION(gallery_item_context_menu)
ARDV_REGISTRATION(tab_change)
#undef ARDV_REGISTRATION

void ardv_host_on_tab_sheet_placement(ardv_handle h, ardv_callback_int cb) {
    guarded_void([&] {
        if (host::PluginSlot* s = Host::instance().slot(h)) {
            // Stored beside the event array because this callback takes an int; the trace entry
            // matches event_name for the event.
            s->tab_sheet_placement = cb;
            s->trace.push_back("on_tab_sheet_placement");
        }
    });
}

void ardv_host_on_tab_sheet_change(ardv_handle h, ardv_callback_int cb) {
    guarded_void([&] {
        // Kept in its own field as well, and traced under the same name event_name gives.
        if (host::PluginSlot* s = Host::instance().slot(h)) {
            s->tab_sheet_change = cb;
            s->trace.push_back("on_tab_sheet_change");
        }
    });
}

void ardv_host_on_plugin_message(ardv_handle h, ardv_callback_message cb) {
    guarded_void([&] {
        if (host::PluginSlot* s = Host::instance().slot(h)) {
            // The message callback returns a bool, which fire_message combines over all plug-ins.
            s->plugin_message = cb;
            s->trace.push_back("on_plugin_message");
        }
    });
}
