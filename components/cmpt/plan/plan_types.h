#pragma once
// The schedule chart's small types: its options, link end and editor types, the option bits of a
// cell, the mouse states, a work, a date label and the clickable link images of the last paint.
#include <cstdint>
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/graphics/types.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/set.h"
#include "platform/rtl/unicode_string.h"

namespace VO {

class TRow;
class TLink;

enum TOption { opDrawWorks, opDrawLinks };
using TOptions = TSet<TOption>;

enum TLinkType : uint8_t { ltStart = 0, ltStop = 1 };

enum TEditorType : uint8_t { etNone = 0, etText, etMultiLine, etNumber, etDateTime, etBool };

// Option bits of a cell (TCell::options).
enum : uint16_t {
    coText = 1 << 0,            // draw the text (and the check image of a check-box column)
    coFill = 1 << 1,            // fill the background
    coDrawBackground = 1 << 2,  // raise OnDrawBackground after the fill
    coBorder = 1 << 3,          // draw the cell border
    coRaised = 1 << 5,          // raised border, header gradient
    coFocused = 1 << 6,         // the current cell
    coHighlighted = 1 << 7,     // the current row
    coReadOnly = 1 << 8,        // no editor; a white background becomes the colour set's Background
};

// What the mouse is doing; anything but idle, day hover and pan reuses the last picture.
enum TMouseState : uint8_t {
    msIdle = 0,
    msLinkDrag = 1,
    msWorkMove = 2,
    msColumnResize = 3,
    msColumnReorder = 4,
    msDayHover = 5,
    msPan = 6,
};

// One work of a row: days firstDay .. lastDay - 1; lastDay = firstDay is a milestone.
struct TWork {
    int firstDay = 0;
    int lastDay = 0;
    TColor color = 0;
    uint8_t kind = 0;  // 0 ordinary, 1 summary; others drawn like 0 but without the work popup
    TRow* row = nullptr;
    int id = 0;          // keeps the selection across a rebuild; 0 none
    int startLimit = 0;  // 0 or the first allowed day
    int deadline = 0;    // 0 or the last allowed day
    bool critical = false;

    bool isMilestone() const { return lastDay == firstDay; }
};

// A vertical date line with a dot in the header; the text is carried, not drawn.
struct TDateLabel {
    TColor color = 0;
    UnicodeString text;
    TDateTime date = 0;
};
using TDateLabels = std::vector<TDateLabel>;

struct TLinkButton {
    TRect rect;
    TLink* link = nullptr;
};

class TLinkButtons : public std::vector<TLinkButton> {
public:
    void add(TLink* link, const TRect& rect) { push_back(TLinkButton{rect, link}); }
    // The link of the first button whose rectangle holds the point, else null.
    TLink* hitTest(int x, int y) const;
};

}  // namespace VO
