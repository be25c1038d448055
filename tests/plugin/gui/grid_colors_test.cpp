// The viewer's light and dark palettes on the library's tree grids.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "components/cmpt/controls/vo_colors.h"
#include "components/cmpt/grids/vo_tree_grid.h"
#include "host/core/host.h"
#include "plugin/exports.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"

using host::Host;

namespace {

const char colors_module_anchor = 0;

class GridColors : public ::testing::Test {
protected:
    void SetUp() override {
        resolve_host_api();
        Host::instance().reset();
        plugin.handle = Host::instance().new_plugin_slot();
    }
    void TearDown() override {
        Host::instance().dark_theme = false;
        Host::instance().reset();
        // The shared table is the library's: its colours go back for the other tests.
        std::copy(saved.begin(), saved.end(), VO_common_grid::DefElems);
    }
    Plugin plugin{&colors_module_anchor};
    std::vector<TEXT_ELEM> saved{VO_common_grid::DefElems, VO_common_grid::DefElems + common_grid_elem_count};
};

TEST_F(GridColors, BothPalettesReachEveryGridOnTheSharedTable) {
    struct palette_case {
        bool dark;
        bool light;
    };
    for (const palette_case pc : {palette_case{false, true}, palette_case{true, false}}) {
        Host::instance().dark_theme = pc.dark;
        const auto host = [](int i) { return static_cast<TColor>(Host::instance().gui_color(i)); };
        VO_tree_grid grid(nullptr), other(nullptr);
        int changes = 0;
        grid.getColors()->OnChange = [&](TObject*) { ++changes; };
        EXPECT_EQ(plugin.is_light_theme(), pc.light);
        plugin.set_grid_colors(&grid);
        EXPECT_EQ(grid.GetColor(), host(6));
        EXPECT_EQ(changes, 13);  // every entry reports, changed or not
        const TEXT_ELEM* e = other.textElemTable;  // the other grid shares the table
        EXPECT_EQ(e, VO_common_grid::DefElems);
        EXPECT_EQ(e[1].backColor, host(1));
        EXPECT_EQ(e[1].fontColor, host(10));
        EXPECT_EQ(e[8].backColor, host(6));
        EXPECT_EQ(e[8].fontColor, host(10));  // read-only text readable on the theme's cells
        // Marked rows' text: the library's black in the light theme, the theme's light text in the dark.
        EXPECT_EQ(e[3].fontColor, pc.light ? saved[3].fontColor : host(10));
        EXPECT_EQ(e[9].fontColor, saved[9].fontColor);  // white normal cells keep their text colour
        EXPECT_EQ(e[9].backColor, pc.light ? host(6) : static_cast<TColor>(0xFFFFFF));
        const VO_Colors& c = *grid.getColors();
        const int expected[][2] = {{VOC_BORDER_HI, 4},          {VOC_BORDER_LO, 5},          {VOC_HEADER_BORDER_HI, 8},
                                   {VOC_HEADER_BORDER_LO, 9},   {VOC_GRADIENT_HI, 11},       {VOC_GRADIENT_LO, 12},
                                   {VOC_SEL_GRADIENT_HI, 16},   {VOC_SEL_GRADIENT_LO, 18},   {VOC_SEL_GRADIENT_MID, 17},
                                   {VOC_FOCUS_GRADIENT_HI, 15}, {VOC_FOCUS_GRADIENT_LO, 15}, {VOC_FOCUS_GRADIENT_MID, 15},
                                   {VOC_LINE_COLOR, 7}};
        for (const auto& x : expected) EXPECT_EQ(c.get_by_index(x[0]), host(x[1])) << x[0];
    }
}

}  // namespace
