#pragma once
// ICellTextSource: a control that shows a table of texts answers what each cell shows, through the
// same path it draws with, so that tests and scripts read a grid as a person sees it.
#include "platform/rtl/unicode_string.h"

class ICellTextSource {
public:
    virtual int CellTextColCount() = 0;
    virtual int CellTextRowCount() = 0;
    // The text the cell shows (empty for a cell that shows none).
    virtual UnicodeString CellText(int col, int row) = 0;

protected:
    ~ICellTextSource() = default;
};
