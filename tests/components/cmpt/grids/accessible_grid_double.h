#pragma once
// A grid for the accessibility tests: a control with cols x rows texts "r<row>c<col>", captions
// "Nazwa", "Typ", a blank one and then "K<col>", a current cell, and its accessible object kept
// as a column grid keeps it.
#include <memory>

#include "components/cmpt/grids/grid_accessible.h"
#include "platform/vcl/custom_control.h"

class TAccessibleGridDouble : public TCustomControl, public accessible_grid {
public:
    TAccessibleGridDouble(TWinControl* parent, int cols_, int rows_) : TCustomControl(nullptr), cols(cols_), rows(rows_) {
        SetBounds(0, 0, 200, 100);
        TabStop = true;
        SetParent(parent);
    }
    ~TAccessibleGridDouble() override { Destroying(); }

    int cols, rows, col = 0, row = 0;
    bool rowSelect = false;
    UnicodeString id = u"grid.results";
    grid_accessible_owner owner{this};

    HWND accessible_window() override { return Handle(); }
    UnicodeString accessible_id() override { return id; }
    int accessible_col_count() override { return cols; }
    int accessible_row_count() override { return rows; }
    bool accessible_row_select() override { return rowSelect; }
    UnicodeString accessible_cell_text(int c, int r) override {
        return u"r" + Utf8ToUtf16(std::to_string(r)) + u"c" + Utf8ToUtf16(std::to_string(c));
    }
    UnicodeString accessible_column_caption(int c) override {
        if (c == 0) return u"Nazwa";
        if (c == 1) return u"Typ";
        if (c == 2) return u"  ";
        return u"K" + Utf8ToUtf16(std::to_string(c));
    }
    int accessible_col() override { return col; }
    int accessible_row() override { return row; }
    bool accessible_focused() override { return Focused(); }

    void WndProc(TMessage& Message) override {
        if (owner.answer(Message)) return;
        TCustomControl::WndProc(Message);
    }

protected:
    void CreateWnd() override {
        TCustomControl::CreateWnd();
        owner.window_created(GetHandle());
    }
    void DestroyWnd() override {
        owner.window_destroyed();
        TCustomControl::DestroyWnd();
    }
};
