#include "plugin/gui/gui_group.h"

#include "components/cmpt/controls/cmpt_lines.h"
#include "platform/rtl/module_path.h"
#include "platform/vcl/size_constraints.h"
#include "plugin/gui/cursor_wait.h"
#include "plugin/gui/gui_results.h"
#include "plugin/gui/window_kind.h"
#include "plugin/host_api.h"
#include "plugin/plugin.h"
#include "plugin/query/grouping_engine.h"

namespace {

// The five fields lead the chooser's items; the properties follow below a line.
constexpr int kFieldCount = 5;

// A check box of the window's height of 17 pixels.
TCheckBox* check_box(TForm* form, const char16_t* name, const char16_t* caption, int left, int top, int width,
                     TAnchors anchors) {
    auto* box = new TCheckBox(form);
    box->SetName(name);
    box->Parent = form;
    box->SetBounds(left, top, width, 17);
    box->Caption = caption;
    box->Anchors = anchors;
    return box;
}

UnicodeString host_text(ardv_handle handle, const char* key) {
    const char16_t* t = host_api::get_text(handle, key);
    return t ? UnicodeString(t) : UnicodeString();
}

}  // namespace

Tfrm_group::Tfrm_group(Plugin* p) : TForm(nullptr, 0), plugin(p) {
    SetName(u"frm_group");
    Caption = u"Group";
    BorderStyle = bsSizeToolWin;
    SetClientSize(273, 380);
    Constraints->MinWidth = 270;
    Constraints->MinHeight = 200;
    OnShow = [this](TObject* s) { FormShow(s); };
    OnHide = [this](TObject* s) { FormHide(s); };

    // The window's one image: the structure button's (index 0).
    images.AddFromPngFile(PlatformResourcePath("structure.png"));

    cmb_property = new property_combo(this);
    cmb_property->SetName(u"cmb_property");
    cmb_property->Parent = this;
    cmb_property->SetBounds(9, 8, 256, 21);
    cmb_property->Style = csOwnerDrawFixed;
    cmb_property->DropDownCount = 30;
    cmb_property->OnChange = [this](TObject* s) { cmb_propertyChange(s); };
    cmb_property->OnDrawItem = [this](TWinControl* c, int i, TRect r, TOwnerDrawState st) {
        cmb_propertyDrawItem(c, i, r, st);
    };
    cbx_group_name = check_box(this, u"cbx_group_name", u"Include property group name", 8, 35, 257,
                               TAnchors{akLeft, akTop});
    cbx_group_name->OnClick = [this](TObject* s) { cbx_group_nameClick(s); };

    pnl_results = new TPanel(this);
    pnl_results->SetName(u"pnl_results");
    pnl_results->Parent = this;
    pnl_results->SetBounds(8, 58, 257, 285);
    pnl_results->Anchors = TAnchors{akLeft, akTop, akRight, akBottom};
    pnl_results->BevelOuter = bvNone;
    pnl_results->Caption = u"";

    cbx_active = check_box(this, u"cbx_active", u"Only active", 9, 353, 97, TAnchors{akLeft, akBottom});
    cbx_active->OnClick = [this](TObject* s) { cmb_propertyChange(s); };
    cbx_visible = check_box(this, u"cbx_visible", u"Only visible", 111, 353, 97, TAnchors{akLeft, akBottom});
    cbx_visible->OnClick = [this](TObject* s) { cmb_propertyChange(s); };

    btn_structure = new TButton(this);
    btn_structure->SetName(u"btn_structure");
    btn_structure->Parent = this;
    btn_structure->SetBounds(239, 349, 26, 25);
    btn_structure->Anchors = TAnchors{akRight, akBottom};
    btn_structure->Images = &images;
    btn_structure->ImageIndex = 0;
    btn_structure->Hint = u"Show IFC structure and properties";
    btn_structure->ShowHint = true;
    btn_structure->OnClick = [this](TObject* s) { btn_structureClick(s); };

    set_owner_window(*this, *plugin);
    handle = plugin->handle;
    results = new Tfrm_results(this, plugin);
    results->embed(pnl_results);
}

Tfrm_group::~Tfrm_group() = default;

void Tfrm_group::CreateParams(TCreateParams& Params) {
    TForm::CreateParams(Params);
    Params.Style &= ~WS_CHILD;
}

void Tfrm_group::FormShow(TObject*) {
    if (first_show) {
        ardv_rect view{};
        host_api::get_view_rect(handle, &view);
        SetBounds(view.right - GetWidth() - 10, view.top + 10, GetWidth(), GetHeight());
        first_show = false;
        Caption = host_text(handle, "frm_group");
        cbx_group_name->Caption = host_text(handle, "cbx_group_name");
        cbx_active->Caption = host_text(handle, "cbx_active");
        cbx_visible->Caption = host_text(handle, "cbx_visible");
        btn_structure->Hint = host_text(handle, "btn_structure.hint");
    }
    apply_gui_colors();
    reset_group();
    // A grouping's memory, sized from the model, so that the first one costs what a repeat does:
    // its rows for a group per four objects (a grouping by name makes about that many).
    const std::size_t objects = plugin->objects.size();
    prepare_grouping(plugin->query_scope(), objects, last_run);
    results->prepare(objects, objects / 4);
}

void Tfrm_group::FormHide(TObject*) { results->hide_results(); }

void Tfrm_group::apply_gui_colors() {
    Color = static_cast<TColor>(host_api::get_gui_color(handle, 1));
    plugin->set_grid_colors(results->grid);
    // The library's combo shows its normal colours whenever it is not focused: the field's colour,
    // and, on the white field of a dark theme where the viewer's light text would not read, black
    // text (the light theme puts the default text colour back).
    const bool light = plugin->is_light_theme();
    const TColor field =
        light ? static_cast<TColor>(host_api::get_gui_color(handle, 6)) : static_cast<TColor>(0xFFFFFF);
    cmb_property->ColorNormBkgr = field;
    cmb_property->ColorNormFrgr = light ? clWindowText : static_cast<TColor>(0x000000);
    // A change that comes while the field has the focus keeps the focused colours, which follow
    // the theme by themselves: the normal ground under the focused text would not read.
    cmb_property->show_state_colors();
    // After the colours: a change of the font's colour measures the items again.
    const bool touch = host_api::is_touch_mode(handle);
    cmb_property->ItemHeight = touch ? 24 : 16;
    cmb_property->DropDownCount = touch ? 15 : 30;
    results->grid->UpdateView();
}

void Tfrm_group::reset_group() {
    if (GetVisible()) plugin->collect_property_names();
    cmb_property->ItemIndex = -1;
    const std::vector<UnicodeString>& names =
        cbx_group_name->Checked ? plugin->grouped_property_names : plugin->property_names;
    cmb_property->Items->BeginUpdate();
    cmb_property->Items->Clear();
    for (const UnicodeString& name : names) cmb_property->Items->Add(name);
    cmb_property->Items->EndUpdate();
    results->begin_update();
    results->clear();
    results->end_update();
}

void Tfrm_group::cbx_group_nameClick(TObject*) {
    CursorWait wait;
    reset_group();
}

void Tfrm_group::btn_structureClick(TObject*) { host_api::show_ifc_structure_grid(handle, true); }

void Tfrm_group::cmb_propertyChange(TObject*) {
    GroupRequest request;
    request.group_name = cbx_group_name->Checked;
    request.text = cmb_property->GetText();
    request.item_index = cmb_property->ItemIndex;
    request.only_active = cbx_active->Checked;
    request.only_visible = cbx_visible->Checked;
    CursorWait wait;
    // The rows of the last run go first, so that the run works in the memory they held.
    results->begin_update();
    results->clear();
    run_grouping(plugin->query_scope(), request, last_run);
    show_groups();
}

void Tfrm_group::show_groups() {
    for (const auto& [key, ids] : last_run.groups) results->add_group(key, ids);
    if (!last_run.without.empty()) results->add_group(plugin->texts.dont_have, last_run.without);
    results->end_update();
}

void Tfrm_group::cmb_propertyDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
    TCanvas* canvas = cmb_property->item_canvas();
    canvas->Font->Style = Index < kFieldCount ? canvas->Font->Style << fsBold : canvas->Font->Style >> fsBold;
    canvas->FillRect(Rect);
    TRect text = Rect;
    text.Left += 3;
    if (Index >= 0 && Index < cmb_property->Items->Count()) {
        const UnicodeString item = cmb_property->Items->Strings(Index);
        canvas->Brush->Style = bsClear;
        canvas->DrawText(item, text, DT_SINGLELINE | DT_VCENTER);
        canvas->Brush->Style = bsSolid;
    }
    if (Index == kFieldCount - 1 && !State.Contains(odComboBoxEdit))
        drawHLineOnCanvas(canvas, text.Left, Rect.Bottom - 1, Rect.Right, clBlack);
}
