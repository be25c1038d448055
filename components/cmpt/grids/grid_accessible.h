#pragma once
// VO::GridAccessible: a grid's cells as the simple children of its accessible object. Child id
// row * 1000 + col + 1 names a cell (columns past 999 cannot be named), id 0 the grid itself.
// Only ids of real cells are valid, and only those are counted and enumerated. The name of a cell
// is its text; when the current column changed since the last name, the column's caption comes
// first ("Kolumna:caption:text"), so a screen reader says it once on entering a column. A
// row-select grid names a whole row.
//
// The grid is reached through accessible_grid, which the column grid implements; the grid keeps
// its object in a grid_accessible_owner, which answers WM_GETOBJECT, follows the grid's window and
// disconnects the object when the grid goes (a screen reader may still hold it).
#include "components/cmpt/controls/vo_accessible.h"
#include "platform/rtl/unicode_string.h"
#include "platform/win/messages.h"

class accessible_grid {
public:
    virtual HWND accessible_window() = 0;  // the grid's window, made when there is none yet
    virtual UnicodeString accessible_id() = 0;
    virtual int accessible_col_count() = 0;
    virtual int accessible_row_count() = 0;
    virtual bool accessible_row_select() = 0;
    virtual UnicodeString accessible_cell_text(int col, int row) = 0;
    // The text that names a column (its header caption).
    virtual UnicodeString accessible_column_caption(int col) = 0;
    virtual int accessible_col() = 0;  // the current cell
    virtual int accessible_row() = 0;
    virtual bool accessible_focused() = 0;  // the grid has the input focus

protected:
    ~accessible_grid() = default;
};

namespace VO {

class GridAccessible : public Accessible {
public:
    explicit GridAccessible(accessible_grid* grid);

    Accessible* createClone() override;
    int getChildCount() override;
    BSTR getChildName(int childId) override;
    int getChildRole(int childId) override;
    int getChildState(int childId) override;
    int getFocusChild() override;
    bool isValidChild(int childId) override;
    int childIdAt(int index) override;
    void disconnect() override;

    // The columns that child ids can name (at most 1000) and the rows whose ids fit.
    static int named_columns(int colCount);
    static int named_rows(int rowCount);

private:
    accessible_grid* grid;
    int lastCol = 0;
};

}  // namespace VO

// What a grid keeps for its accessible object.
class grid_accessible_owner {
public:
    explicit grid_accessible_owner(accessible_grid* grid) : grid_(grid) {}
    ~grid_accessible_owner();
    grid_accessible_owner(const grid_accessible_owner&) = delete;
    grid_accessible_owner& operator=(const grid_accessible_owner&) = delete;

    // WM_GETOBJECT for the client: the object (made on the first request) handed over; true when
    // the message was answered.
    bool answer(TMessage& Message);
    // The grid's window was made again or destroyed.
    void window_created(HWND window);
    void window_destroyed();
    VO::GridAccessible* object() const { return object_; }

private:
    accessible_grid* grid_;
    VO::GridAccessible* object_ = nullptr;
};
