#pragma once
// The plug-in's windows as the plug-in object reaches them. Each tool window is created with the
// plug-in object on the first click of its button and lives until the plug-in is unloaded. The
// tool windows are not built yet: until they are, every request keeps the base's answer (no
// window opens, no event finds a window to reach).
#include "plugin/plugin.h"

class RibbonWindows : public PluginWindows {
public:
    explicit RibbonWindows(Plugin& owner);

private:
    Plugin& plugin;  // given to every window at its construction
};

// Gives the plug-in object its windows (the module's load hook, once the object exists).
void install_ribbon_windows(Plugin& plugin);
