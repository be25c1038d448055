/*
 * Builds the status line's text for each kind of host change and for a finished load from the
 * localised texts, naming a single object by its label and several by a count. The helpers read
 * the host's current model, selection, zoom and property mark, so they describe the state after
 * the change, using from the change only its kind, id, count and value.
 */
#include "host/viewer/window/status_text.h"

#include <filesystem>

#include "host/viewer/window/object_text.h"
#include "platform/rtl/unicode_string.h"
#include "host/viewer/window/viewer_texts.h"

namespace viewer_app {

namespace {

// The one object a change named, by name; else how many it touched.
std::u16string what(const host::Host& host, object_id id, size_t count) {
    const host::Object* o = host.model().find(id);
    // When one object changed but its id is not in the model, the first selected object is named
    // instead; when neither is found, the count form is used.
    if (count == 1 && !o) o = host.model().find(host.first_selected());
    if (count == 1 && o) return object_label(host.model(), *o);
    return number_text(count) + u" " + texts().objects;
}

std::u16string selection_status(const host::Host& host) {
    const Texts& t = texts();
    size_t count = 0;
    // The selection is counted over all objects each time, from their selected flags.
    for (const host::Object& o : host.model().objects()) count += o.selected;
    if (count == 0) return t.selection_cleared;
    if (count == 1) return format_text(t.selected_one, what(host, host.first_selected(), 1));
    return format_text(t.selected_many, number_text(count));
}

std::u16string property_status(const host::Host& host) {
    const host::PropertyMark& mark = host.property_mark;
    const host::Object* o = host.model().find(mark.object);
    // An unknown object or a set index outside the object's sets leaves the status empty; a
    // property index out of range only drops the property part.
    if (!o || mark.set < 0 || mark.set >= static_cast<int32_t>(o->property_sets.size())) return {};
    const host::PropertySetView set = host.model().property_set(o->property_sets[static_cast<size_t>(mark.set)]);
    std::u16string text = visible_text(set.name);
    if (mark.property >= 0 && mark.property < static_cast<int32_t>(set.properties.size()))
        text += u" \u203a " + visible_text(set.properties[static_cast<size_t>(mark.property)].name);
    return format_text(texts().highlighted, text);
}

}  // namespace

std::u16string change_status(const host::Host& host, const host::HostChange& c) {
    const Texts& t = texts();
    switch (c.kind) {
    case host::HostChange::selection: return selection_status(host);
    case host::HostChange::zoom:
        if (c.count == 0) return t.zoomed_to_nothing;
        return c.count == 1 ? format_text(t.zoomed_to, what(host, host.zoom.first, 1))
                            : format_text(t.zoomed_to_many, number_text(c.count));
    case host::HostChange::visibility: {
        // Value 0 reads as hidden, 2 as transparent, any other value as shown.
        const char16_t* pattern = c.value == 0 ? t.hidden_one : c.value == 2 ? t.transparent_one : t.shown_one;
        return format_text(pattern, what(host, c.id, c.count));
    }
    case host::HostChange::activity: return format_text(c.value ? t.activated : t.deactivated, what(host, c.id, c.count));
    case host::HostChange::tag: return format_text(t.tagged, what(host, c.id, c.count), Utf8ToUtf16(std::to_string(c.value)));
    case host::HostChange::structure_grid: return c.value ? t.structure_shown : t.structure_hidden;
    case host::HostChange::property: return property_status(host);
    }
    return {};
}

std::u16string loaded_status(const host::Model& model) {
    const Texts& t = texts();
    // Only the file's name is shown, not its folder.
    const std::string file = std::filesystem::path(model.file).filename().string();
    return format_text(t.loaded, Utf8ToUtf16(file), number_text(model.objects().size())) + u" " +
           format_text(t.in_ms, number_text(static_cast<size_t>(model.load_ms)));
}

}  // namespace viewer_app
