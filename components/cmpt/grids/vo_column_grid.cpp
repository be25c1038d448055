/*
 * Keeps two maps between a column's id and its current position. colIdAt maps a position to an id,
 * colPosOf maps an id to a position, and widthById holds the widths. The maps are reset to the
 * identity whenever the column count is set. Until initialized is true, lookups return their input
 * unchanged. init_grid builds the column items, sets the grid's size and widths, turns the maps
 * on, reads the saved layout, and only then assigns editors and the current column. The destructor
 * writes the layout back. WM_GETOBJECT requests go to accessible_, which is told of each window
 * handle as it is created and destroyed.
 */
#include "components/cmpt/grids/vo_column_grid.h"

#include <algorithm>
#include <string>

#include "components/cmpt/controls/vo_localization.h"
#include "platform/graphics/gdi.h"
#include "platform/rtl/sysutils.h"

// These switches are static, so they apply to every column grid at once.
bool VO_column_grid::EnableExport = true;
bool VO_column_grid::EnableAccessibility = true;
bool VO_column_grid::EnableColumnLocalization = false;
config::Grids* VO_column_grid::GridsConfig = nullptr;
TSaveDialog* VO_column_grid::SaveDialog = nullptr;
TImageList* VO_column_grid::Images = nullptr;
// The pin icon is shared by all grids, and the destructor of any one grid deletes it.
HGDIOBJ VO_column_grid::m_pin_icon = nullptr;

VO_column_grid::VO_column_grid(TComponent* AOwner)
    : VO_editors_grid(AOwner), Columns(std::make_unique<VO_columns>(this)) {
    initColumnMechanism();
    createMenuItems();
}

VO_column_grid::~VO_column_grid() {
    WriteColumnsToConfig();
    if (m_pin_icon) {
        DeleteObject(m_pin_icon);
        m_pin_icon = nullptr;
    }
}

// Resets every position to hold its own id, which discards any reordering. Widths are taken from
// the current columns.
void VO_column_grid::initColumnMechanism() {
    const int n = GetColCount();
    colIdAt.resize(static_cast<size_t>(n));
    colPosOf.resize(static_cast<size_t>(n));
    widthById.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        colIdAt[static_cast<size_t>(i)] = i;
        colPosOf[static_cast<size_t>(i)] = i;
        widthById[static_cast<size_t>(i)] = GetColWidths(i);
    }
}

// Every call to setColCount resets the maps.
void VO_column_grid::setColCount(int n) {
    SetColCount(n);
    initColumnMechanism();
}

// ---------------------------------------------------------------- ids and positions

namespace {
int map_through(const std::vector<int>& map, bool initialized, int value) {
    // -2 passes through unchanged, and values outside the map give -1. With colIdAt {2, 0, 1},
    // position 0 gives id 2 and position 3 gives -1.
    if (!initialized || value == -2) return value;
    if (value < 0 || value >= static_cast<int>(map.size())) return -1;
    return map[static_cast<size_t>(value)];
}
}  // namespace

int VO_column_grid::get_col_id(int pos) const { return map_through(colIdAt, initialized, pos); }
int VO_column_grid::get_col_nr(int id) const { return map_through(colPosOf, initialized, id); }

int VO_column_grid::GetFirstVisibleCol(int id) const {
    // An id of -1 starts the search at the first non-fixed position. A width of -1 marks a hidden
    // column. The result is 0 when no column is found, which is also a valid position.
    const int start = id == -1 ? fixedCols_ : get_col_nr(id) + 1;
    for (int p = std::max(start, 0); p < GetColCount(); ++p)
        if (GetColWidths(p) != -1) return p;
    return 0;
}

int VO_column_grid::GetLastVisibleCol(int id) const {
    const int start = id == -1 ? GetColCount() - 1 : get_col_nr(id) - 1;
    for (int p = std::min(start, GetColCount() - 1); p >= fixedCols_; --p)
        if (GetColWidths(p) != -1) return p;
    return 0;
}

// Counts from 0 over visible columns, fixed ones included. With widths {10, -1, 30}, n 1 gives
// position 2, and n 2 gives -1.
int VO_column_grid::get_visible_col_nr(const TCustomGrid* grid, int n) {
    for (int p = 0; p < grid->GetColCount(); ++p)
        if (grid->GetColWidths(p) != -1 && n-- == 0) return p;
    return -1;
}

TRect VO_column_grid::RectBefore(int id, int row, bool fromStart) {
    return BoxRect(fromStart ? 0 : fixedCols_, row, GetLastVisibleCol(id), row);
}

TRect VO_column_grid::RectAfter(int id, int row) { return BoxRect(GetFirstVisibleCol(id), row, GetColCount() - 1, row); }

// The column's header as the grid shows it: the item's caption, or, for a grid that paints its
// headers itself (no captions on the items), the text of the header row's cell.
UnicodeString VO_column_grid::accessible_column_caption(int col) {
    const int id = get_col_id(col);
    // An id outside Columns gives an empty caption.
    UnicodeString caption = id >= 0 && id < Columns->Count() ? Columns->Items(id)->Caption : UnicodeString();
    if (Trim(caption).empty() && GetFixedRows() > 0) caption = GetCellText(col, 0);
    return caption;
}

// ---------------------------------------------------------------- set-up

void VO_column_grid::init_grid(const INIT_GRID* rec, const GRID_COLUMN* cols) {
    Columns->Clear();
    for (int i = 0; i < rec->ColCount; ++i) {
        const GRID_COLUMN& g = cols[i];
        VO_column* c = Columns->Add();
        // Null strings in the records become empty strings.
        c->Id = g.Id ? g.Id : "";
        const UnicodeString caption = g.Caption ? g.Caption : u"";
        if (EnableColumnLocalization) {
            const std::string key = Utf16ToUtf8(caption);
            c->Caption = translateText(key.c_str(), caption.c_str());
        } else {
            c->Caption = caption;
        }
        c->Mask = g.Mask ? g.Mask : u"";
        c->Width = g.Width;
        c->Hidden = g.Hidden;
    }
    // Runs the second overload with updates on.
    init_grid(rec, false);
}

void VO_column_grid::init_grid(const INIT_GRID* rec, bool noUpdate) {
    // OnSelectCell is detached during set-up and restored at the end, so cell moves made here do
    // not fire it.
    auto savedSelect = OnSelectCell;
    OnSelectCell = nullptr;
    DontUpdateView();
    setAlignColId(-1);
    initData = *rec;
    // Forces the copied id to be terminated before it is converted.
    initData.Id[sizeof initData.Id - 1] = '\0';
    Id = Utf8ToUtf16(initData.Id);
    // Resets the maps before widths are set id by id.
    setColCount(initData.ColCount);
    SetRowCount(initData.RowCount);
    setFixedCols(initData.FixedCols);
    SetFixedRows(initData.FixedRows);
    for (int id = 0; id < initData.ColCount && id < Columns->Count(); ++id) {
        VO_column* c = Columns->Items(id);
        if (c->Id.empty()) c->Id = std::to_string(id);
        if (c->Width == 0) {
            // Extra space when measuring a zero width: ButtonWidth + 1 for the first column,
            // otherwise 21 if ExtraWidth is set, else 0.
            const int extra = id == 0 ? ButtonWidth + 1 : initData.ExtraWidth ? 21 : 0;
            c->Width = FindColWidth(c->Mask, c->Caption, extra);
        }
        setColWidths(id, c->Width);
        setColHidden(id, c->Hidden);
        if (id == initData.AlignColId) AlignColMinWidth = c->Width;
    }
    SetDefaultRowHeight();
    setAlignColId(initData.AlignColId);
    setUseChecks(true);
    UseChecksOptions = TChecksOptions() << ucDrawCheck << ucDrawSelected;
    SetOptions(TGridOptions() << goVertLine << goHorzLine << goColSizing << goEditing << goThumbTracking);
    // From here get_col_id and get_col_nr use the maps instead of returning their input. The saved
    // layout is read after this.
    initialized = true;
    ReadColumnsFromConfig();
    // Editors are assigned after the saved layout has been applied.
    for (int id = 0; id < initData.ColCount && id < Columns->Count(); ++id) setColEditors(id, Columns->Items(id)->Editor);
    setMenuColsVisible(true);
    // The current column becomes the id of the first visible non-fixed column.
    setCurrentColId(get_col_id(GetFirstVisibleCol(-1)));
    if (!noUpdate) UpdateView();
    OnSelectCell = savedSelect;
}

int VO_column_grid::FindColWidth(const UnicodeString& mask, const UnicodeString& caption, int extra) {
    // The width is the larger of the mask in the font of textElemTable entry 9 and the caption in
    // the font of entry 1 plus extra. An empty string counts as 0.
    const int maskWidth = mask.empty() ? 0 : CalcCellWidth(getVoFont(textElemTable[9].fontIndex), mask, true, true);
    const int captionWidth = caption.empty() ? 0 : CalcCellWidth(getVoFont(textElemTable[1].fontIndex), caption, true, true);
    return std::max(maskWidth, captionWidth + extra);
}

// ---------------------------------------------------------------- window and accessibility

void VO_column_grid::WndProc(TMessage& Message) {
    // With accessibility on, the grid answers every object request itself: its cells for the
    // client, nothing for any other object.
    if (EnableAccessibility && Message.Msg == WM_GETOBJECT) {
        if (!accessible_.answer(Message)) Message.Result = 0;
        return;
    }
    VO_editors_grid::WndProc(Message);
}

void VO_column_grid::CreateWnd() {
    VO_editors_grid::CreateWnd();
    // accessible_ receives the new handle here and is told before the base grid destroys the
    // window.
    accessible_.window_created(GetHandle());
}

void VO_column_grid::DestroyWnd() {
    accessible_.window_destroyed();
    VO_editors_grid::DestroyWnd();
}
