#pragma once
// The records the standard grid hands to its selection and custom-editor events, and the row
// range of a check change.
#include <cstdint>

#include "platform/rtl/unicode_string.h"

class Smp_Node;

// What led to a selection (GridSelectCell::selectCause).
enum : std::uint8_t { select_cause_none = 0, select_cause_mouse = 1, select_cause_key = 2, select_cause_wheel = 3 };

struct GridSelectCell {
    int oldRow = 0;
    int oldCol = 0;
    int oldColId = 0;
    int row = 0;
    int col = 0;
    int colId = 0;
    bool canSelect = true;
    std::uint8_t selectCause = select_cause_none;
    Smp_Node* node = nullptr;
};

struct GridEditorCell {
    int row = 0;
    int col = 0;
    int colId = 0;
    UnicodeString text;
    Smp_Node* node = nullptr;
};

// Rows from..to (both included) whose checks changed.
struct TRange {
    int from = 0;
    int to = 0;
    friend bool operator==(const TRange&, const TRange&) = default;
};
