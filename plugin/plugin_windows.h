#pragma once
// The plug-in object's side of its four ribbon windows: what it asks of them. The windows live in
// plugin/gui, whose implementation the module's load hook installs into the plug-in object; this
// base answers every request with nothing, as a plug-in object without windows does (in tests,
// and before the hook has run): a click opens nothing and the events reach no window.
// The four ribbon windows, in ribbon order.
enum class RibbonWindow { find, group, filter, select };

class PluginWindows {
public:
    PluginWindows() = default;
    PluginWindows(const PluginWindows&) = delete;
    PluginWindows& operator=(const PluginWindows&) = delete;
    virtual ~PluginWindows();

    // The plug-in was loaded (its texts are read): the windows' shared set-up.
    virtual void loaded();
    // Creates the window on its first use and shows it (a shown window comes to the front).
    virtual void open_window(RibbonWindow window);
    // Destroys every window that exists (search, group, filter, select, user tag, in this order)
    // and undoes the set-up of `loaded`.
    virtual void free_windows();
    // The viewer's touch mode, for the grids of the windows.
    virtual void set_touch_mode(bool touch);
    // Each window that exists takes the viewer's new colours.
    virtual void recolor_windows();
    // Each window that exists forgets what it showed of the previous model.
    virtual void reset_windows();
    // The select window, when it exists and is shown, shows the viewer's selection.
    virtual void show_selection();
};
