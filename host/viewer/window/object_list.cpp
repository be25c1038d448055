/*
 * Shows the model's objects in an owner-drawn grid of seven columns that can be filtered by text.
 * TObjectGrid maps rows to object indexes, either every object in order or the filtered list
 * `shown`. It draws each cell from CellText, and it turns clicks and navigation keys into a
 * complete list of ids passed to on_choose, without changing the selection itself. ObjectList sets
 * the grid up, filters it against cached upper-case match lines, and passes colours on. After the
 * model changes, reload must run, because match_lines_ and shown index the old objects.
 */
#include "host/viewer/window/object_list.h"

#include <algorithm>

#include "host/core/host.h"
#include "host/viewer/host_state.h"
#include "host/viewer/window/object_text.h"
#include "host/viewer/window/viewer_texts.h"
#include "platform/vcl/grids/cell_text_source.h"
#include "platform/vcl/grids/draw_grid.h"
#include "platform/win/char_upper.h"

namespace viewer_app {

namespace {
constexpr int kCols = 7;
// Id, visibility, active, selected and tag keep these widths; entity and name share the rest 1:2.
const int kWidths[kCols] = {70, 170, 240, 90, 60, 70, 70};
constexpr int kEntity = 1, kName = 2;

std::u16string upper(std::u16string s) {
    // Upper-casing in place lets the filter text and the match lines compare without regard to
    // case.
    CharUpperBuffW(s.data(), static_cast<std::uint32_t>(s.size()));
    return s;
}
}  // namespace

class TObjectGrid : public TDrawGrid, public ICellTextSource {
public:
    explicit TObjectGrid(TComponent* owner) : TDrawGrid(owner) {}

    TColor background = clWindow, text = clWindowText, header = clBtnFace, highlight = clHighlight,
           highlight_text = clHighlightText;
    std::function<void(const std::vector<object_id>&)> on_choose;
    // The shown objects as indexes into the model's objects; `all` shows every object in order.
    bool all = true;
    std::vector<size_t> shown;

    int object_count() const { return all ? static_cast<int>(model().objects().size()) : static_cast<int>(shown.size()); }
    // The object of a row below the header, or null.
    const host::Object* object_at(int row) const {
        const auto& objects = model().objects();
        if (row < 1 || row > object_count()) return nullptr;
        // Row 1 is the first body row: object 0 when showing all, otherwise the first filtered
        // index.
        const size_t i = all ? static_cast<size_t>(row - 1) : shown[static_cast<size_t>(row - 1)];
        return i < objects.size() ? &objects[i] : nullptr;
    }
    // The row that shows the object (0 when the filter hides it).
    int row_of(object_id id) const {
        const host::Object* o = model().find(id);
        if (!o) return 0;
        const size_t i = static_cast<size_t>(o - model().objects().data());
        if (all) return static_cast<int>(i) + 1;
        // A linear search through the filtered indexes; a row number is the position plus one.
        const auto at = std::find(shown.begin(), shown.end(), i);
        return at == shown.end() ? 0 : static_cast<int>(at - shown.begin()) + 1;
    }

    int CellTextColCount() override { return GetColCount(); }
    int CellTextRowCount() override { return object_count() + 1; }
    UnicodeString CellText(int col, int row) override {
        const Texts& t = texts();
        if (row == 0) return col < kCols ? t.list_headers[col] : u"";
        const host::Object* found = object_at(row);
        if (!found) return UnicodeString();
        const host::Object& o = *found;
        switch (col) {
        case 0: return Utf8ToUtf16(std::to_string(o.id));
        case 1: {
            host::Text e = o.entity ? model().entity_type_name(o.entity) : nullptr;
            return e ? UnicodeString(e) : UnicodeString();
        }
        case 2: return visible_text(o.name);
        // Visibility values outside 0..2 are clamped into the three texts.
        case 3: return t.visibility[std::clamp(o.visibility, 0, 2)];
        case 4: return o.active ? t.yes : t.no;
        case 5: return o.selected ? t.yes : u"";
        case 6: return o.tag ? Utf8ToUtf16(std::to_string(o.tag)) : UnicodeString();
        default: return UnicodeString();
        }
    }

    // What a choice of the row with these keys selects: the row alone, Ctrl adding or removing it,
    // Shift the rows from the anchor (Ctrl+Shift adding them).
    void choose(int row, TShiftState shift) {
        const host::Object* chosen = object_at(row);
        if (!chosen || !on_choose) return;
        // Shift makes a range only when the anchor row still holds an object; otherwise the choice
        // acts as a plain one.
        const bool ctrl = shift.Contains(ssCtrl), range = shift.Contains(ssShift) && object_at(anchor_);
        std::vector<object_id> ids;
        if (ctrl || range) {
            for (const host::Object& o : model().objects())
                if (o.selected && (ctrl || !range) && (&o != chosen || range)) ids.push_back(o.id);
        }
        if (range) {
            // The range covers the rows between the anchor and the chosen row, in either
            // direction. Example: anchor 5 and a click on row 3 add rows 3, 4 and 5; the anchor
            // stays at 5.
            for (int r = std::min(anchor_, row); r <= std::max(anchor_, row); ++r) ids.push_back(object_at(r)->id);
        } else {
            // A plain choice selects the row alone; with Ctrl an unselected row is added and a
            // selected one left out. Either way the row becomes the new anchor.
            if (!ctrl || !chosen->selected) ids.push_back(chosen->id);
            anchor_ = row;
        }
        on_choose(ids);
    }
    void choose_all() {
        std::vector<object_id> ids;
        ids.reserve(static_cast<size_t>(object_count()));
        // Every shown row is chosen, so with a filter Ctrl+A selects only the matching objects.
        for (int r = 1; r <= object_count(); ++r) ids.push_back(object_at(r)->id);
        if (on_choose) on_choose(ids);
    }
    void share_width() {
        int fixed = 0;
        for (int c = 0; c < kCols; ++c)
            if (c != kEntity && c != kName) fixed += kWidths[c];
        // The rest after the fixed columns and one grid line per column is at least 200, and is
        // split 1:2. Example: a client width of 1000 with 1-pixel lines leaves 1000-360-7=633,
        // giving entity 211 and name 422.
        const int rest = std::max(GetClientWidth() - fixed - kCols * GetGridLineWidth(), 200);
        ColWidths[kEntity] = rest / 3;
        ColWidths[kName] = rest - rest / 3;
    }
    int anchor_ = 1;

protected:
    void DrawCell(int col, int row, const TRect& r, TGridDrawState state) override {
        const bool fixed = state.Contains(gdFixed);
        // Header cells have no object; the spare body row of an empty list draws blank, because
        // object_at gives null for it.
        const host::Object* o = fixed ? nullptr : object_at(row);
        const bool chosen = o && o->selected;
        Canvas->Brush->Color = fixed ? header : chosen ? highlight : background;
        Canvas->Font->Color = chosen ? highlight_text : text;
        const int y = r.Top + (r.Height() - Canvas->TextHeight(u"Ag")) / 2;
        // The text is drawn here because DefaultDrawing is off, so the grid draws nothing itself.
        Canvas->TextRect(r, r.Left + 4, y, CellText(col, row));
        // The current row of the focused list: a line under it.
        if (!fixed && row == GetRow() && Focused()) {
            Canvas->Pen->Color = chosen ? highlight_text : text;
            Canvas->MoveTo(r.Left, r.Bottom - 1);
            Canvas->LineTo(r.Right, r.Bottom - 1);
        }
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        TDrawGrid::MouseDown(b, s, x, y);
        // The row under the mouse, read after the base handler has moved the current row.
        const int row = MouseCoord(x, y).Y;
        const host::Object* o = object_at(row);
        // A left click on any body row chooses it. A right click selects its row alone only when
        // that row was not already selected, so a popup menu opened on the selection keeps the
        // whole selection.
        if (b == mbLeft && row >= 1) choose(row, s);
        else if (b == mbRight && o && !o->selected) choose(row, {});
    }
    void KeyDown(WORD& key, TShiftState s) override {
        // The key is saved first because the base handler may change it.
        const WORD pressed = key;
        TDrawGrid::KeyDown(key, s);
        if (pressed == 'A' && s.Contains(ssCtrl)) choose_all();
        else if (pressed == VK_UP || pressed == VK_DOWN || pressed == VK_PRIOR || pressed == VK_NEXT || pressed == VK_HOME ||
                 pressed == VK_END)
            choose(GetRow(), s.Contains(ssShift) ? TShiftState{ssShift} : TShiftState{});
    }
    void Resize() override {
        TDrawGrid::Resize();
        // The widths are shared again on each resize, so entity and name fill the client width.
        share_width();
    }
};

ObjectList::ObjectList(TWinControl* parent) : grid_(new TObjectGrid(parent)) {
    grid_->SetName(u"lst_objects");
    grid_->Parent = parent;
    grid_->Align = alClient;
    // With default drawing off, every cell comes from TObjectGrid::DrawCell.
    grid_->DefaultDrawing = false;
    grid_->FixedCols = 0;
    grid_->ColCount = kCols;
    // Two rows are the least a grid with one fixed header row can have.
    grid_->RowCount = 2;
    grid_->FixedRows = 1;
    grid_->Options = TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect, goColSizing,
                                  goThumbTracking};
    for (int c = 0; c < kCols; ++c) grid_->ColWidths[c] = kWidths[c];
    grid_->share_width();
    grid_->on_choose = [this](const std::vector<object_id>& ids) {
        if (on_choose) on_choose(ids);
    };
    // The filter starts empty, so the first reload shows every object.
    reload();
}

TWinControl* ObjectList::control() const { return grid_; }

void ObjectList::reload() {
    // Another model: the labels and the rows shown so far belong to the old one.
    match_lines_.clear();
    grid_->all = true;
    grid_->shown.clear();
    set_filter(filter_);
}

void ObjectList::set_filter(const std::u16string& text) {
    // When showing all there is no previous filter to narrow from, so `before` is empty.
    const std::u16string before = grid_->all ? std::u16string() : upper(filter_);
    filter_ = text;
    grid_->all = text.empty();
    if (text.empty()) {
        grid_->shown.clear();
    } else {
        const auto& objects = model().objects();
        // The labels are built once and reused as the filter changes; a change in the object count
        // also forces a rebuild.
        if (match_lines_.size() != objects.size()) {
            match_lines_.clear();
            match_lines_.reserve(objects.size());
            for (const host::Object& o : objects)
                match_lines_.push_back(upper(Utf8ToUtf16(std::to_string(o.id)) + u" " + object_label(model(), o, SIZE_MAX)));
        }
        const std::u16string wanted = upper(text);
        // A text that holds the previous one can only narrow what shows: look among those rows.
        const bool narrower = !before.empty() && wanted.find(before) != std::u16string::npos;
        std::vector<size_t> candidates;
        // The swap moves the old shown list into candidates without copying it, leaving shown
        // ready to be refilled.
        if (narrower) candidates.swap(grid_->shown);
        grid_->shown.clear();
        const size_t count = narrower ? candidates.size() : objects.size();
        for (size_t k = 0; k < count; ++k) {
            const size_t i = narrower ? candidates[k] : k;
            if (match_lines_[i].find(wanted) != std::u16string::npos) grid_->shown.push_back(i);
        }
    }
    // A grid keeps at least one row below its header.
    grid_->RowCount = std::max(grid_->object_count() + 1, 2);
    // The current row and the anchor go back to the first row, since the old row numbers no longer
    // point at the same objects.
    grid_->Row = 1;
    grid_->anchor_ = 1;
    grid_->Invalidate();
}

int ObjectList::row_count() const { return grid_->object_count(); }

void ObjectList::repaint() { grid_->Invalidate(); }

void ObjectList::reveal(object_id id) {
    if (const int row = grid_->row_of(id)) {
        // The current row moves to the object and scrolls into view, and the anchor follows so
        // that a later Shift choice extends from it; a filtered-out object (row 0) changes
        // nothing.
        grid_->MoveColRow(grid_->Col, row, true, true);
        grid_->anchor_ = row;
        grid_->Invalidate();
    }
}

object_id ObjectList::current_object() const {
    const host::Object* o = grid_->object_at(grid_->Row);
    return o ? o->id : 0;
}

void ObjectList::set_colors(TColor background, TColor text, TColor header, TColor highlight, TColor highlight_text) {
    grid_->background = background;
    grid_->text = text;
    grid_->header = header;
    grid_->highlight = highlight;
    grid_->highlight_text = highlight_text;
    // The grid's own colours are set too, for the area the cells do not cover.
    grid_->Color = background;
    grid_->FixedColor = header;
    grid_->Invalidate();
}

void ObjectList::set_row_height(int height) { grid_->DefaultRowHeight = height; }

void ObjectList::set_popup(TPopupMenu* menu) { grid_->SetPopupMenu(menu); }

}  // namespace viewer_app
