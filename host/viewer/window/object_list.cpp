#include "host/viewer/window/object_list.h"

#include <algorithm>

#include "host/core/host.h"
#include "host/viewer/window/model_tree.h"
#include "platform/vcl/grids/cell_text_source.h"
#include "platform/win/char_upper.h"
#include "platform/vcl/grids/draw_grid.h"

namespace viewer_app {

namespace {
const char16_t* const kHeaders[] = {u"Id", u"Entity", u"Name", u"Visibility", u"Active", u"Selected", u"User tag"};
constexpr int kCols = 7;
const int kWidths[kCols] = {70, 170, 240, 90, 60, 70, 70};

host::Model& model() { return host::Host::instance().model(); }

std::u16string upper(std::u16string s) {
    CharUpperBuffW(s.data(), static_cast<std::uint32_t>(s.size()));
    return s;
}
}  // namespace

class TObjectGrid : public TDrawGrid, public ICellTextSource {
public:
    explicit TObjectGrid(TComponent* owner) : TDrawGrid(owner) {}

    TColor background = clWindow, text = clWindowText, header = clBtnFace, highlight = clHighlight,
           highlight_text = clHighlightText;
    std::function<void()> on_choose;
    // The shown objects as indexes into the model's objects; `all` shows every object in order.
    bool all = true;
    std::vector<size_t> shown;

    int object_count() const { return all ? static_cast<int>(model().objects().size()) : static_cast<int>(shown.size()); }
    // The object of a row below the header, or null.
    const host::Object* object_at(int row) const {
        const auto& objects = model().objects();
        if (row < 1 || row > object_count()) return nullptr;
        const size_t i = all ? static_cast<size_t>(row - 1) : shown[static_cast<size_t>(row - 1)];
        return i < objects.size() ? &objects[i] : nullptr;
    }

    int CellTextColCount() override { return GetColCount(); }
    int CellTextRowCount() override { return object_count() + 1; }
    UnicodeString CellText(int col, int row) override {
        if (row == 0) return col < kCols ? kHeaders[col] : u"";
        const host::Object* found = object_at(row);
        if (!found) return UnicodeString();
        const host::Object& o = *found;
        switch (col) {
        case 0: return Utf8ToUtf16(std::to_string(o.id));
        case 1: {
            host::Text t = o.entity ? model().entity_type_name(o.entity) : nullptr;
            return t ? UnicodeString(t) : UnicodeString();
        }
        case 2: return o.name ? UnicodeString(o.name) : UnicodeString();
        case 3: return o.visibility == 0 ? u"hidden" : o.visibility == 2 ? u"transparent" : u"shown";
        case 4: return o.active ? u"yes" : u"no";
        case 5: return o.selected ? u"yes" : u"";
        case 6: return o.tag ? Utf8ToUtf16(std::to_string(o.tag)) : UnicodeString();
        default: return UnicodeString();
        }
    }

protected:
    void DrawCell(int col, int row, const TRect& r, TGridDrawState state) override {
        const bool fixed = state.Contains(gdFixed);
        // The grid keeps one data row even when the list is empty; that row is not a choice.
        const bool chosen = !fixed && state.Contains(gdSelected) && row <= object_count();
        Canvas->Brush->Color = fixed ? header : chosen ? highlight : background;
        Canvas->Font->Color = chosen ? highlight_text : text;
        const UnicodeString s = CellText(col, row);
        const int y = r.Top + (r.Height() - Canvas->TextHeight(u"Ag")) / 2;
        Canvas->TextRect(r, r.Left + 4, y, s);
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
        TDrawGrid::MouseUp(b, s, x, y);
        if (b == mbLeft && on_choose) on_choose();
    }
    void KeyUp(WORD& key, TShiftState s) override {
        TDrawGrid::KeyUp(key, s);
        if ((key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_HOME || key == VK_END) &&
            on_choose)
            on_choose();
    }
};

ObjectList::ObjectList(TWinControl* parent) : grid_(new TObjectGrid(parent)) {
    grid_->SetName(u"lst_objects");
    grid_->Parent = parent;
    grid_->Align = alClient;
    grid_->DefaultDrawing = false;
    grid_->FixedCols = 0;
    grid_->ColCount = kCols;
    grid_->RowCount = 2;
    grid_->FixedRows = 1;
    grid_->Options = TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                                  goRowSelect, goColSizing, goThumbTracking};
    for (int c = 0; c < kCols; ++c) grid_->ColWidths[c] = kWidths[c];
    grid_->on_choose = [this] {
        if (on_choose) on_choose();
    };
    reload();
}

TWinControl* ObjectList::control() const { return grid_; }

void ObjectList::reload() {
    // Another model: the labels and the rows shown so far belong to the old one.
    match_lines_.clear();
    grid_->shown.clear();
    grid_->all = true;
    set_filter(filter_);
}

void ObjectList::set_filter(const std::u16string& text) {
    const std::u16string before = grid_->all ? std::u16string() : upper(filter_);
    filter_ = text;
    grid_->all = text.empty();
    if (text.empty()) {
        grid_->shown.clear();
    } else {
        const auto& objects = model().objects();
        if (match_lines_.size() != objects.size()) {
            match_lines_.clear();
            match_lines_.reserve(objects.size());
            for (const host::Object& o : objects)
                match_lines_.push_back(upper(Utf8ToUtf16(std::to_string(o.id)) + u" " + object_label(model(), o)));
        }
        const std::u16string wanted = upper(text);
        // A text that holds the previous one can only narrow what shows: look among those rows.
        const bool narrower = !before.empty() && wanted.find(before) != std::u16string::npos;
        std::vector<size_t> candidates;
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
    grid_->Row = 1;
    grid_->Invalidate();
}

int ObjectList::row_count() const { return grid_->object_count(); }

void ObjectList::repaint() { grid_->Invalidate(); }

std::vector<object_id> ObjectList::chosen() const {
    std::vector<object_id> ids;
    const TGridRect s = grid_->Selection;
    for (int r = std::max(1, s.Top); r <= s.Bottom; ++r)
        if (const host::Object* o = grid_->object_at(r)) ids.push_back(o->id);
    return ids;
}

void ObjectList::set_colors(TColor background, TColor text, TColor header, TColor highlight, TColor highlight_text) {
    grid_->background = background;
    grid_->text = text;
    grid_->header = header;
    grid_->highlight = highlight;
    grid_->highlight_text = highlight_text;
    grid_->Color = background;
    grid_->FixedColor = header;
    grid_->Invalidate();
}

void ObjectList::set_row_height(int height) { grid_->DefaultRowHeight = height; }

void ObjectList::set_popup(TPopupMenu* menu) { grid_->SetPopupMenu(menu); }

}  // namespace viewer_app
