// The column grid's stored layout: the record of the grid's Id in the application's store
// (GridsConfig) is read at the end of init_grid and written whenever the user changed the columns.
// A record is not trusted: entries that name no column or repeat one are dropped, widths are held
// to a sane range, columns the record does not place keep their widths and go last, and a record
// that would hide every column leaves column 0 shown.
#include <algorithm>
#include <string>

#include "components/cmpt/grids/grid_layout_store.h"
#include "components/cmpt/grids/vo_column_grid.h"
#include "platform/rtl/exceptions.h"

namespace {
constexpr int max_stored_width = 8192;
size_t idx(int i) { return static_cast<size_t>(i); }
}  // namespace

void VO_column_grid::ReadColumnsFromConfig() {
    if (!initialized || !GridsConfig || Id.empty()) return;
    if (config::Grid* g = GridsConfig->find(Id)) SetColumnsFromGridData(g);
}

void VO_column_grid::WriteColumnsToConfig() {
    if (!initialized || !GridsConfig || Id.empty()) return;
    config::Grid* g = GridsConfig->find(Id);
    if (!g) g = GridsConfig->add(Id);
    SetColumnsToGridData(g);
    GridsConfig->changed(*g);
}

int VO_column_grid::getColumnIdFromString(const UnicodeString& text) const {
    const std::string key = Utf16ToUtf8(text);
    for (int i = 0; i < Columns->Count(); ++i)
        if (Columns->Items(i)->Id == key) return i;
    return -1;
}

void VO_column_grid::SetColumnsToGridData(config::Grid* g) {
    g->align_col_on = getAlignColId() == initData.AlignColId;
    g->one_row_list = getOneLineList();
    g->columns.clear();
    for (int p = 0; p < GetColCount(); ++p) {
        const int id = get_col_id(p);
        if (id < 0 || id >= Columns->Count() || id >= static_cast<int>(widthById.size())) continue;
        g->columns.push_back({Columns->Items(id)->Id, widthById[idx(id)], getColHidden(id)});
    }
}

void VO_column_grid::addMissingColumns(config::Grid* g) {
    for (int id = 0; id < Columns->Count(); ++id) {
        const VO_column* c = Columns->Items(id);
        const bool stored = std::any_of(g->columns.begin(), g->columns.end(),
                                        [&](const config::GridColumn& e) { return e.id == c->Id; });
        if (stored) continue;
        const size_t index = std::min(idx(id), g->columns.size());
        g->columns.insert(g->columns.begin() + static_cast<std::ptrdiff_t>(index), {c->Id, c->Width, c->Hidden});
    }
}

void VO_column_grid::SetColumnsFromGridData(config::Grid* g) {
    const bool wasValid = viewValid;
    std::vector<TWinControl*> editors;
    saveColEditors(editors);
    DontUpdateView();
    setAlignColNumber(-1);
    if (Columns->Count() != static_cast<int>(g->columns.size())) addMissingColumns(g);

    // The order the record gives: entries naming no column, or one already placed, are dropped.
    const int n = std::min(GetColCount(), static_cast<int>(colIdAt.size()));
    std::vector<int> order;  // ids by position
    std::vector<size_t> entryOf;  // the record's entry of order[k]
    std::vector<bool> placed(idx(n), false);
    std::vector<config::GridColumn> kept;
    for (config::GridColumn& e : g->columns) {
        const int id = getColumnIdFromString(Utf8ToUtf16(e.id));
        if (id < 0 || (id < n && placed[idx(id)])) continue;
        if (id < n) {
            placed[idx(id)] = true;
            order.push_back(id);
            entryOf.push_back(kept.size());
        }
        kept.push_back(std::move(e));
    }
    g->columns = std::move(kept);
    // Columns the record leaves out go last, in id order.
    for (int id = 0; id < n; ++id)
        if (!placed[idx(id)]) order.push_back(id);

    std::vector<bool> hiddenBefore(idx(n));
    for (int id = 0; id < n; ++id) hiddenBefore[idx(id)] = getColHidden(id);
    for (int p = 0; p < n; ++p) {
        colIdAt[idx(p)] = order[idx(p)];
        colPosOf[idx(order[idx(p)])] = p;
    }
    {
        // Every position first shows its new column as that column was.
        const bool saved = viewValid;
        viewValid = false;
        for (int p = 0; p < n; ++p) {
            const int id = order[idx(p)];
            try {
                SetColWidths(p, hiddenBefore[idx(id)] ? -1 : widthById[idx(id)]);
            } catch (const Exception&) {
            }
        }
        viewValid = saved;
    }
    const std::string alignText = std::to_string(initData.AlignColId);
    for (size_t k = 0; k < entryOf.size(); ++k) {
        const config::GridColumn& e = g->columns[entryOf[k]];
        if (g->align_col_on && e.id == alignText) continue;
        const int id = order[k];
        set_width(id, std::clamp(e.width, minColumnWidth, max_stored_width));
        setColHidden(id, e.hidden);
    }
    // A record that leaves every column hidden would leave the current cell nowhere to go:
    // column 0, which the user cannot hide in the column dialog, stays shown.
    bool anyShown = false;
    for (int id = 0; id < n && !anyShown; ++id) anyShown = !getColHidden(id);
    if (!anyShown && n > 0) setColHidden(0, false);
    setFixedCols(fixedCols_);

    setAlignColId(g->align_col_on ? initData.AlignColId : -1);
    setOneLineList(g->one_row_list);
    restoreColEditors(editors);
    if (wasValid) UpdateView();
}
