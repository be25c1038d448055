#pragma once
// Small types of the standard grid's options and shared images.
#include "platform/graphics/gdi.h"
#include "platform/graphics/image_list.h"
#include "platform/rtl/set.h"

enum SORT_COL_TYPE { sctUp, sctDown, sctCount };

enum TChecksOption { ucDrawCheck, ucDrawSelected };
using TChecksOptions = TSet<TChecksOption>;

// The images of check-box cells: checkState 1, 0 and 2 draw the image of the matching index.
struct GridCheckboxImages {
    TCustomImageList* list = nullptr;
    int checkedIndex = -1;
    int uncheckedIndex = -1;
    int grayedIndex = 0;
};

// The header's sort arrows, loaded on first use.
struct GridSortArrows {
    HBITMAP up = nullptr;
    HBITMAP down = nullptr;
};
