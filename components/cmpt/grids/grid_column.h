#pragma once
// The column model of the column grid: VO_column describes one column (its index in the
// collection is the column id), VO_columns is the grid's owned collection of them, and
// GRID_COLUMN / INIT_GRID are the plain records an application sets a grid up from in one call.
#include <cstdint>
#include <string>

#include "platform/rtl/collection.h"
#include "platform/rtl/unicode_string.h"

class TWinControl;
class VO_column_grid;

// One entry of the column table handed to init_grid, in column-id order.
struct GRID_COLUMN {
    const char* Id = nullptr;           // stable key of the column
    const char16_t* Caption = nullptr;  // header text; may hold line breaks
    const char16_t* Mask = nullptr;     // sample text: its width is the lower bound of the default width
    std::int32_t Width = 0;             // 0: computed
    bool Hidden = false;
};

// The grid set-up record; the grid keeps a copy of it.
struct INIT_GRID {
    std::int32_t ColCount = 0;
    std::int32_t RowCount = 0;
    std::int32_t AlignColId = -1;  // -1 none; -2 every column with Align shares the free width
    std::int32_t FixedCols = 0;    // logical count
    std::int32_t FixedRows = 0;
    char Id[128] = {};             // grid id, NUL-terminated
    std::int32_t TreeColId = 0;    // the tree column (tree grid only)
    bool ExtraWidth = false;       // 21 more pixels for every computed width but column 0's
};

class VO_column : public TCollectionItem {
public:
    explicit VO_column(TCollection* collection) : TCollectionItem(collection) {}
    void Assign(const TPersistent* Source) override;

    std::string Id;
    UnicodeString Caption;
    UnicodeString Mask;
    int Width = 0;
    bool Hidden = false;
    bool Disabled = false;
    bool Align = false;
    bool Hint = false;
    TWinControl* Editor = nullptr;  // not owned
    int Tag = 0;

    bool getVisible() const { return visible_; }
    // false also hides the column on the grid that owns the collection.
    void setVisible(bool value);
    // Caption (Mask) = the editor's name.
    UnicodeString GetDisplayName() const;
    VO_column_grid* GetOwner() const;

private:
    bool visible_ = true;
};

class VO_columns : public TCollection {
public:
    explicit VO_columns(VO_column_grid* owner);
    VO_column_grid* GetOwner() const { return owner_; }
    VO_column* Items(int index) const { return static_cast<VO_column*>(TCollection::Items(index)); }
    VO_column* Add() { return static_cast<VO_column*>(TCollection::Add()); }

private:
    VO_column_grid* owner_;
};
