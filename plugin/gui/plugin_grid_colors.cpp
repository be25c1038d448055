// The viewer's theme on the library's grids (Plugin::set_grid_colors).
#include "components/cmpt/controls/vo_colors.h"
#include "components/cmpt/grids/vo_standard_grid.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"

namespace {
// Colour-set entry <- viewer colour, in the order they are written.
struct color_set_entry {
    int setIndex;
    int32_t hostIndex;
};
constexpr color_set_entry kColorSet[] = {
    {VOC_BORDER_HI, 4},          {VOC_BORDER_LO, 5},         {VOC_HEADER_BORDER_HI, 8},
    {VOC_HEADER_BORDER_LO, 9},   {VOC_GRADIENT_HI, 11},      {VOC_GRADIENT_LO, 12},
    {VOC_SEL_GRADIENT_HI, 16},   {VOC_SEL_GRADIENT_LO, 18},  {VOC_SEL_GRADIENT_MID, 17},
    {VOC_FOCUS_GRADIENT_HI, 15}, {VOC_FOCUS_GRADIENT_LO, 15}, {VOC_FOCUS_GRADIENT_MID, 15},
    {VOC_LINE_COLOR, 7},
};

// A text colour for the ground: `text` when it reads there, else black or white, whichever reads
// better.
TColor readable_on(TColor ground, TColor text) {
    if (contrast_ratio(text, ground) >= 4.5) return text;
    const auto black = static_cast<TColor>(0x000000), white = static_cast<TColor>(0xFFFFFF);
    return contrast_ratio(black, ground) >= contrast_ratio(white, ground) ? black : white;
}
}  // namespace

void Plugin::set_grid_colors(VO_standard_grid* grid) const {
    const auto host = [this](int32_t index) { return static_cast<TColor>(host_api::get_gui_color(handle, index)); };
    grid->SetColor(host(6));
    TEXT_ELEM* elems = grid->textElemTable;
    elems[elem_header].backColor = host(1);
    elems[elem_read_only].backColor = host(6);
    // The read-only cells' text in the fixed cells' text colour, so that it reads on their
    // background in a dark theme as well (colour 10 is black in the light one).
    elems[elem_read_only].fontColor = host(10);
    elems[elem_header].fontColor = host(10);
    // Marked rows are drawn on the focus colour (15): their text in the theme's text colour where
    // that reads on it (black in the light theme, as the library has it; light in the dark one).
    elems[elem_focused].fontColor = readable_on(host(15), host(10));
    elems[elem_normal].backColor = is_light_theme() ? host(6) : static_cast<TColor>(0xFFFFFF);
    for (const color_set_entry& e : kColorSet) grid->getColors()->SetByIndex(e.setIndex, host(e.hostIndex));
}
