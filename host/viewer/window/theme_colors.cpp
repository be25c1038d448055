/*
 * Picks the viewer's colours from the host's palette by index, choosing by the host's dark_theme
 * flag, and rewrites the window system's colours when the dark theme is applied. A file-level flag
 * records whether they were rewritten, so the light theme resets them only in that case.
 */
#include "host/viewer/window/theme_colors.h"

#include "host/core/host.h"
#include "platform/vcl/win_control.h"

namespace viewer_app {

TColor palette_color(int index) { return static_cast<TColor>(host::Host::instance().gui_color(index)); }

namespace {
bool g_dark_system_colors = false;
}  // namespace

TColor list_background() { return host::Host::instance().dark_theme ? palette_color(5) : palette_color(4); }

TColor selection_color() { return host::Host::instance().dark_theme ? palette_color(17) : palette_color(3); }

void apply_system_colors(bool dark) {
    if (!dark) {
        if (g_dark_system_colors) ResetSystemColors();
        g_dark_system_colors = false;
        return;
    }
    g_dark_system_colors = true;
    // Each entry pairs a system colour index with the palette index it takes in the dark theme.
    const struct {
        int index;
        int palette;
    } table[] = {
        {sciWindow, 5},        {sciWindowText, 10}, {sciBtnFace, 1},       {sciBtnText, 2},      {sciMenu, 1},
        {sciMenuText, 2},      {sciBtnHighlight, 4}, {sci3DLight, 8},      {sciBtnShadow, 9},    {sci3DDkShadow, 6},
        {sciWindowFrame, 4},   {sciHighlight, 17},  {sciGrayText, 13},     {sciInfoBk, 1},       {sciInfoText, 2},
        {sciScrollBar, 6},     {sciMenuBar, 1},     {sciMenuHighlight, 17}, {sciHotLight, 3},
    };
    for (const auto& entry : table) SetSystemColorRGB(entry.index, static_cast<COLORREF>(palette_color(entry.palette)));
    // Highlighted text takes a fixed colour rather than a palette entry.
    SetSystemColorRGB(sciHighlightText, 0xFFFFFF);
}

void invalidate_all(TWinControl* control) {
    control->Invalidate();
    // Recursion goes only into children that are windowed controls; other children are not
    // invalidated here.
    for (int i = 0; i < control->ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(control->Controls(i))) invalidate_all(child);
}

}  // namespace viewer_app
