#include "plugin/gui/ribbon_windows.h"

#include <memory>

RibbonWindows::RibbonWindows(Plugin& owner) : plugin(owner) {}

void install_ribbon_windows(Plugin& plugin) { plugin.set_windows(std::make_unique<RibbonWindows>(plugin)); }
