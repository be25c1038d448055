/*
 * Shows one object's property sets, properties and materials as rows under a fixed header row.
 * show rebuilds a list of lines holding indexes and the object's id, not pointers, and CellText
 * and DrawCell resolve each line against the model when a cell is painted or read. show also finds
 * the row of the host's property mark, which DrawCell paints in the highlight colours; resizing
 * shares out the column widths.
 */
#include "host/viewer/window/structure_grid.h"

#include <algorithm>

#include "host/core/host.h"
#include "host/ifc/model_text.h"
#include "host/viewer/host_state.h"
#include "host/viewer/window/object_text.h"
#include "host/viewer/window/viewer_texts.h"

namespace viewer_app {

namespace {
constexpr int kTypeWidth = 90;
constexpr int kIndent = 14;
}  // namespace

TStructureGrid::TStructureGrid(TComponent* owner) : TDrawGrid(owner) {
    // DefaultDrawing is off, so DrawCell paints every cell, taking its text from CellText, the
    // same source scripts read.
    DefaultDrawing = false;
    FixedCols = 0;
    ColCount = 3;
    RowCount = 2;
    FixedRows = 1;
    Options = TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect, goColSizing,
                           goThumbTracking};
}

void TStructureGrid::show(const host::Object* object) {
    rows_.clear();
    object_ = object ? object->id : 0;
    mark_row_ = 0;
    mark_value_ = false;
    const host::PropertyMark& mark = host::Host::instance().property_mark;
    if (object) {
        for (size_t s = 0; s < object->property_sets.size(); ++s) {
            const int32_t set = static_cast<int32_t>(s);
            // Grid rows count from 1 because of the header, so the line pushed next lands on row
            // rows_.size() + 1: sets of two and one properties give rows 1 set, 2 and 3
            // properties, 4 set, 5 property.
            if (mark.object == object_ && mark.set == set && mark.property < 0) mark_row_ = static_cast<int>(rows_.size()) + 1;
            rows_.push_back({Kind::set, set});
            const auto& props = model().property_set(object->property_sets[s]).properties;
            for (size_t p = 0; p < props.size(); ++p) {
                if (mark.object == object_ && mark.set == set && mark.property == static_cast<int32_t>(p)) {
                    mark_row_ = static_cast<int>(rows_.size()) + 1;
                    // Only a property row can have just its value marked; a marked set row is
                    // always marked whole.
                    mark_value_ = mark.value;
                }
                rows_.push_back({Kind::property, set, static_cast<int32_t>(p)});
            }
        }
        if (!object->materials.empty()) rows_.push_back({Kind::materials});
        for (host::Text m : object->materials) rows_.push_back({Kind::material, -1, -1, m});
    }
    // At least two rows keep one body row under the fixed header when the object has no lines.
    RowCount = std::max(static_cast<int>(rows_.size()) + 1, 2);
    // The marked row comes into view, a few rows below the top where there is room.
    if (mark_row_ > 0) {
        const int visible = std::max(1, GetVisibleRowCount());
        // A mark already on screen leaves the scroll as it is; otherwise its row goes two below
        // the top, held between 1 and MaxTopRow: mark row 30 gives top row 28, mark row 2 gives 1.
        if (mark_row_ < TopRow || mark_row_ >= TopRow + visible) TopRow = std::clamp(mark_row_ - 2, 1, MaxTopRow());
    } else {
        TopRow = 1;
    }
    Invalidate();
}

const host::Property* TStructureGrid::property_of(const Line& line) const {
    const host::Object* o = model().find(object_);
    if (!o || line.kind != Kind::property) return nullptr;
    // Null for a vanished object or a non-property line; the indexes come from show, which took
    // them from this object's own sets.
    return &model().property_set(o->property_sets[static_cast<size_t>(line.set)]).properties[static_cast<size_t>(line.property)];
}

UnicodeString TStructureGrid::CellText(int col, int row) {
    const Texts& t = texts();
    if (row == 0) return col == 0 ? t.property : col == 1 ? t.value : t.type;
    if (row < 1 || row > static_cast<int>(rows_.size())) return UnicodeString();
    const Line& line = rows_[static_cast<size_t>(row - 1)];
    const host::Object* o = model().find(object_);
    // Rows built for an object the model no longer holds show empty cells.
    if (!o) return UnicodeString();
    switch (line.kind) {
    case Kind::set:
        if (col == 0) return visible_text(model().property_set(o->property_sets[static_cast<size_t>(line.set)]).name);
        return col == 2 ? UnicodeString(t.property_set) : UnicodeString();
    case Kind::materials: return col == 0 ? UnicodeString(t.materials) : UnicodeString();
    case Kind::material:
        if (col == 0) return visible_text(line.material);
        return col == 2 ? UnicodeString(t.material) : UnicodeString();
    case Kind::property: break;
    }
    const host::Property& p = *property_of(line);
    if (col == 0) return visible_text(p.name);
    if (col == 1) {
        // A text value is cut before it is copied: a value of megabytes costs a paint no more than a short one.
        if (p.type == ARDV_VALUE_TEXT) return p.text ? visible_text(p.text) : UnicodeString();
        return visible_text(Utf8ToUtf16(host::property_value_text(p)));
    }
    const char16_t* types[] = {t.type_text, t.type_real, t.type_integer, t.type_boolean};
    // Types 0 to 3 take the four names in this order; any other type shows an empty cell.
    return p.type >= 0 && p.type <= 3 ? UnicodeString(types[p.type]) : UnicodeString();
}

void TStructureGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    const bool fixed = AState.Contains(gdFixed);
    const Line* line = ARow >= 1 && ARow <= static_cast<int>(rows_.size()) ? &rows_[static_cast<size_t>(ARow - 1)] : nullptr;
    const bool heading = line && (line->kind == Kind::set || line->kind == Kind::materials);
    // With only the value marked, that row's name and type cells keep their usual colours.
    const bool marked = !fixed && ARow == mark_row_ && (!mark_value_ || ACol == 1);
    Canvas->Brush->Color = fixed ? header : marked ? highlight : heading ? set_background : background;
    Canvas->Font->Color = marked ? highlight_text : text;
    Canvas->Font->Style = heading ? TFontStyles(fsBold) : TFontStyles();
    // Property and material names in the first column are indented under their heading rows.
    const int indent = ACol == 0 && line && !heading ? kIndent : 0;
    const int y = ARect.Top + (ARect.Height() - Canvas->TextHeight(u"Ag")) / 2;
    Canvas->TextRect(ARect, ARect.Left + 4 + indent, y, CellText(ACol, ARow));
    // The style goes back to normal so that a heading's bold does not carry into what the canvas
    // draws next.
    Canvas->Font->Style = TFontStyles();
}

void TStructureGrid::share_width() {
    // The type keeps its width; name and value share the rest.
    const int rest = std::max(GetClientWidth() - kTypeWidth - 3 * GetGridLineWidth(), 120);
    // With a client width of 500 and grid lines of 1, rest is 407: the name column gets 223 and
    // the value 184; below 120 the two columns stop shrinking.
    ColWidths[0] = rest * 11 / 20;
    ColWidths[1] = rest - rest * 11 / 20;
    ColWidths[2] = kTypeWidth;
}

void TStructureGrid::Resize() {
    TDrawGrid::Resize();
    share_width();
}

}  // namespace viewer_app
