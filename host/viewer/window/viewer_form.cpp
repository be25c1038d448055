/*
 * Builds the main window's controls and keeps them in step with the shared host state. Host
 * callbacks take three paths: invalidations repaint at once, single changes queue in pending_ and
 * are flushed by sync_views when a posted kSyncViews message arrives, and a model swap reloads
 * every view. Model files load on a worker through ModelLoadJob; the idle handler polls its
 * progress and installs the result on the window's thread. Theme, touch mode and language are
 * mirrored in the shown_ fields so sync can spot changes made outside the tool bar, and the ribbon
 * is rebuilt only when a key made from its buttons changes.
 */
#include "host/viewer/window/viewer_form.h"

#include <algorithm>
#include <filesystem>

#include "host/viewer/viewer_state.h"
#include "host/viewer/host_state.h"
#include "host/viewer/window/model_tree_view.h"
#include "host/viewer/window/object_text.h"
#include "host/viewer/window/object_list.h"
#include "host/viewer/window/progress_bar.h"
#include "host/viewer/window/status_text.h"
#include "host/viewer/window/structure_grid.h"
#include "host/viewer/window/theme_colors.h"
#include "host/viewer/window/view_pane.h"
#include "host/viewer/window/viewer_texts.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/dialogs/file_dialog.h"
#include "platform/vcl/dialogs/message_box.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/label.h"
#include "platform/vcl/stdctrls/panel.h"
#include "platform/vcl/stdctrls/speed_button.h"
#include "platform/vcl/stdctrls/splitter.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/window_system.h"

namespace viewer_app {

namespace {

// Posted to the window after a ribbon button ran: the plug-in may have changed the ribbon, which
// is rebuilt once the button's click is over.
constexpr UINT kRibbonClicked = WM_APP + 1;
// Posted when a change was noted: the views catch up once for a run of host calls.
constexpr UINT kSyncViews = WM_APP + 2;

// Sizes below which no pane goes: the window's least size keeps them all.
constexpr int kMinPane = 140, kMinView = 200, kMinListHeight = 120, kMinViewHeight = 140;

}  // namespace

TViewerForm::TViewerForm(TComponent* owner) : TForm(owner, 0) {
    SetName(u"frm_viewer");
    Caption = u"Ardenview";
    SetBounds(60, 40, 1180, 760);
    Position = poDesigned;
    // Two least side panes, the least view and 40 for splitters and frame: 2 * 140 + 200 + 40 =
    // 520; the least height below sums to 492, counting the taller touch-mode ribbon.
    Constraints->MinWidth = 2 * kMinPane + kMinView + 40;
    // Tool bar, ribbon (touch mode's), status line, splitter, list, view and the window's frame.
    Constraints->MinHeight = 32 + 112 + 24 + 4 + kMinListHeight + kMinViewHeight + 60;

    build_toolbar();

    ribbon_ = bar(this, u"pnl_ribbon", alTop, 92);
    status_ = bar(this, u"pnl_status", alBottom, 24);
    status_->ShowCaption = true;
    status_->Alignment = taLeftJustify;
    progress_ = new TProgressBar(this);
    progress_->SetName(u"bar_progress");
    progress_->Parent = status_;
    // Placed 230 from the right and 220 wide and anchored right, the bar keeps a 10-pixel gap to
    // the right edge as the window grows.
    progress_->SetBounds(status_->Width - 230, 6, 220, 12);
    progress_->Anchors = TAnchors{akTop, akRight};
    progress_->Visible = false;

    tree_ = new TModelTreeView(this);
    tree_->SetName(u"tree_model");
    tree_->Parent = this;
    tree_->Align = alLeft;
    tree_->Width = 280;
    // The origin is recorded so sync_views leaves the tree's scroll alone; the views are flushed
    // at once rather than on the posted message.
    tree_->on_choose = [this] {
        choice_from_ = ChoiceFrom::tree;
        host_state().set_selection(tree_->chosen());
        sync_views();
    };
    splitter(alLeft)->Left = 281;

    objects_panel_ = bar(this, u"pnl_objects", alBottom, 300);
    status_->Top = 100000;  // the status line stays below the list
    splitter(alBottom);

    filter_bar_ = bar(objects_panel_, u"pnl_filter", alTop, 30);
    auto* label = new TLabel(this);
    label->SetName(u"lbl_filter");
    label->Parent = filter_bar_;
    label->SetBounds(8, 8, 60, 16);
    filter_ = new TEdit(this);
    filter_->SetName(u"edt_filter");
    filter_->Parent = filter_bar_;
    filter_->SetBounds(70, 4, 260, 22);
    // Each edit re-filters the list at once.
    filter_->OnChange = [this](TObject*) { objects_->set_filter(filter_->GetText()); };

    objects_ = std::make_unique<ObjectList>(objects_panel_);
    objects_->on_choose = [this](const std::vector<object_id>& ids) {
        choice_from_ = ChoiceFrom::list;
        host_state().set_selection(ids);
        sync_views();
    };

    menu_ = new TPopupMenu(this);
    menu_->SetName(u"menu_objects");
    // Item order 0, 1, 2 is the state passed to set_visibility and the order apply_texts gives
    // captions to.
    for (int state : {0, 1, 2}) {
        auto* item = new TMenuItem(menu_);
        item->SetName(state == 0 ? u"menu_hide" : state == 1 ? u"menu_show" : u"menu_transparent");
        item->OnClick = [this, state](TObject*) { set_visibility(state); };
        menu_->Items->Add(item);
    }
    objects_->set_popup(menu_);

    build_structure_pane();

    view_ = new TViewPane(this);
    view_->SetName(u"pnl_view");
    view_->Parent = this;
    view_->Align = alClient;
    view_->on_resize = [this] { update_view_rect(); };

    host::Host& h = host_state();
    // Hooked only after every control exists, since reload and sync_views touch each pane; the
    // destructor unhooks them.
    h.on_invalidate = [this] { states_changed(); };
    h.on_change = [this](const host::HostChange& change) { note_change(change); };
    h.on_model_changed = [this] { reload(); };
    // A model read on a worker reaches the host when the message loop idles.
    previous_idle_ = Application->OnIdle;
    // The earlier handler runs first, then the load is polled on each idle.
    Application->OnIdle = [this](TObject* sender, bool& done) {
        if (previous_idle_) previous_idle_(sender, done);
        poll_load();
    };

    // Texts, theme without telling plug-ins, the structure pane as the host remembers it, then a
    // full reload so the first paint shows the current model.
    apply_texts();
    apply_theme(false);
    show_structure_pane(h.structure_grid_shown);
    reload();
}

TViewerForm::~TViewerForm() {
    host::Host& h = host_state();
    // Callbacks are cleared first so host changes during teardown do not reach a window being
    // destroyed.
    h.on_invalidate = nullptr;
    h.on_change = nullptr;
    h.on_model_changed = nullptr;
    Application->OnIdle = std::move(previous_idle_);
    job_.reset();  // waits for the worker; what it read is dropped
    // System colours go back to the non-dark setting.
    apply_system_colors(false);
}

TPanel* TViewerForm::bar(TWinControl* parent, const char16_t* name, TAlign align, int size) {
    auto* p = new TPanel(this);
    p->SetName(name);
    p->Parent = parent;
    p->Align = align;
    // Side bars take size as width, others as height, e.g. alTop with 32 gives a 32-high bar.
    if (align == alLeft || align == alRight) p->Width = size;
    else p->Height = size;
    p->BevelOuter = bvNone;
    p->ShowCaption = false;
    return p;
}

TSplitter* TViewerForm::splitter(TAlign align) {
    auto* s = new TSplitter(this);
    s->Parent = this;
    s->Align = align;
    if (align == alLeft || align == alRight) s->Width = 4;
    else s->Height = 4;
    // A splitter stops at kMinPane, so no pane it resizes gets narrower than 140.
    s->MinSize = kMinPane;
    return s;
}

void TViewerForm::build_toolbar() {
    toolbar_ = bar(this, u"pnl_toolbar", alTop, 32);
    int x = 6;
    // Each button sits at the running x and moves it on by its width plus 4; the extra x += 12
    // leaves gaps between button groups.
    auto button = [&](const char16_t* name, int width) {
        auto* b = new TSpeedButton(this);
        b->SetName(name);
        b->Parent = toolbar_;
        b->SetBounds(x, 3, width, 26);
        b->Flat = true;
        x += width + 4;
        return b;
    };
    open_ = button(u"btn_open", 90);
    open_->OnClick = [this](TObject*) { choose_model(); };
    reload_ = button(u"btn_reload", 130);
    reload_->OnClick = [this](TObject*) {
        if (!ModelPath.empty()) load_model(ModelPath);
    };
    x += 12;
    theme_ = button(u"btn_theme", 110);
    // Its own GroupIndex with AllowAllUp makes the button a toggle whose Down state is read as the
    // setting.
    theme_->GroupIndex = 1;
    theme_->SetAllowAllUp(true);
    theme_->OnClick = [this](TObject*) {
        host_state().dark_theme = theme_->Down;
        apply_theme(true);
    };
    touch_ = button(u"btn_touch", 110);
    touch_->GroupIndex = 2;
    touch_->SetAllowAllUp(true);
    touch_->OnClick = [this](TObject*) {
        host_state().touch_mode = touch_->Down;
        apply_theme(true);
    };
    language_ = button(u"btn_language", 150);
    language_->OnClick = [this](TObject*) {
        // Any language other than "pl" switches to "pl"; "pl" switches to "en".
        host_state().language = host_state().language == u"pl" ? u"en" : u"pl";
        apply_texts();
    };
    x += 12;
    structure_button_ = button(u"btn_structure", 100);
    structure_button_->GroupIndex = 3;
    structure_button_->SetAllowAllUp(true);
    structure_button_->OnClick = [this](TObject*) {
        host_state().structure_grid_shown = structure_button_->Down;
        show_structure_pane(structure_button_->Down);
    };
}

void TViewerForm::build_structure_pane() {
    structure_panel_ = bar(this, u"pnl_structure", alRight, 340);
    structure_panel_->Left = 100000;  // the pane stays at the right edge
    structure_split_ = splitter(alRight);
    // Put just left of the pane so the splitter lies between view and pane.
    structure_split_->Left = structure_panel_->Left - 5;
    structure_title_ = new TLabel(this);
    structure_title_->SetName(u"lbl_structure");
    structure_title_->Parent = structure_panel_;
    structure_title_->Align = alTop;
    structure_title_->Height = 24;
    structure_title_->SetLayout(tlCenter);
    structure_title_->Font->Style = TFontStyles(fsBold);
    structure_ = new TStructureGrid(this);
    structure_->SetName(u"grd_structure");
    structure_->Parent = structure_panel_;
    structure_->Align = alClient;
}

void TViewerForm::apply_texts() {
    const Texts& t = texts();
    shown_language_ = host_state().language;
    open_->Caption = t.open;
    reload_->Caption = t.reload;
    theme_->Caption = t.dark;
    touch_->Caption = t.touch;
    language_->Caption = t.language;
    structure_button_->Caption = t.structure;
    // Found by name because no member keeps the label.
    static_cast<TLabel*>(FindComponent(u"lbl_filter"))->Caption = t.filter;
    const char16_t* items[] = {t.hide, t.show, t.transparent};
    for (int i = 0; i < 3; ++i) menu_->Items->Items(i)->Caption = items[i];
    // Rewritten only while the status still says ready, so a message set by show_status is not
    // overwritten.
    if (status_ready_) status_->Caption = u"  " + UnicodeString(t.ready);
    tree_->apply_texts();
    // The structure title can show the nothing-selected text, which follows the language.
    refresh_structure();
    objects_->repaint();
    view_->Invalidate();
}

void TViewerForm::apply_theme(bool notify) {
    host::Host& h = host_state();
    shown_dark_ = h.dark_theme;
    shown_touch_ = h.touch_mode;
    apply_system_colors(h.dark_theme);
    Color = palette_color(0);
    Font->Color = palette_color(2);
    for (TPanel* p : {toolbar_, ribbon_, status_, objects_panel_, filter_bar_, structure_panel_}) {
        p->Color = palette_color(1);
        p->Font->Color = palette_color(2);
    }
    // Set after the loop so the tool bar differs from the other panels.
    toolbar_->Color = palette_color(0);
    const TColor list = list_background();
    tree_->Color = list;
    tree_->Font->Color = palette_color(2);
    tree_->state_color = palette_color(13);
    tree_->selection = selection_color();
    tree_->selection_text = static_cast<TColor>(0xFFFFFF);
    filter_->Color = list;
    filter_->Font->Color = palette_color(10);
    progress_->track = list;
    progress_->fill = palette_color(3);
    progress_->frame = palette_color(5);
    // Touch mode gives 28-pixel rows, otherwise 20, shared by tree, list and grid.
    const int row = h.touch_mode ? 28 : 20;
    tree_->ItemHeight = row;
    objects_->set_colors(list, palette_color(2), palette_color(1), selection_color(), static_cast<TColor>(0xFFFFFF));
    objects_->set_row_height(row);
    structure_->background = list;
    structure_->text = palette_color(2);
    structure_->header = palette_color(1);
    structure_->set_background = h.dark_theme ? palette_color(6) : palette_color(0);
    structure_->highlight = selection_color();
    structure_->highlight_text = static_cast<TColor>(0xFFFFFF);
    structure_->Color = list;
    structure_->FixedColor = palette_color(1);
    structure_->DefaultRowHeight = row;
    ribbon_->Height = h.touch_mode ? 112 : 92;
    // The toggles follow the host, so a theme switched by a command shows as pressed.
    theme_->Down = h.dark_theme;
    touch_->Down = h.touch_mode;
    invalidate_all(this);
    // The plug-ins may answer with other pictures for their buttons: the ribbon comes after them.
    if (notify) colors_changed();
    // Clearing the key forces refresh_ribbon to rebuild in the new colours even if no button
    // changed.
    ribbon_key_.clear();
    refresh_ribbon();
}

void TViewerForm::refresh_ribbon() {
    const host::Host& h = host_state();
    // Only touch mode and each button's id, caption and image go into the key; e.g. touch off and
    // button 7 captioned "A" without image gives "0|7A".
    std::string key = std::to_string(h.touch_mode);
    for (const host::RibbonButton& b : h.buttons())
        key += "|" + std::to_string(b.id) + Utf16ToUtf8(b.caption) + Utf16ToUtf8(b.image);
    if (key == ribbon_key_) return;
    ribbon_key_ = key;
    while (ribbon_->ControlCount() > 0) delete ribbon_->Controls(ribbon_->ControlCount() - 1);
    // Touch mode widens buttons to 88 from 76.
    const int button_width = h.touch_mode ? 88 : 76;
    int gx = 6;
    for (const host::RibbonGroup& g : h.groups()) {
        auto* group = new TPanel(ribbon_);
        group->Parent = ribbon_;
        group->BevelOuter = bvNone;
        group->ShowCaption = false;
        group->Color = palette_color(1);
        group->Font->Color = palette_color(2);
        int bx = 4;
        for (const host::RibbonButton& b : h.buttons()) {
            // A group holds the buttons whose group id matches, in the host's order.
            if (b.group != g.id) continue;
            auto* sb = new TSpeedButton(group);
            sb->SetName(u"btn_ribbon_" + number_text(static_cast<size_t>(b.id)));
            sb->Parent = group;
            sb->Flat = true;
            sb->Layout = blGlyphTop;
            sb->Caption = b.caption;
            sb->SetHint(b.hint);
            sb->SetShowHint(true);
            // The button height leaves 26 pixels at the bottom for the group caption.
            sb->SetBounds(bx, 4, button_width, ribbon_->Height - 26);
            std::error_code ec;
            // A missing file or a filesystem error in ec skips the picture instead of throwing.
            if (!b.image.empty() && std::filesystem::is_regular_file(Utf16ToUtf8(b.image), ec)) {
                try {
                    sb->Glyph()->LoadFromPngFile(Utf16ToUtf8(b.image));
                } catch (...) {
                    // A button without its picture still works.
                }
            }
            // Only the id is captured, since b refers into the host's button list.
            const int32_t id = b.id;
            sb->OnClick = [this, id](TObject*) {
                host_state().click(id);
                // Posted, not run here, because the rebuild deletes this very button while its
                // click is still running.
                PostMessage(Handle(), kRibbonClicked, 0, 0);
            };
            bx += button_width + 2;
        }
        auto* caption = new TLabel(group);
        caption->Parent = group;
        caption->Caption = g.caption;
        caption->Font->Color = palette_color(13);
        // The caption spans the group's buttons, at least 60 wide, and the group at least 70; e.g.
        // one 76-wide button ends bx at 82, giving caption 76 and group 84.
        caption->SetBounds(4, ribbon_->Height - 20, std::max(bx - 6, 60), 16);
        caption->SetAlignment(taCenter);
        group->SetBounds(gx, 0, std::max(bx + 2, 70), ribbon_->Height - 2);
        // A thin line closes the group on the right, as ribbons do.
        auto* line = new TPanel(ribbon_);
        line->Parent = ribbon_;
        line->BevelOuter = bvNone;
        line->ShowCaption = false;
        line->Color = palette_color(6);
        line->SetBounds(gx + group->Width + 2, 8, 1, ribbon_->Height - 18);
        // The next group starts 8 past this one, beyond the 1-pixel line at +2.
        gx += group->Width + 8;
    }
}

void TViewerForm::reload() {
    // Queued changes are dropped because every view below rebuilds from the host.
    pending_.clear();
    tree_->reload();
    tree_->show_selection();
    objects_->reload();
    refresh_structure();
    update_caption();
    refresh_ribbon();
    view_->Invalidate();
    update_view_rect();
    const host::Model& model = host_state().model();
    // The loaded status shows only when the model names a file.
    if (!model.file.empty()) show_status(loaded_status(model));
}

void TViewerForm::update_caption() {
    const std::string file = ModelPath.empty() ? std::string() : std::filesystem::path(ModelPath).filename().string();
    Caption = file.empty() ? UnicodeString(u"Ardenview") : Utf8ToUtf16(file) + u" \u2013 Ardenview";
}

void TViewerForm::sync() {
    // A load under way is installed first, so the checks below see the new model.
    finish_load();
    const host::Host& h = host_state();
    // Theme, touch mode or language switched by a command rather than by the tool bar.
    if (h.dark_theme != shown_dark_ || h.touch_mode != shown_touch_) apply_theme(false);
    if (h.language != shown_language_) apply_texts();
    refresh_ribbon();
    sync_views();
}

void TViewerForm::states_changed() {
    objects_->repaint();
    tree_->Invalidate();
    view_->Invalidate();
}

void TViewerForm::note_change(const host::HostChange& change) {
    // The last change of each kind counts, in the order the kinds first came.
    auto same = std::find_if(pending_.begin(), pending_.end(), [&](const host::HostChange& c) { return c.kind == change.kind; });
    // e.g. changes of kinds A, B, then A again leave the second A and B, in that order.
    if (same != pending_.end()) *same = change;
    else pending_.push_back(change);
    // One message per batch; without a window handle none is posted and the queue waits for the
    // next flush.
    if (!sync_posted_ && HandleAllocated()) {
        sync_posted_ = true;
        PostMessage(Handle(), kSyncViews, 0, 0);
    }
}

void TViewerForm::sync_views() {
    // Cleared first so a change noted during this flush posts a fresh message.
    sync_posted_ = false;
    if (pending_.empty()) return;
    // Moved out so changes noted while the views update go to a new queue.
    const std::vector<host::HostChange> changes = std::move(pending_);
    pending_.clear();
    // The origin is used up, so only the flush right after a user's choice treats that view as the
    // source.
    const ChoiceFrom from = std::exchange(choice_from_, ChoiceFrom::elsewhere);
    host::Host& h = host_state();
    std::u16string status;
    for (const host::HostChange& c : changes) {
        if (c.kind == host::HostChange::selection) {
            // The view the user chose in stays where it is; the other follows to the chosen row.
            const object_id focus = from == ChoiceFrom::list   ? objects_->current_object()
                                    : from == ChoiceFrom::tree ? tree_->current_object()
                                                               : h.first_selected();
            // The tree gets 0 when it was the source, keeping it in place; the list is revealed
            // only when it was not the source and some object is in focus.
            tree_->show_selection(from == ChoiceFrom::tree ? 0 : focus);
            if (from != ChoiceFrom::list && focus) objects_->reveal(focus);
        }
        if (c.kind == host::HostChange::structure_grid) show_structure_pane(h.structure_grid_shown);
        // Showing the grid says less than what came with it.
        if (c.kind == host::HostChange::structure_grid && changes.size() > 1) continue;
        // Status lines of the changes are joined with a centred dot, e.g. "a  ·  b".
        const std::u16string line = change_status(h, c);
        if (!line.empty()) status += (status.empty() ? u"" : u"  \u00b7  ") + line;
    }
    refresh_structure();
    states_changed();
    if (!status.empty()) show_status(status);
}

void TViewerForm::show_structure_pane(bool on) {
    // Set before the early return so the button matches even when the pane already has that
    // visibility.
    structure_button_->Down = on;
    if (structure_panel_->Visible == on) return;
    structure_panel_->Visible = on;
    structure_split_->Visible = on;
    // The splitter is moved back beside the pane, then the panes make room and the view rectangle
    // is republished.
    if (on) structure_split_->Left = structure_panel_->Left - 5;
    keep_view_room();
    update_view_rect();
}

void TViewerForm::refresh_structure() {
    const host::Model& model = host_state().model();
    const host::Object* o = model.find(host_state().first_selected());
    structure_->show(o);
    // When find gives null the grid gets null and the title shows the nothing-selected text.
    structure_title_->Caption = u"  " + (o ? object_label(model, *o) : std::u16string(texts().nothing_selected));
}

UnicodeString TViewerForm::status() const { return status_->GetText(); }

void TViewerForm::show_status(const std::u16string& line) {
    // The ready flag is cleared so a language switch no longer replaces this message.
    status_ready_ = false;
    status_->Caption = u"  " + line;
}

void TViewerForm::choose_model() {
    // Ignored while a load runs.
    if (job_) return;
    const Texts& t = texts();
    TOpenDialog dialog(nullptr);
    dialog.Title = t.open_title;
    // Pairs of description and pattern separated by bars: model files first, then every file.
    dialog.Filter = UnicodeString(t.ifc_files) + u" (*.ifc)|*.ifc;*.IFC|" + t.all_files + u"|*";
    dialog.Options = TOpenOptions{ofHideReadOnly, ofFileMustExist, ofEnableSizing};
    if (!ModelPath.empty()) dialog.InitialDir = Utf8ToUtf16(std::filesystem::path(ModelPath).parent_path().string());
    if (dialog.Execute()) load_model(Utf16ToUtf8(dialog.FileName));
}

bool TViewerForm::load_model(const std::string& path, ModelLoadJob::Reader read) {
    if (job_) return false;  // one load at a time: Open and Reload wait until it is over
    // The callback given to the job wakes the message loop so the idle handler polls it.
    job_ = std::make_unique<ModelLoadJob>(path, [] { WakeMessageLoop(); }, std::move(read));
    show_loading(true);
    return true;
}

void TViewerForm::poll_load() {
    if (!job_) return;
    progress_->Position = job_->percent();
    // Plug-ins hear of the new model from the main loop, never from inside a modal window.
    if (job_->done() && Application->ModalLevel() == 0) finish_load();
}

void TViewerForm::finish_load() {
    if (!job_) return;
    // Moved out so job_ is empty (Open and Reload re-enabled, loading() false) even on the error
    // path; the local pointer destroys the job at return.
    const std::unique_ptr<ModelLoadJob> job = std::move(job_);
    ReadModel read = job->take();
    // A model without a file name of its own gets the path it was read from.
    if (read.model && read.model->file.empty()) read.model->file = job->path();
    show_loading(false);
    std::string error;
    // On failure ModelPath stays as it was, so Reload reads the earlier file again.
    if (!install_model(std::move(read), error, stderr_warnings())) {
        show_error(error, true);
        return;
    }
    ModelPath = job->path();
    update_caption();
}

void TViewerForm::show_loading(bool on) {
    // Open and Reload are off while loading; progress restarts at 0 either way.
    open_->Enabled = !on;
    reload_->Enabled = !on;
    progress_->Position = 0;
    progress_->Visible = on;
    if (on)
        show_status(std::u16string(texts().loading) + u" " +
                    Utf8ToUtf16(std::filesystem::path(job_->path()).filename().string()) + u"\u2026");
}

void TViewerForm::show_error(const std::string& message, bool dialog) {
    // The status line has one line: the first of the message.
    show_status(Utf8ToUtf16(message.substr(0, message.find('\n'))));
    // The dialog shows the whole message, all lines.
    if (dialog) MessageDlg(Utf8ToUtf16(message), mtError, TMsgDlgButtons{mbOK}, 0);
}

void TViewerForm::set_visibility(int state) {
    // Each selected object gets the state; the change carries an object id only when exactly one
    // changed, e.g. three selected give id 0, count 3. The flush runs at once.
    size_t count = 0;
    object_id one = 0;
    for (host::Object& o : host_state().model().objects())
        if (o.selected) {
            o.visibility = state;
            one = o.id;
            ++count;
        }
    host_state().changed({host::HostChange::visibility, count == 1 ? one : 0, count, state});
    sync_views();
}

void TViewerForm::update_view_rect() {
    if (!view_) return;
    const TPoint o = view_->ClientToScreen(TPoint(0, 0));
    // Screen coordinates of the view's client area, e.g. origin 300,150 and 600 by 400 give
    // 300,150,900,550.
    host_state().view_rect = ardv_rect{o.X, o.Y, o.X + view_->GetClientWidth(), o.Y + view_->GetClientHeight()};
}

void TViewerForm::keep_view_room() {
    if (!view_ || !structure_panel_) return;
    // Panes narrow (no further than their least size) until the view has its least width and height.
    const int side = GetClientWidth() - kMinView - 10;
    int tree = tree_->Width, grid = structure_panel_->Visible ? structure_panel_->Width.Get() : 0;
    if (tree + grid > side) {
        const int over = tree + grid - side;
        // Half the overflow comes from the grid down to kMinPane, the rest from the tree; e.g.
        // width 800 gives side 590, tree 280 plus grid 340 is 30 over, so grid 325 and tree 265.
        const int from_grid = grid ? std::min(over / 2, grid - kMinPane) : 0;
        grid -= std::max(from_grid, 0);
        tree = std::max(kMinPane, tree - (over - std::max(from_grid, 0)));
        tree_->Width = tree;
        if (structure_panel_->Visible) structure_panel_->Width = std::max(kMinPane, grid);
    }
    const int below = GetClientHeight() - toolbar_->Height - ribbon_->Height - status_->Height - kMinViewHeight - 10;
    // The list shrinks to leave the view 140 high plus 10, never below 120.
    if (objects_panel_->Height > below) objects_panel_->Height = std::max(kMinListHeight, below);
}

void TViewerForm::Resize() {
    TForm::Resize();
    // Panes give way first so the republished rectangle is the final one.
    keep_view_room();
    update_view_rect();
}

void TViewerForm::Dispatch(TMessage& Message) {
    // The form's own two messages are handled here and not passed on; others go to TForm.
    if (Message.Msg == kRibbonClicked) {
        refresh_ribbon();
        return;
    }
    if (Message.Msg == kSyncViews) {
        sync_views();
        return;
    }
    TForm::Dispatch(Message);
}

}  // namespace viewer_app
