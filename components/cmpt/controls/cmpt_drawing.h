#pragma once
// The library's shared drawing in one include: the colour set, the shared drawing objects, fills,
// lines, gradients, colour arithmetic, the grid header button, tree lines and buttons, the menu
// item's standard look, and the text drawer with its mark-up renderer.
#include "components/cmpt/controls/cmpt_color_math.h"
#include "components/cmpt/controls/cmpt_gradient.h"
#include "components/cmpt/controls/cmpt_grid_button.h"
#include "components/cmpt/controls/cmpt_lines.h"
#include "components/cmpt/controls/cmpt_menu_draw.h"
#include "components/cmpt/controls/cmpt_static.h"
#include "components/cmpt/controls/cmpt_tree_draw.h"
#include "components/cmpt/controls/drawhtml.h"
#include "components/cmpt/controls/utf_text.h"
#include "components/cmpt/controls/vo_colors.h"
