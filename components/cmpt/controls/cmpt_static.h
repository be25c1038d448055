#pragma once
// Static: the drawing objects the library's controls share, created once when the library is
// loaded and freed when it is unloaded: dotted pens for tree lines and chart links, a solid gray
// pen, the stock black pen and white brush, and the bitmap of the tree's expand/collapse buttons.
//
// Creation is counted: the first Initialize creates the set, the Finalize that balances it frees
// it. The library's own load runs one Initialize (and its unload the Finalize); get() creates the
// set on first use should a routine be called before that.
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/gdi.h"

class Static {
public:
    // Geometric dotted pens, one pixel wide.
    HPEN dotted_silver_pen = nullptr;  // RGB 0xC0C0C0
    HPEN dotted_gray_pen = nullptr;    // RGB 0x808080
    HPEN dotted_orange_pen = nullptr;  // shadeColor(0x42AEFE, -10): RGB 244, 164, 56
    HPEN solid_gray_pen = nullptr;     // RGB 0x808080, solid
    HGDIOBJ black_pen = nullptr;       // stock objects
    HGDIOBJ white_brush = nullptr;
    // 18 x 9: the '+' square at x 0, the '-' square at x 9 (silver frame, white inside, gray sign).
    std::unique_ptr<TBitmap> tree_button;

    static constexpr int tree_button_size = 9;

    static void Initialize();
    static void Finalize();
    // The shared set (created here when no Initialize is in force).
    static Static& get();
    // Whether the set exists now.
    static bool exists();

    ~Static();

private:
    Static();
};
