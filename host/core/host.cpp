/*
 * Keeps the one Host that plug-ins reach through the exported functions: the model, a slot per
 * plug-in keyed by its handle, ribbon groups and buttons, and the call log. Handles come from a
 * counter that reset leaves alone, so a handle is never reused, while groups and buttons draw
 * their ids from one shared counter. Events go out by first copying each slot's callback and then
 * calling the copies in ascending handle order. Replacing the model and changing the selection
 * fire their event first and then tell the viewer through on_model_changed or on_change.
 */
#include "host/core/host.h"

#include <fstream>
#include <sstream>

#include "platform/rtl/unicode_string.h"

namespace host {

namespace {

// Interface colours of the two themes, 0x00BBGGRR, by index.
//  0 window, 1 panel, 2 panel text, 3 accent, 4/5 border high/low, 6 background, 7 grid lines,
//  8/9 header border high/low, 10 text, 11/12 header gradient, 13 disabled text, 14 hot,
//  15 focus, 16/17/18 selection gradient high/middle/low.
constexpr std::array<ardv_color, 19> kLight = {
    0xF3F3F3, 0xE6E6E6, 0x202020, 0xD77800, 0xFFFFFF, 0xA0A0A0, 0xC1C1C1, 0xD0D0D0, 0xFFFFFF,
    0xB0B0B0, 0x000000, 0xF8F8F8, 0xE0E0E0, 0x8C8C8C, 0xFCE4CC, 0xF6D8B8, 0xFFF0E0, 0xF7DCC0,
    0xEFC89C};
constexpr std::array<ardv_color, 19> kDark = {
    0x2B2B2B, 0x383838, 0xE6E6E6, 0xFF9F3F, 0x5A5A5A, 0x1E1E1E, 0x303030, 0x4A4A4A, 0x5A5A5A,
    0x1E1E1E, 0xF0F0F0, 0x454545, 0x383838, 0x7A7A7A, 0x5C4632, 0x6E4E2E, 0x7A5838, 0x6A4A2C,
    0x5A3C20};

constexpr const char* kEventNames[kEventCount] = {
    "on_property_change", "on_measure_change", "on_tab_sheet_placement", "on_tab_sheet_change",
    "on_plugin_message", "on_model_load", "on_model_clear", "on_save_kpf",
    "on_object_list_changed", "on_selection_change", "on_hover", "on_draw",
    "on_draw_object_click", "on_context_menu", "on_gallery_item_context_menu", "on_tab_change"};

} // namespace

const char* event_name(Event e) { return kEventNames[static_cast<int>(e)]; }

// Built on the first call and shared by every caller after that; the constructor is private, so no
// other Host exists.
Host& Host::instance() {
    static Host host;
    return host;
}

Host::Host() : model_(std::make_unique<Model>()) {}

// next_handle_ is left as it is, so a handle issued before a reset never matches a slot made after
// it; ribbon ids start again at 1.
void Host::reset() {
    model_ = std::make_unique<Model>();
    slots_.clear();
    groups_.clear();
    buttons_.clear();
    call_log_.clear();
    next_ribbon_id_ = 1;
    clicked_button_ = 0;
    language = u"en";
    touch_mode = false;
    dark_theme = false;
    view_rect = {0, 0, 1024, 768};
    on_log = nullptr;
    on_invalidate = nullptr;
    on_model_changed = nullptr;
    on_change = nullptr;
    zoom = {};
    structure_grid_shown = false;
    property_mark = {};
}

void Host::set_model(std::unique_ptr<Model> model) {
    // A null model becomes an empty one, so model() always has an object to return. The zoom
    // target and the property mark name objects of the old model, so they are dropped before
    // plug-ins hear of the load.
    model_ = model ? std::move(model) : std::make_unique<Model>();
    zoom = {};
    property_mark = {};
    fire(Event::model_load);
    if (on_model_changed) on_model_changed();
}

void Host::clear_model() {
    model_ = std::make_unique<Model>();
    zoom = {};
    property_mark = {};
    fire(Event::model_clear);
    if (on_model_changed) on_model_changed();
}

ardv_handle Host::new_plugin_slot() {
    // Handles start at 1 and only grow; indexing slots_ with h creates the empty slot.
    const ardv_handle h = next_handle_++;
    slots_[h].handle = h;
    return h;
}

void Host::remove_plugin(ardv_handle handle) {
    // An unknown handle erases nothing; groups and buttons go by their owner field.
    slots_.erase(handle);
    std::erase_if(buttons_, [&](const RibbonButton& b) { return b.owner == handle; });
    std::erase_if(groups_, [&](const RibbonGroup& g) { return g.owner == handle; });
}

PluginSlot* Host::slot(ardv_handle handle) {
    auto it = slots_.find(handle);
    return it == slots_.end() ? nullptr : &it->second;
}

void Host::register_event(ardv_handle h, Event e, ardv_callback cb) {
    // A registration for an unknown handle is dropped. Registering the same event again replaces
    // the callback, yet each call still adds its name to the trace.
    PluginSlot* s = slot(h);
    if (!s) return;
    s->callbacks[static_cast<int>(e)] = cb;
    s->trace.push_back(event_name(e));
}

void Host::fire(Event e) {
    // Copy the callbacks first: a callback may load or unload plug-ins.
    std::vector<ardv_callback> calls;
    // std::map walks the handles in ascending order, so plug-ins hear an event in the order their
    // slots were made.
    for (auto& [h, s] : slots_)
        if (auto cb = s.callbacks[static_cast<int>(e)]) calls.push_back(cb);
    for (auto cb : calls) cb();
}

void Host::fire_int(Event e, int32_t value) {
    std::vector<ardv_callback_int> calls;
    for (auto& [h, s] : slots_) {
        // Any event other than tab_sheet_placement takes the tab_sheet_change callback.
        auto cb = e == Event::tab_sheet_placement ? s.tab_sheet_placement : s.tab_sheet_change;
        if (cb) calls.push_back(cb);
    }
    for (auto cb : calls) cb(value);
}

bool Host::fire_message(uint32_t a, uint32_t b) {
    std::vector<ardv_callback_message> calls;
    for (auto& [h, s] : slots_)
        if (s.plugin_message) calls.push_back(s.plugin_message);
    bool all = true;
    // Every handler runs because the call comes before the &&. The answer is true only when all of
    // them said true, and it is true when none is registered.
    for (auto cb : calls) all = cb(a, b) && all;
    return all;
}

void Host::set_selection(const std::vector<object_id>& ids) {
    model_->clear_selection();
    // The selection is cleared first, so afterwards it holds just what select_ids found. The
    // change names an id only when one id was given: {7} reports 7, and {7, 9} reports 0.
    const size_t count = model_->select_ids(ids.data(), ids.size());
    fire(Event::selection_change);
    changed({HostChange::selection, ids.size() == 1 ? ids[0] : 0, count, 1});
}

object_id Host::first_selected() const {
    const std::vector<uint32_t>& selected = model_->selected_positions();
    // selected_positions holds indexes into objects(); 0 means nothing is selected.
    return selected.empty() ? 0 : model_->objects()[selected.front()].id;
}

void Host::changed(const HostChange& change) {
    // A new selection leaves no property highlighted: a plug-in that means one says so after selecting.
    if (change.kind == HostChange::selection) property_mark = {};
    if (on_change) on_change(change);
}

int32_t Host::create_group(ardv_handle h, const char16_t* caption) {
    if (PluginSlot* s = slot(h)) s->trace.push_back("create_group");
    RibbonGroup g;
    // Groups and buttons share this counter, which starts at 1, so 0 is free to mean that nothing
    // was made.
    g.id = next_ribbon_id_++;
    g.owner = h;
    g.caption = FromPtr(caption);
    groups_.push_back(g);
    return g.id;
}

int32_t Host::create_button(ardv_handle h, int32_t group, ardv_callback cb) {
    bool known = false;
    // A button needs a group that exists, and 0 is returned otherwise; the trace is written only
    // after this check.
    for (const RibbonGroup& g : groups_) known = known || g.id == group;
    if (!known) return 0;
    if (PluginSlot* s = slot(h)) s->trace.push_back("create_button");
    RibbonButton b;
    b.id = next_ribbon_id_++;
    b.group = group;
    b.owner = h;
    b.callback = cb;
    buttons_.push_back(b);
    return b.id;
}

RibbonButton* Host::button(int32_t id) {
    for (RibbonButton& b : buttons_)
        if (b.id == id) return &b;
    return nullptr;
}

bool Host::click(int32_t button_id) {
    RibbonButton* b = button(button_id);
    if (!b || !b->callback) return false;
    // The previous value is restored afterwards, so a click made from inside a callback hands the
    // outer id back when it returns. Outside any click the value is 0.
    const int32_t saved = clicked_button_;
    clicked_button_ = button_id;
    b->callback();
    clicked_button_ = saved;
    return true;
}

ardv_color Host::gui_color(int32_t index) const {
    const auto& palette = dark_theme ? kDark : kLight;
    // An index outside the palette answers 0 rather than reading past the array.
    if (index < 0 || index >= static_cast<int32_t>(palette.size())) return 0;
    return palette[index];
}

bool Host::load_texts(ardv_handle h, const std::string& path) {
    PluginSlot* s = slot(h);
    if (!s) return false;
    std::ifstream in(path, std::ios::binary);
    // When the file cannot be opened, the texts loaded before stay as they were.
    if (!in) return false;
    std::map<std::string, std::u16string> texts;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // Only the first line is checked for this three-byte prefix, and only there is it removed.
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        first = false;
        // A trailing carriage return is dropped, so files with CRLF line ends give the same keys
        // and values.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // The key ends at the first '=', so a value may hold more '=' signs; a line without any
        // '=' is skipped.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // "\n" in a value stands for a line break.
        std::string value;
        for (size_t i = eq + 1; i < line.size(); ++i) {
            // Only a backslash followed by n becomes a line break: a\nb gives a, a break, then b.
            // Any other backslash is kept as it is.
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                value += '\n';
                ++i;
            } else {
                value += line[i];
            }
        }
        // A key that appears twice keeps its last value.
        texts[line.substr(0, eq)] = Utf8ToUtf16(value);
    }
    // The whole map is replaced, so keys missing from the new file are gone afterwards.
    s->texts = std::move(texts);
    return true;
}

const char16_t* Host::text(ardv_handle h, const char* key) {
    PluginSlot* s = slot(h);
    if (!s || !key) return nullptr;
    auto it = s->texts.find(key);
    // The pointer points into the stored string and stays valid until the next successful
    // load_texts for this plug-in or the removal of its slot.
    return it == s->texts.end() ? nullptr : it->second.c_str();
}

void Host::log(std::string line) {
    call_log_.push_back(std::move(line));
    // The handler gets the stored line after it has been appended.
    if (on_log) on_log(call_log_.back());
}

} // namespace host
