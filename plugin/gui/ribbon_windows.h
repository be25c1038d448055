#pragma once
// The plug-in's windows as the plug-in object reaches them: one slot per window (search, group,
// filter, select, user tag), each filled by its kind (window_kinds.h). A ribbon window is made
// with the plug-in object on the first click of its button, under the hour-glass, and shown on
// every click; the viewer's colour, model and selection events reach the windows that exist;
// unloading frees them in slot order, then the blocks their result rows lived in. While the
// plug-in is loaded, the framework's hint windows have no shadow.
#include <array>
#include <optional>

#include "platform/vcl/hint_window.h"
#include "plugin/gui/window_kind.h"
#include "plugin/plugin.h"

// The window slots, in the order the windows are freed; the first four in ribbon order.
enum class WindowSlot { find, group, filter, select, user_tag };
constexpr int kWindowSlotCount = 5;
using WindowKinds = std::array<WindowKind, kWindowSlotCount>;

// The kinds of window_kinds.h, in slot order.
WindowKinds plugin_window_kinds();

class RibbonWindows : public PluginWindows {
public:
    explicit RibbonWindows(Plugin& owner, WindowKinds kinds = plugin_window_kinds());
    ~RibbonWindows() override;

    void loaded() override;
    void open_window(RibbonWindow window) override;
    void free_windows() override;
    void set_touch_mode(bool touch) override;
    void recolor_windows() override;
    void reset_windows() override;
    void show_selection() override;

    // The window of a slot; null until it is made.
    TCustomForm* window(WindowSlot slot) const { return windows[static_cast<size_t>(slot)]; }
    template <class Form>
    Form* window_as(WindowSlot slot) const { return dynamic_cast<Form*>(window(slot)); }
    // The window of a slot, made (under the hour-glass, not shown) when it does not exist yet;
    // null when its kind is not built. A constructor that throws leaves the slot empty.
    TCustomForm* make_window(WindowSlot slot);

private:
    Plugin& plugin;  // given to every window at its construction
    WindowKinds kinds;
    std::array<TCustomForm*, kWindowSlotCount> windows{};
    std::optional<THintWindowFactory> replaced_hint;  // the hint window class before the load
};

// The plug-in object's windows when they are these (null for another PluginWindows).
RibbonWindows* ribbon_windows(const Plugin& plugin);

// Gives the plug-in object its windows (the module's load hook, once the object exists).
void install_ribbon_windows(Plugin& plugin);
