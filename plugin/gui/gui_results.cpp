#include "plugin/gui/gui_results.h"

#include <cstdio>
#include <string>

#include "components/cmpt/controls/cmpt_lines.h"
#include "components/cmpt/controls/vo_colors.h"
#include "components/cmpt/controls/vo_format.h"
#include "platform/graphics/font.h"
#include "platform/win/window_api.h"
#include "plugin/gui/result_nodes.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "plugin/query/material_iterator.h"
#include "plugin/query/property_iterator.h"
#include "plugin/query/query_memory.h"
#include "plugin/query/value_text.h"

namespace {

constexpr TColor kInactiveColor = static_cast<TColor>(0x808080);
constexpr unsigned kRealTextSlotBits = 12;

// Column ids (the grid keeps them at these positions).
enum { COL_NONE = 0, COL_VALUE = 1, COL_VALUE2 = 2, COL_TAG = 3 };

const GRID_COLUMN kColumns[4] = {
    {"COL_NONE", nullptr, nullptr, 1, false},
    {"COL_VALUE", nullptr, u"888888888888888888888888", 0, false},
    {"COL_VALUE2", nullptr, u"8", 0, false},
    {"COL_TAG", nullptr, nullptr, 33, false},
};

INIT_GRID grid_setup() {
    INIT_GRID rec;
    rec.ColCount = 4;
    rec.RowCount = 1;
    rec.AlignColId = COL_VALUE2;
    rec.FixedCols = 1;
    rec.FixedRows = 0;
    std::snprintf(rec.Id, sizeof rec.Id, "%s", "vo_grid");
    rec.TreeColId = COL_VALUE;
    rec.ExtraWidth = false;
    return rec;
}

bool in_value_columns(const GridCellData& cell) { return cell.colId == COL_VALUE || cell.colId == COL_VALUE2; }

void value_row(Smp_Node* parent, const row_heading& heading, std::u16string_view value, bool property_row = false) {
    parent->add_child(new PropertyNode(heading, value, property_row));
}

}  // namespace

Tfrm_results::Tfrm_results(TComponent* owner, Plugin* p) : TForm(owner, 0), plugin(p), handle(p->handle) {
    SetName(u"frm_results");
    SetClientSize(408, 285);

    popup_menu = new TPopupMenu(this);
    popup_menu->SetName(u"popup_menu");

    grid = new VO_tree_grid(this);
    grid->SetName(u"grid");
    grid->Parent = this;
    grid->Align = alClient;
    grid->BorderStyle = bsNone;
    grid->DefaultDrawing = false;
    grid->GridLineWidth = 0;
    grid->PopupMenu = popup_menu;
    grid->getColors()->BorderHi = clBtnShadow;
    grid->UseChecks = false;
    grid->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { gridSelectCell(s, c, r, can); };
    grid->OnDblClick = [this](TObject* s) { gridDblClick(s); };
    grid->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { gridMouseDown(s, b, sh, x, y); };
    grid->OnBeforeMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        gridBeforeMouseDown(s, b, sh, x, y);
    };
    grid->OnCellData = [this](TObject* s, GridCellData& cell) { gridCellData(s, cell); };
    grid->OnCellTextRect = [this](TObject* s, TRect& r, GridCellData& cell) { gridCellTextRect(s, r, cell); };
    grid->OnCellFinish = [this](TObject* s, TCanvas* c, TRect r, GridCellData& cell) { gridCellFinish(s, c, r, cell); };

    const INIT_GRID rec = grid_setup();
    grid->init_grid(&rec, kColumns, nullptr, false);
    grid->setColHidden(COL_NONE, true);
    grid->setShowButtonAndMenu(false);
    grid->Options = grid->Options << goRowSelect;
    grid->setUseChecks(false);
    grid->Columns->Items(COL_VALUE)->Align = true;
    grid->Columns->Items(COL_VALUE2)->Align = true;
    // The sub-text font (set names under property labels): plain, size 7.
    TFont* sub = grid->getGrayedFont();
    sub->Style = TFontStyles();
    sub->Size = 7;
    build_menu();
}

Tfrm_results::~Tfrm_results() {
    grid->OnSelectCell = nullptr;
    clear();
}

void Tfrm_results::embed(TWinControl* panel) {
    BorderStyle = bsNone;
    Align = alClient;
    Parent = panel;
    Visible = true;
}

void Tfrm_results::begin_update() {
    grid->OnSelectCell = nullptr;
    // The rows that clear frees leave their storage to the new ones.
    hold_row_blocks();
}

void Tfrm_results::end_update() {
    let_go_row_blocks();
    texts.trim();
    group_ids.trim();
    // Every group and object row may be shown at once (all groups expanded).
    grid->reserve_rows(static_cast<std::size_t>(grid->GetFixedRows()) + tree_rows);
    grid->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { gridSelectCell(s, c, r, can); };
    grid->ForceRedraw(true);
}

void Tfrm_results::clear() {
    Smp_Node* root = grid->getRoot();
    // The grid lets go of the rows before they go.
    grid->setRoot(nullptr);
    while (root) {
        Smp_Node* next = root->next;
        Smp_Node::delete_tree(root);
        root = next;
    }
    last_group = nullptr;
    tree_rows = 0;
    type_names.clear();
    entity_values.clear();
    headings.clear();
    texts.clear();
    group_ids.clear();
}

void Tfrm_results::prepare(std::size_t objects, std::size_t groups) {
    prepare_rows(objects, groups);
    group_ids.prepare(objects);
    grid->reserve_rows(static_cast<std::size_t>(grid->GetFixedRows()) + groups + objects);
    // The rows show type names, captions with counts and values: their letters and digits.
    grid->prepare_text_drawing(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 ()-_.,:/");
}

const UnicodeString& Tfrm_results::type_name(const char* entity) {
    auto it = type_names.find(entity);
    if (it == type_names.end()) {
        const char16_t* name = host_api::get_entity_type_name(handle, entity);
        it = type_names.emplace(entity, name ? UnicodeString(name) : UnicodeString()).first;
    }
    return it->second;
}

std::u16string_view Tfrm_results::entity_value(const char* entity) {
    if (!entity) return {};
    auto it = entity_values.find(entity);
    if (it == entity_values.end()) it = entity_values.emplace(entity, texts.keep(entity_text(entity))).first;
    return it->second;
}

template <class Rows>
void Tfrm_results::append_group(std::u16string_view text, std::span<const object_id> ids, Rows&& rows) {
    auto* group = new GroupObjNode;
    const char* count = format_int(static_cast<int>(ids.size()));
    caption.assign(text).append(u" (");
    for (const char* c = count; *c; ++c) caption.push_back(static_cast<char16_t>(*c));
    caption.push_back(u')');
    group->caption = texts.keep(caption);
    group->ids = group_ids.keep(ids);
    tree_rows += 1 + ids.size();
    // Appended after the last group while it is empty (a fill of many groups stays linear, and
    // linking a filled group would walk all its rows again).
    if (last_group) last_group->add_next(group);
    else grid->setRoot(group);
    last_group = group;
    // The records of all the group's objects in one call, into the buffer the queries share.
    ObjectInfoBuffer& infos = object_info_buffer(plugin->query_memory(), ids.size());
    if (!ids.empty())
        host_api::get_object_info(handle, ids.data(), infos.data(), static_cast<int32_t>(ids.size()));
    // Neighbouring objects mostly share their entity: its name is looked up when it changes.
    const char* entity = nullptr;
    std::u16string_view entity_caption;
    for (size_t i = 0; i < ids.size(); ++i) {
        auto* row = new ObjNode;
        if (infos[i].entity != entity) {
            entity = infos[i].entity;
            entity_caption = entity ? std::u16string_view(type_name(entity)) : std::u16string_view();
        }
        row->caption = entity_caption;
        row->id = ids[i];
        rows(row, infos[i]);
        group->add_child(row);
    }
}

void Tfrm_results::add_group(std::u16string_view text, std::span<const object_id> ids) {
    append_group(text, ids, [](ObjNode*, const viewer::ObjectInfo&) {});
}

void Tfrm_results::add_filter_group(const UnicodeString& text, const std::vector<object_id>& ids,
                                    const std::vector<PropertySelect>& columns, bool include_set_name) {
    const QueryScope scope = plugin->query_scope();
    // The values of a column are listed for every object, most of them again and again: the real
    // values' texts get a cache that holds a few thousand of them.
    PropertyIterator properties(scope, kRealTextSlotBits);
    MaterialIterator materials(scope);
    // Each column's heading, kept once: the label of all its field rows; a property column's
    // rows get one heading per set the property is found in.
    struct Column {
        const row_heading* field;
        std::unordered_map<std::u16string_view, const row_heading*> by_set;
    };
    std::vector<Column> column_headings;
    column_headings.reserve(columns.size());
    for (const PropertySelect& column : columns)
        column_headings.push_back({&heading(texts.keep(column.property), {}), {}});
    UnicodeString value;  // a value made here, before it is kept
    append_group(text, ids, [&](ObjNode* row, const viewer::ObjectInfo& info) {
        for (size_t c = 0; c < columns.size(); ++c) {
            const row_heading& field = *column_headings[c].field;
            switch (columns[c].kind) {
            case FIELD_NAME: value_row(row, field, texts.keep(info.name)); break;
            case FIELD_DESCRIPTION: value_row(row, field, texts.keep(info.description)); break;
            case FIELD_ENTITY: value_row(row, field, entity_value(info.entity)); break;
            case FIELD_USER_TAG:
                integer_text(host_api::get_user_data(handle, row->id), value);
                value_row(row, field, texts.keep(value));
                break;
            case FIELD_MATERIAL: {
                materials.set_object(row->id);
                if (materials.is_empty()) break;
                value.clear();
                bool first = true;
                for (; !materials.is_end(); materials.next()) {
                    const char16_t* name = materials.name();
                    if (!name) continue;
                    if (!first) value += u"\r\n";
                    value += name;
                    first = false;
                }
                value_row(row, field, texts.keep(value));
                break;
            }
            default:
                for (properties.set_object(row->id, false); !properties.is_end(); properties.next()) {
                    const std::u16string_view label = field.label;
                    if (!properties.name_equals(label, include_set_name)) continue;
                    properties.load_value();
                    // A match means the column's text is the property's name, or with the set
                    // name its full name: the label and set name are its parts.
                    auto& by_set = column_headings[c].by_set;
                    auto it = by_set.find(std::u16string_view(properties.set_name));
                    if (it == by_set.end()) {
                        const std::u16string_view set = include_set_name ? label.substr(0, properties.set_name.size())
                                                                         : texts.keep(properties.set_name);
                        it = by_set.emplace(set, &heading(label.substr(label.size() - properties.property_name.size()),
                                                          set)).first;
                    }
                    value_row(row, *it->second, texts.keep(properties.value_text), true);
                }
                break;
            }
        }
    });
}

const row_heading& Tfrm_results::heading(std::u16string_view label, std::u16string_view set_name) {
    return headings.emplace_back(row_heading{label, set_name});
}

void Tfrm_results::checked_objects(std::vector<object_id>& out) {
    out.clear();
    for (Smp_Node* n = grid->getRoot(); n; n = n->get_next()) {
        auto* t = dynamic_cast<TreeNode*>(n);
        if (t && t->checked) t->add_objects(out);
    }
}

void Tfrm_results::select_in_host() {
    std::vector<object_id> ids;
    checked_objects(ids);
    if (ids.empty()) return;
    host_api::select(handle, plugin->all_objects_id, false);
    host_api::select_many(handle, ids.data(), static_cast<int32_t>(ids.size()), 2);
    plugin->windows().show_selection();
}

void Tfrm_results::set_first_col_width(int width) { grid->setColWidths(COL_VALUE, width); }

void Tfrm_results::uncheck_all() {
    for (Smp_Node* n = grid->getRoot(); n; n = n->get_next())
        if (auto* t = dynamic_cast<TreeNode*>(n)) t->checked = false;
}

// ---------------------------------------------------------------- marking rows

void Tfrm_results::gridBeforeMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
    select_allowed = Button != mbRight;
}

void Tfrm_results::gridSelectCell(TObject*, int, int ARow, bool& CanSelect) {
    if (!select_allowed) {
        CanSelect = false;
        return;
    }
    if (!(GetKeyState(VK_CONTROL) & 0x8000)) uncheck_all();
    if (auto* t = dynamic_cast<TreeNode*>(grid->getNode(ARow))) t->checked = true;
    grid->Invalidate();
    select_in_host();
    host_api::invalidate(handle);
}

void Tfrm_results::gridMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    if (auto* t = dynamic_cast<TreeNode*>(grid->get_current_node())) t->checked = true;
    grid->InvalidateRow(grid->getRow());
    select_in_host();
    host_api::invalidate(handle);
}

void Tfrm_results::gridDblClick(TObject*) {
    host_api::zoom_to(handle, plugin->selection_id);
    host_api::invalidate(handle);
}

// ---------------------------------------------------------------- drawing

void Tfrm_results::gridCellData(TObject*, GridCellData& cell) {
    cell.setTextFlags(DT_NOPREFIX);
    cell.cellType = 0;
    cell.clearTextFlags(DT_CENTER | DT_VCENTER);
    auto* tree = dynamic_cast<TreeNode*>(cell.node);
    auto* value = tree ? nullptr : dynamic_cast<PropertyNode*>(cell.node);
    if (tree && in_value_columns(cell)) {
        // The caption spans both value columns.
        cell.text = tree->caption;
        const TRect box = grid->BoxRect(COL_VALUE, cell.row, COL_VALUE2, cell.row);
        cell.rect.Left = box.Left;
        cell.rect.Right = box.Right;
        // The tree lines and sign belong to the tree column; the second column goes on with the
        // caption where the first one cut it off (gridCellTextRect).
        if (cell.colId == COL_VALUE) cell.setStateFlags(gcsTreeColumn);
        cell.setSpanning(true);
    } else if (value && in_value_columns(cell)) {
        if (cell.colId == COL_VALUE) {
            cell.text = value->label();
            cell.subText = value->set_name();
            if (!value->property_row) cell.setStateFlags(gcsBold);
        } else {
            cell.text = value->value();
        }
    } else {
        cell.text.clear();
    }
    // The grid's own selection is never drawn: marked rows are.
    cell.clearStateFlags(gcsSelected | gcsFocused);
    if (auto* object = dynamic_cast<ObjNode*>(tree); object && !host_api::is_active(handle, object->id))
        cell.fontColor = kInactiveColor;
    if (tree && tree->checked) cell.setStateFlags(gcsFocused);
}

void Tfrm_results::gridCellTextRect(TObject*, TRect& rect, GridCellData& cell) {
    if (dynamic_cast<PropertyNode*>(cell.node) && in_value_columns(cell)) rect.Left += 4;
    // Each cell is copied to the screen from the start of its picture: the second column's picture
    // starts with the part of the caption that the first column does not show.
    if (dynamic_cast<TreeNode*>(cell.node) && cell.colId == COL_VALUE2)
        rect.Left += grid->GetNodeOffset(cell.node, true) - (grid->CellRect(cell.col, cell.row).Left - cell.rect.Left);
}

void Tfrm_results::gridCellFinish(TObject*, TCanvas* canvas, TRect rect, GridCellData& cell) {
    if (!dynamic_cast<PropertyNode*>(cell.node) || !in_value_columns(cell)) return;
    const TColor color = grid->getColors()->LineColor;
    const bool first = cell.colId == COL_VALUE;
    const int x0 = rect.Left + (first ? grid->GetNodeOffset(cell.node, true) : 0);
    if (!cell.node->prev) drawHLineOnCanvas(canvas, x0, rect.Top, rect.Right, color);
    drawVLineOnCanvas(canvas, rect.Right - 1, rect.Top, rect.Bottom, color);
    drawHLineOnCanvas(canvas, x0, rect.Bottom - 1, rect.Right, color);
    if (first) drawVLineOnCanvas(canvas, x0, rect.Top, rect.Bottom, color);
}
