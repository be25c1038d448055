/*
 * Builds the search tool window in code and runs its searches against the host viewer. The
 * constructor lays out a top panel (text, field chooser, image buttons, counter) and a collapsible
 * options panel. The first show swaps in localized texts, fills the chooser, closes the options
 * and loads the history. Any edit of the text or the options drops the hits and disables the
 * stepping buttons. A search records the text in the history, fills hits and shows hit 0. The
 * arrows then move current and show again. Destruction writes the history only if the window was
 * ever shown.
 */
#include "plugin/gui/frm_find.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "components/cmpt/controls/vo_combo.h"
#include "plugin/gui/cursor_wait.h"
#include "plugin/gui/find_images.h"
#include "plugin/gui/window_kind.h"
#include "plugin/host_api.h"
#include "plugin/query/find_history_file.h"

namespace {

// A search text needs this many UTF-16 units before the search button is enabled.
constexpr size_t kMinTextLength = 3;

// The chooser items, in the order of FindWhere.
constexpr const char* kWhereKeys[] = {"find_anywhere", "find_name", "find_description", "find_group",
                                      "find_property", "find_value"};

// Decimal text for the hit counter, e.g. 12 gives "12".
UnicodeString number(long long n) { return Utf8ToUtf16(std::to_string(n)); }

// Names, parents and positions a control. A negative width or height keeps the control's current
// size in that direction.
template <class T>
T* place(T* control, TWinControl* parent, const char16_t* name, int left, int top, int width = -1, int height = -1) {
    control->SetName(name);
    control->Parent = parent;
    control->SetBounds(left, top, width < 0 ? control->GetWidth() : width, height < 0 ? control->GetHeight() : height);
    return control;
}

// A top-aligned panel that paints its own Color, because ParentBackground is off, so
// apply_gui_colors can recolour it later.
TPanel* panel(TForm* form, const char16_t* name, int height, TColor color) {
    auto* p = new TPanel(form);
    p->SetName(name);
    p->Parent = form;
    p->Align = alTop;
    p->Height = height;
    p->BevelOuter = bvNone;
    p->ShowCaption = false;
    p->Color = color;
    p->ParentBackground = false;
    return p;
}

TLabel* label(TForm* form, TWinControl* parent, const char16_t* name, int left, int top, const char16_t* caption) {
    auto* l = place(new TLabel(form), parent, name, left, top);
    l->Caption = caption;
    return l;
}

TCheckBox* check_box(TForm* form, TWinControl* parent, const char16_t* name, int left, int top, int width,
                     const char16_t* caption) {
    auto* c = place(new TCheckBox(form), parent, name, left, top, width, 17);
    c->Caption = caption;
    return c;
}

} // namespace

// handle is copied from the plugin once, here, and every host_api call of the window uses that
// copy.
Tfrm_find::Tfrm_find(Plugin* owner_plugin) : TForm(nullptr, 0), plugin(owner_plugin), handle(owner_plugin->handle) {
    set_owner_window(*this, *plugin);
    build_layout();
}

// The captions set here are replaced in first_show by texts keyed by each control's name; only the
// empty counter label and the options button keep theirs.
void Tfrm_find::build_layout() {
    SetName(u"frm_find");
    Caption = u"Szukaj";
    BorderStyle = bsToolWindow;
    SetClientSize(354, 181);
    Font->Name = u"Tahoma";
    Font->Height = -11;
    OnShow = [this](TObject* sender) { FormShow(sender); };
    // The image list must exist before image_button runs, because each button stores
    // ImageList1.get().
    ImageList1 = make_find_images();
    const auto changed = [this](TObject*) { options_changed(); };
    // Each image button starts disabled. options_changed and update_buttons enable them later from
    // the text length and the hits.
    const auto image_button = [this](const char16_t* name, int left, int image, int disabled, TNotifyEvent click) {
        auto* b = place(new TButton(this), pnl_top, name, left, 5, 32, 28);
        b->Caption = u"";
        b->Enabled = false;
        b->Images = ImageList1.get();
        b->ImageIndex = image;
        b->DisabledImageIndex = disabled;
        b->ImageAlignment = iaCenter;
        b->ShowHint = true;
        b->OnClick = std::move(click);
        return b;
    };

    // pnl_top must be assigned before image_button is called, since the lambda reads it at call
    // time to parent each button.
    pnl_top = panel(this, u"pnl_top", 80, clGradientInactiveCaption);
    lbl_text = label(this, pnl_top, u"lbl_text", 8, 9, u"Tekst:");
    cmb_text = place(new TComboBox(this), pnl_top, u"cmb_text", 64, 6, 129, 21);
    cmb_text->DropDownCount = 10;
    // With Sorted set, the drop-down shows the history alphabetically rather than in its
    // newest-first order.
    cmb_text->Sorted = true;
    cmb_text->ShowHint = true;
    // Every change of the text runs options_changed, so stale hits never outlive an edit.
    cmb_text->OnChange = changed;
    cmb_text->OnKeyPress = [this](TObject* sender, char16_t& key) { cmb_textKeyPress(sender, key); };
    lbl_find_in = label(this, pnl_top, u"lbl_find_in", 8, 36, u"Szukaj w:");
    cmb_name = place(new VO_combo(this), pnl_top, u"cmb_name", 64, 33, 129, 21);
    cmb_name->Style = csDropDownList;
    cmb_name->OnChange = changed;
    btn_find = image_button(u"btn_find", 205, FIND_IMG_FIND, FIND_IMG_FIND_DISABLED,
                            [this](TObject* s) { btn_findClick(s); });
    btn_left = image_button(u"btn_left", 246, FIND_IMG_LEFT, FIND_IMG_LEFT_DISABLED,
                            [this](TObject* s) { btn_leftClick(s); });
    btn_right = image_button(u"btn_right", 277, FIND_IMG_RIGHT, FIND_IMG_RIGHT_DISABLED,
                             [this](TObject* s) { btn_rightClick(s); });
    btn_select_objects = image_button(u"btn_select_objects", 318, FIND_IMG_SELECT_ALL, FIND_IMG_SELECT_ALL_DISABLED,
                                      [this](TObject* s) { btn_select_objectsClick(s); });
    cbx_center = check_box(this, pnl_top, u"cbx_center", 206, 37, 100, u"Centruj widok");
    lbl_found = label(this, pnl_top, u"lbl_found", 64, 60, u"");
    btn_options = place(new TButton(this), pnl_top, u"btn_options", 329, 56, 20, 20);
    btn_options->Caption = u"";
    btn_options->Images = ImageList1.get();
    btn_options->ImageIndex = FIND_IMG_OPTIONS_OPEN;
    btn_options->ImageAlignment = iaCenter;
    btn_options->Hint = u"Opcje wyszukiwania";
    btn_options->ShowHint = true;
    btn_options->OnClick = [this](TObject* s) { btn_optionsClick(s); };

    pnl_bottom = panel(this, u"pnl_bottom", 101, clGradientActiveCaption);
    // Setting Top to pnl_top's height keeps this panel below pnl_top among the top-aligned panels.
    pnl_bottom->Top = pnl_top->Height;
    lbl_options = label(this, pnl_bottom, u"lbl_options", 8, 7, u"Opcje:");
    cbx_active = check_box(this, pnl_bottom, u"cbx_active", 64, 26, 97, u"Tylko aktywne");
    cbx_visible = check_box(this, pnl_bottom, u"cbx_visible", 64, 49, 97, u"Tylko widoczne");
    cbx_selected = check_box(this, pnl_bottom, u"cbx_selected", 64, 72, 143, u"Szukaj w zaznaczonych");
    cbx_exact_match = check_box(this, pnl_bottom, u"cbx_exact_match", 212, 26, 143, u"Dokładne dopasowanie");
    cbx_case_sensitive = check_box(this, pnl_bottom, u"cbx_case_sensitive", 212, 49, 169, u"Uwzględniaj wielkość liter");
    // Each option toggle also drops the hits, like a change of text.
    for (TCheckBox* box : {cbx_active, cbx_visible, cbx_selected, cbx_exact_match, cbx_case_sensitive})
        box->OnClick = changed;
}

Tfrm_find::~Tfrm_find() {
    try {
        // Only a window that went through first_show, and so read the history, writes it back. A
        // window never shown saves nothing.
        if (!first_show_pending) write_history();
    } catch (...) {
        // Out of memory while writing: the file in place stays as it was.
    }
    // The buttons go with the form's components, after the image list.
    for (TButton* b : {btn_find, btn_left, btn_right, btn_select_objects, btn_options}) b->Images = nullptr;
}

void Tfrm_find::CreateParams(TCreateParams& Params) {
    TForm::CreateParams(Params);
    // Clearing WS_CHILD after the base class fills Params makes the form a top-level window.
    Params.Style &= ~WS_CHILD;
}

// --- showing ---

void Tfrm_find::FormShow(TObject* /*Sender*/) {
    // first_show runs first, so the chooser is filled and the history read before model_changed
    // resets the hits and buttons.
    if (first_show_pending) first_show();
    apply_gui_colors();
    model_changed();
}

void Tfrm_find::first_show() {
    ardv_rect view{0, 0, 0, 0};
    host_api::get_view_rect(handle, &view);
    // The window is placed 20 pixels right of and below the view's corner; a view at (100, 50)
    // puts it at (120, 70). Its size is kept.
    SetBounds(view.left + 20, view.top + 20, GetWidth(), GetHeight());

    // Every caption by the control's own name as key, every hint by its name + ".hint".
    const auto text = [this](const UnicodeString& key) { return plugin->text(Utf16ToUtf8(key).c_str()); };
    Caption = text(GetName());
    // The counter prefix comes from lbl_found's key, so the counter reads e.g. "<prefix> 3 / 12".
    found_prefix = text(lbl_found->GetName());
    for (TControl* c : std::initializer_list<TControl*>{lbl_text, lbl_find_in, cbx_center, lbl_options, cbx_active,
                                                        cbx_visible, cbx_case_sensitive, cbx_selected, cbx_exact_match})
        c->Caption = text(c->GetName());
    for (TButton* b : {btn_find, btn_left, btn_right, btn_select_objects, btn_options}) b->Hint = text(b->GetName() + u".hint");

    // Items follow kWhereKeys, so the chooser's ItemIndex is the FindWhere value that request
    // passes on.
    cmb_name->Items->Clear();
    for (const char* key : kWhereKeys) cmb_name->Items->Add(plugin->text(key));
    cmb_name->ItemIndex = 0;

    first_show_pending = false;
    // pnl_bottom starts visible, so one toggle hides it and shrinks the client height to pnl_top's
    // 80.
    btn_optionsClick(btn_options);  // the window opens with the options closed
    read_history();
}

// The history is read into the vector first and then copied into the drop-down in the same order.
void Tfrm_find::read_history() {
    // A missing or damaged file leaves what could be read (nothing, or the entries before the damage).
    read_find_history(plugin->user_data_folder + FIND_HISTORY_FILE, history);
    for (const UnicodeString& entry : history) cmb_text->Items->Add(entry);
}

void Tfrm_find::write_history() {
    // unsaved_searches travels with the history so the save can tell the new texts apart. A
    // success zeroes it; a failure keeps the count for another try.
    if (save_find_history(plugin->user_data_folder, history, unsaved_searches)) {
        unsaved_searches = 0;
        return;
    }
    // The file in place stays as it was.
    std::fprintf(stderr, "lorvane: the search history could not be written to %s%s\n",
                 Utf16ToUtf8(plugin->user_data_folder).c_str(), Utf16ToUtf8(FIND_HISTORY_FILE).c_str());
}

void Tfrm_find::apply_gui_colors() {
    const TColor color = static_cast<TColor>(host_api::get_gui_color(handle, 1));
    pnl_top->Color = color;
    pnl_bottom->Color = color;
    // Both combos get the same item height, 24 in touch mode and 16 otherwise.
    const int item_height = host_api::is_touch_mode(handle) ? 24 : 16;
    cmb_text->ItemHeight = item_height;
    cmb_name->ItemHeight = item_height;
}

void Tfrm_find::model_changed() {
    if (!GetVisible()) return;  // a hidden window drops its hits at its next show
    // Property names are collected before prepare_search reads the query scope.
    plugin->collect_property_names();
    // prepare_search gets the object count and the hits vector before options_changed empties the
    // hits, so a newly loaded model never keeps old hits.
    prepare_search(plugin->query_scope(), plugin->objects.size(), hits);
    options_changed();
}

void Tfrm_find::options_changed() {
    hits.clear();
    current = 0;
    // Length is counted in UTF-16 units: "ab" keeps the search button disabled, "abc" enables it.
    btn_find->Enabled = cmb_text->GetText().size() >= kMinTextLength;
    lbl_found->Caption = u"";
    btn_left->Enabled = false;
    btn_right->Enabled = false;
    btn_select_objects->Enabled = false;
}

// --- searching ---

void Tfrm_find::history_step() {
    const UnicodeString text = cmb_text->GetText();
    // The counter rises only when find_history_step reports a change. It is told whether the
    // drop-down already lists the text.
    if (find_history_step(history, text, cmb_text->Items->IndexOf(text) >= 0)) ++unsaved_searches;
    // The drop-down is rebuilt from the history after each step, so the two never differ.
    cmb_text->Items->Clear();
    for (const UnicodeString& entry : history) cmb_text->Items->Add(entry);
}

FindRequest Tfrm_find::request() const {
    FindRequest r;
    r.text = cmb_text->GetText();
    // The chooser index goes straight into where, relying on the kWhereKeys order.
    r.where = cmb_name->GetItemIndex();
    r.case_sensitive = cbx_case_sensitive->GetChecked();
    r.exact_match = cbx_exact_match->GetChecked();
    r.only_active = cbx_active->GetChecked();
    r.only_visible = cbx_visible->GetChecked();
    r.only_selected = cbx_selected->GetChecked();
    return r;
}

void Tfrm_find::btn_findClick(TObject* /*Sender*/) {
    history_step();
    // The history step happens before the wait cursor. The cursor then covers only the search and
    // the display of the first hit.
    CursorWait wait;
    run_search(plugin->query_scope(), request(), hits);
    // A new search always starts at the first hit, even if the previous search had reached a later
    // one.
    current = 0;
    show_result();
    update_buttons();
}

void Tfrm_find::cmb_textKeyPress(TObject* /*Sender*/, char16_t& Key) {
    // Only Enter (13) is handled; other keys pass through untouched.
    if (Key != 13) return;
    if (btn_find->GetEnabled()) btn_findClick(cmb_text);
    // Enter is swallowed even when the search button is disabled, so the combo never processes it.
    Key = 0;
}

// --- showing hits ---

void Tfrm_find::show_result() {
    // Everything is deselected first, so only the current hit ends up selected. With no hits, the
    // selection is simply cleared.
    host_api::select(handle, plugin->all_objects_id, false);
    if (static_cast<size_t>(current) < hits.size()) {
        const FindResult& h = hits[static_cast<size_t>(current)];
        host_api::select(handle, h.id, true);
        host_api::unselect_openings(handle, h.id);
        if (cbx_center->GetChecked()) host_api::zoom_to(handle, plugin->selection_id);
        switch (h.field) {
        case FOUND_SET_NAME: host_api::select_property(handle, h.set_index, -1, false); break;
        case FOUND_PROPERTY_NAME: host_api::select_property(handle, h.set_index, h.property_index, false); break;
        case FOUND_VALUE: host_api::select_property(handle, h.set_index, h.property_index, true); break;
        default: break;
        }
        host_api::show_ifc_structure_grid(handle, true);
        UnicodeString text = found_prefix + u" " + number(current + 1) + u" / " + number(static_cast<long long>(hits.size()));
        // The chooser's item 0 is "anywhere", so a found field maps to the item one past its
        // value. A result past the item count adds no field name.
        const int field_item = h.field + 1;
        if (cmb_name->GetItemIndex() == FIND_ANYWHERE && field_item < cmb_name->Items->Count())
            text += u" - " + cmb_name->Items->Strings(field_item);
        lbl_found->Caption = text;
    }
    // With no hits the counter reads the prefix and 0 instead of "n / m".
    if (hits.empty()) lbl_found->Caption = found_prefix + u" 0";
    plugin->windows().show_selection();
    host_api::invalidate(handle);
}

void Tfrm_find::update_buttons() {
    btn_left->Enabled = current > 0;
    // With 3 hits, current 0 enables only the right arrow; current 2 enables only the left arrow.
    btn_right->Enabled = static_cast<size_t>(current) + 1 < hits.size();
    btn_select_objects->Enabled = !hits.empty();
}

// The check repeats the button's own condition. update_buttons runs either way, so the arrows
// match current afterwards.
void Tfrm_find::btn_leftClick(TObject* /*Sender*/) {
    if (current > 0) {
        --current;
        show_result();
    }
    update_buttons();
}

void Tfrm_find::btn_rightClick(TObject* /*Sender*/) {
    if (static_cast<size_t>(current) + 1 < hits.size()) {
        ++current;
        show_result();
    }
    update_buttons();
}

void Tfrm_find::btn_select_objectsClick(TObject* /*Sender*/) {
    host_api::select(handle, plugin->all_objects_id, false);
    std::vector<object_id> ids;
    ids.reserve(hits.size());
    for (const FindResult& h : hits) ids.push_back(h.id);
    // All hit ids go to the host in one call. With no hits the selection stays empty after the
    // deselect above.
    if (!ids.empty()) host_api::select_many(handle, ids.data(), static_cast<int32_t>(ids.size()), 2);
    if (cbx_center->GetChecked()) host_api::zoom_to(handle, plugin->selection_id);
    host_api::invalidate(handle);
}

void Tfrm_find::btn_optionsClick(TObject* /*Sender*/) {
    const bool open = !pnl_bottom->GetVisible();
    pnl_bottom->Visible = open;
    btn_options->ImageIndex = open ? FIND_IMG_OPTIONS_OPEN : FIND_IMG_OPTIONS_CLOSED;
    btn_options->Invalidate();
    // The client height becomes 181 (80 + 101) open and 80 closed. This matches the 181 given in
    // build_layout.
    SetClientHeight(open ? pnl_top->Height + pnl_bottom->Height : pnl_top->Height);
}
