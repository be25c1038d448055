/*
 * Keeps the plug-in's windows, one per slot. Each window is made lazily by its kind's create and
 * kept until free_windows deletes them all. make_window fills an empty slot once, open_window
 * makes the window and shows it, and the colour, model and selection calls pass each existing
 * window to its kind's handler through for_each_window. loaded installs the shadowless hint window
 * once; free_windows, which the destructor also runs, deletes the windows, then frees the row
 * blocks, then restores the earlier hint class.
 */
#include "plugin/gui/ribbon_windows.h"

#include <memory>
#include <utility>

#include "components/cmpt/grids/vo_standard_grid.h"
#include "plugin/gui/cursor_wait.h"
#include "plugin/gui/hint_window_no_shadow.h"
#include "plugin/gui/result_nodes.h"
#include "plugin/gui/window_kinds.h"

WindowKinds plugin_window_kinds() {
    return {find_window_kind(), group_window_kind(), filter_window_kind(), select_window_kind(),
            user_tag_window_kind()};
}

RibbonWindows::RibbonWindows(Plugin& owner, WindowKinds window_kinds) : plugin(owner), kinds(std::move(window_kinds)) {}

RibbonWindows::~RibbonWindows() { free_windows(); }

void RibbonWindows::loaded() {
    if (!replaced_hint) replaced_hint = install_hint_window_no_shadow();
}

TCustomForm* RibbonWindows::make_window(WindowSlot slot) {
    const size_t i = static_cast<size_t>(slot);
    // A slot whose kind has no create stays null, so open_window shows nothing for it.
    if (!windows[i] && kinds[i].create) {
        CursorWait wait;
        windows[i] = kinds[i].create(plugin);
    }
    return windows[i];
}

void RibbonWindows::open_window(RibbonWindow window) {
    CursorWait wait;
    if (TCustomForm* form = make_window(static_cast<WindowSlot>(window))) form->Show();
}

void RibbonWindows::free_windows() {
    // Each slot is set to null as its window is deleted, so a second call (an unload, then the
    // destructor) deletes nothing twice.
    for (TCustomForm*& form : windows) {
        delete form;
        form = nullptr;
    }
    // The rows went with the windows: the blocks they lived in go back to the system.
    free_row_blocks();
    // Resetting the optional keeps a later call from restoring the hint class again.
    if (replaced_hint) {
        restore_hint_window_class(std::move(*replaced_hint));
        replaced_hint.reset();
    }
}

void RibbonWindows::set_touch_mode(bool touch) { VO_standard_grid::touchMode = touch; }

namespace {

// Runs the operation of each window that exists and has it, in slot order.
void for_each_window(const WindowKinds& kinds, const std::array<TCustomForm*, kWindowSlotCount>& windows,
                     std::function<void(TCustomForm&)> WindowKind::*operation, bool shown_only = false) {
    for (size_t i = 0; i < windows.size(); ++i) {
        const auto& op = kinds[i].*operation;
        // Only show_selection passes shown_only, so hidden windows miss selection changes but
        // still get colours and model resets.
        if (windows[i] && op && (!shown_only || windows[i]->GetVisible())) op(*windows[i]);
    }
}

}  // namespace

void RibbonWindows::recolor_windows() { for_each_window(kinds, windows, &WindowKind::apply_gui_colors); }

void RibbonWindows::reset_windows() { for_each_window(kinds, windows, &WindowKind::model_changed); }

void RibbonWindows::show_selection() { for_each_window(kinds, windows, &WindowKind::show_selection, true); }

RibbonWindows* ribbon_windows(const Plugin& plugin) { return dynamic_cast<RibbonWindows*>(&plugin.windows()); }

void install_ribbon_windows(Plugin& plugin) { plugin.set_windows(std::make_unique<RibbonWindows>(plugin)); }
