#pragma once
// The stand-in viewer's state as plug-ins see it through the host functions: the loaded model,
// the ribbon, event registrations, language texts, interface colours, touch mode, the view
// rectangle and a log of every viewer action a plug-in asked for.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/core/model.h"
#include "host/sdk/ardenview_sdk.h"

namespace host {

// The two special ids (never a STEP instance number).
constexpr object_id kAllObjectsId = 0xFFFFFFFFFFFFFFFFull;
constexpr object_id kSelectionId = 0xFFFFFFFFFFFFFFFEull;

struct RibbonButton {
    int32_t id = 0;
    int32_t group = 0;
    ardv_handle owner = 0;
    ardv_callback callback = nullptr;
    std::u16string caption, hint, image, small_image;
};

struct RibbonGroup {
    int32_t id = 0;
    ardv_handle owner = 0;
    std::u16string caption;
};

// Host events a plug-in can register for, in the order of the host function list.
enum class Event {
    property_change, measure_change, tab_sheet_placement, tab_sheet_change, plugin_message,
    model_load, model_clear, save_kpf, object_list_changed, selection_change, hover, draw,
    draw_object_click, context_menu, gallery_item_context_menu, tab_change
};
constexpr int kEventCount = 16;
const char* event_name(Event e);

// A change the viewer's windows show: what a plug-in (or the viewer itself) did, to which object or
// special id, and to how many objects.
struct HostChange {
    enum Kind { selection, visibility, activity, tag, zoom, structure_grid, property };
    Kind kind = selection;
    object_id id = 0;
    size_t count = 0;   // objects the change touched
    int32_t value = 0;  // the visibility state, the tag, or whether the structure grid shows
};

// What a plug-in last zoomed to: the id it named and the objects that stood for it then (the
// selection id stands for the selected objects).
struct ZoomTarget {
    bool asked = false;
    object_id id = 0;
    size_t count = 0;
    object_id first = 0;  // the first of them (0 when none)
};

// The row of the structure grid a plug-in asked to highlight, for the object that was selected
// when it asked: a set (property -1), a property's name, or its value.
struct PropertyMark {
    object_id object = 0;  // 0: nothing highlighted
    int32_t set = -1;
    int32_t property = -1;
    bool value = false;
};

// What one plug-in registered and loaded (keyed by its handle).
struct PluginSlot {
    ardv_handle handle = 0;
    std::array<ardv_callback, kEventCount> callbacks{};
    ardv_callback_int tab_sheet_placement = nullptr;
    ardv_callback_int tab_sheet_change = nullptr;
    ardv_callback_message plugin_message = nullptr;
    std::map<std::string, std::u16string> texts;  // the loaded language file
    // Event registrations and ribbon creations in the order they arrived ("on_model_load",
    // "create_group", "create_button"), so the load sequence can be checked.
    std::vector<std::string> trace;
};

class Host {
public:
    static Host& instance();

    // --- model ---
    Model& model() { return *model_; }
    const Model& model() const { return *model_; }
    // Replaces the model, fires the model-load event, then tells on_model_changed.
    void set_model(std::unique_ptr<Model> model);
    // Empties the model, fires the model-clear event, then tells on_model_changed.
    void clear_model();

    // --- plug-ins ---
    ardv_handle new_plugin_slot();
    // Forgets a plug-in: its registrations and its ribbon groups and buttons.
    void remove_plugin(ardv_handle handle);
    PluginSlot* slot(ardv_handle handle);

    // --- events ---
    void register_event(ardv_handle h, Event e, ardv_callback cb);
    void fire(Event e);                     // every plug-in that registered it
    void fire_int(Event e, int32_t value);  // tab_sheet_placement, tab_sheet_change
    bool fire_message(uint32_t a, uint32_t b);
    // Selection changed by the viewer (not by a plug-in): sets it and fires the event.
    void set_selection(const std::vector<object_id>& ids);
    // The first selected object in model order (0 when none).
    object_id first_selected() const;

    // --- ribbon ---
    int32_t create_group(ardv_handle h, const char16_t* caption);
    int32_t create_button(ardv_handle h, int32_t group, ardv_callback cb);
    RibbonButton* button(int32_t id);
    const std::vector<RibbonGroup>& groups() const { return groups_; }
    const std::vector<RibbonButton>& buttons() const { return buttons_; }
    // Clicks a button: runs its callback with clicked_button answering its id.
    bool click(int32_t button_id);
    int32_t clicked_button() const { return clicked_button_; }

    // --- texts, colours, view ---
    std::u16string language = u"en";
    bool touch_mode = false;
    bool dark_theme = false;
    ardv_rect view_rect{0, 0, 1024, 768};
    ardv_color gui_color(int32_t index) const;
    // Reads UTF-8 key=value lines into the plug-in's texts; false when the file cannot be read.
    bool load_texts(ardv_handle h, const std::string& path);
    const char16_t* text(ardv_handle h, const char* key);

    // --- call log: one line per viewer action a plug-in asked for ---
    void log(std::string line);
    const std::vector<std::string>& call_log() const { return call_log_; }
    void clear_log() { call_log_.clear(); }
    // Called after each logged action (the viewer window shows the last one).
    std::function<void(const std::string&)> on_log;
    // Called when a plug-in asks for a repaint.
    std::function<void()> on_invalidate;
    // Called after each change of the selection, of object states, of the zoom and of the
    // structure grid, whoever made it (the windows catch up).
    std::function<void(const HostChange&)> on_change;
    void changed(const HostChange& change);

    // --- what the view shows besides object states ---
    ZoomTarget zoom;
    bool structure_grid_shown = false;
    PropertyMark property_mark;

    // Called when the model was replaced or emptied, after the plug-ins heard of it (so the viewer
    // shows what they did on hearing it, such as ribbon buttons of their own).
    std::function<void()> on_model_changed;

    // Back to a fresh state (tests).
    void reset();

private:
    Host();
    std::unique_ptr<Model> model_;
    std::map<ardv_handle, PluginSlot> slots_;
    ardv_handle next_handle_ = 1;
    std::vector<RibbonGroup> groups_;
    std::vector<RibbonButton> buttons_;
    int32_t next_ribbon_id_ = 1;
    int32_t clicked_button_ = 0;
    std::vector<std::string> call_log_;
};

} // namespace host
