#pragma once
// The records, sets and event types of the framework's grids.
#include <functional>

#include "platform/graphics/types.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/unicode_string.h"
#include "platform/vcl/control_types.h"
#include "platform/rtl/set.h"

class TGridAxis;
class TCanvas;

struct TGridCoord {
    int X = 0;  // column
    int Y = 0;  // row
    friend constexpr bool operator==(const TGridCoord& a, const TGridCoord& b) { return a.X == b.X && a.Y == b.Y; }
};

// A range of cells, bounds included.
struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    constexpr bool Contains(int col, int row) const {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
    friend constexpr bool operator==(const TGridRect& a, const TGridRect& b) {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
};

enum TGridDrawStateFlag { gdSelected, gdFocused, gdFixed, gdHotTrack, gdPressed, gdRowSelected };
using TGridDrawState = TSet<TGridDrawStateFlag>;

enum TGridOption {
    goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
    goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
    goAlwaysShowEditor, goThumbTracking, goFixedColClick, goFixedRowClick, goFixedHotTrack
};
using TGridOptions = TSet<TGridOption>;

enum TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

// What one axis of a grid looks like on screen (client pixels along the axis).
struct TGridAxisDrawInfo {
    int EffectiveLineWidth = 0;
    int FixedBoundary = 0;        // end of the fixed cells
    int GridBoundary = 0;         // end of the last cell drawn (at most GridExtent)
    int GridExtent = 0;           // client size along the axis
    int LastFullVisibleCell = 0;  // last cell that is wholly inside; FirstGridCell - 1 when none
    int FullVisBoundary = 0;      // end of LastFullVisibleCell
    int FixedCellCount = 0;
    int FirstGridCell = 0;        // LeftCol or TopRow
    int GridCellCount = 0;        // ColCount or RowCount
    const TGridAxis* Axis = nullptr;

    // The size of a cell without its grid line; a hidden cell answers minus the line width, so
    // that its extent plus the line adds nothing.
    int GetExtent(int index) const;
};

struct TGridDrawInfo {
    TGridAxisDrawInfo Horz;
    TGridAxisDrawInfo Vert;
};

class TCustomGrid;

using TDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, UnicodeString& Value)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const UnicodeString& Value)>;
