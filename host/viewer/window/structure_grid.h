#pragma once
// The structure grid: the property sets, properties and materials of one object, as set rows (the
// set's name) and property rows (name, value, type), with the row a plug-in asked to highlight (a
// set, a property, or a property's value) marked and scrolled into view. Scripts read it as any grid.
#include <vector>

#include "host/core/model.h"
#include "platform/vcl/grids/cell_text_source.h"
#include "platform/vcl/grids/draw_grid.h"

namespace viewer_app {

class TStructureGrid : public TDrawGrid, public ICellTextSource {
public:
    explicit TStructureGrid(TComponent* owner);

    // Shows the object's sets (null: no rows), and the host's mark when it is for this object.
    void show(const host::Object* object);
    object_id object() const { return object_; }
    // The marked row (0: none), and whether only its value cell is marked.
    int marked_row() const { return mark_row_; }
    bool value_marked() const { return mark_value_; }

    TColor background = clWindow, text = clWindowText, header = clBtnFace, set_background = clBtnFace,
           highlight = clHighlight, highlight_text = clHighlightText;

    int CellTextColCount() override { return 3; }
    int CellTextRowCount() override { return static_cast<int>(rows_.size()) + 1; }
    UnicodeString CellText(int col, int row) override;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    void Resize() override;

private:
    enum class Kind { set, property, materials, material };
    struct Line {
        Kind kind;
        int32_t set = -1;       // index among the object's sets
        int32_t property = -1;  // index in the set
        host::Text material = nullptr;
    };
    const host::Property* property_of(const Line& line) const;
    void share_width();

    std::vector<Line> rows_;
    object_id object_ = 0;
    int mark_row_ = 0;
    bool mark_value_ = false;
};

}  // namespace viewer_app
