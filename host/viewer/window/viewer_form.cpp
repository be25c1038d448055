#include "host/viewer/window/viewer_form.h"

#include <algorithm>
#include <filesystem>

#include "host/core/host.h"
#include "host/viewer/viewer_state.h"
#include "host/viewer/window/model_tree.h"
#include "host/viewer/window/object_list.h"
#include "host/viewer/window/progress_bar.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/dialogs/file_dialog.h"
#include "platform/vcl/dialogs/message_box.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/label.h"
#include "platform/vcl/stdctrls/list_box.h"
#include "platform/vcl/stdctrls/panel.h"
#include "platform/vcl/stdctrls/speed_button.h"
#include "platform/vcl/stdctrls/splitter.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/window_system.h"

namespace viewer_app {

namespace {

host::Host& host_state() { return host::Host::instance(); }

// Posted to the window after a ribbon button ran: the plug-in may have changed the ribbon, which
// is rebuilt once the button's click is over.
constexpr UINT kRibbonClicked = WM_APP + 1;

// The viewer's own texts in its two languages.
struct Texts {
    const char16_t *open, *reload, *dark, *touch, *language, *filter, *hide, *show, *transparent, *objects, *view,
        *ready, *no_model, *open_title, *ifc_files, *all_files, *shown, *hidden, *see_through, *selected, *loading;
};
const Texts kEnglish = {u"Open\u2026", u"Reload", u"Dark theme", u"Touch mode", u"Language: English", u"Filter:",
                        u"Hide", u"Show", u"Transparent", u"objects", u"3D view", u"Ready",
                        u"No model loaded", u"Open a model", u"IFC files", u"All files",
                        u"shown", u"hidden", u"transparent", u"selected", u"Loading"};
const Texts kPolish = {u"Otw\u00f3rz\u2026", u"Wczytaj ponownie", u"Ciemny motyw", u"Tryb dotykowy",
                       u"J\u0119zyk: polski", u"Filtr:", u"Ukryj", u"Poka\u017c", u"Przezroczysty", u"obiekt\u00f3w",
                       u"Widok 3D", u"Gotowy", u"Brak modelu", u"Otw\u00f3rz model", u"Pliki IFC", u"Wszystkie pliki",
                       u"widocznych", u"ukrytych", u"przezroczystych", u"zaznaczonych", u"Wczytywanie"};
const Texts& texts() { return host_state().language == u"pl" ? kPolish : kEnglish; }

TColor color(int index) { return static_cast<TColor>(host_state().gui_color(index)); }
TColor list_background() { return host_state().dark_theme ? color(5) : color(4); }

UnicodeString number(size_t n) { return Utf8ToUtf16(std::to_string(n)); }

}  // namespace

// The "3D view": a quiet placeholder that shows what the viewer would draw (how many objects
// are shown, hidden, see-through and selected); its screen rectangle is what plug-ins get.
class TViewPane : public TCustomControl {
public:
    explicit TViewPane(TComponent* owner) : TCustomControl(owner) {}
    std::function<void()> on_resize;

protected:
    void Paint() override {
        const TRect r = ClientRect();
        const bool dark = host_state().dark_theme;
        Canvas->Brush->Color = dark ? static_cast<TColor>(0x262626) : static_cast<TColor>(0xF7F2EC);
        Canvas->FillRect(r);
        // A light ground grid, as a model view has.
        Canvas->Pen->Color = dark ? static_cast<TColor>(0x333333) : static_cast<TColor>(0xE8DFD4);
        for (int x = r.Left + 40; x < r.Right; x += 40) {
            Canvas->MoveTo(x, r.Top);
            Canvas->LineTo(x, r.Bottom);
        }
        for (int y = r.Top + 40; y < r.Bottom; y += 40) {
            Canvas->MoveTo(r.Left, y);
            Canvas->LineTo(r.Right, y);
        }
        size_t shown = 0, hidden = 0, see = 0, selected = 0;
        for (const host::Object& o : host_state().model().objects()) {
            (o.visibility == 0 ? hidden : o.visibility == 2 ? see : shown) += 1;
            if (o.selected) ++selected;
        }
        const Texts& t = texts();
        Canvas->Brush->Style = bsClear;
        Canvas->Font->Size = 14;
        Canvas->Font->Color = color(2);
        const size_t count = host_state().model().objects().size();
        const UnicodeString title = count ? UnicodeString(t.view) : UnicodeString(t.no_model);
        Canvas->TextOut((r.Width() - Canvas->TextWidth(title)) / 2, r.Height() / 2 - 24, title);
        if (count) {
            Canvas->Font->Size = 9;
            Canvas->Font->Color = color(13);
            const UnicodeString dot = u"  \u00b7  ";
            const UnicodeString line = number(count) + u" " + t.objects + dot + number(shown) + u" " + t.shown + dot +
                                       number(hidden) + u" " + t.hidden + dot + number(see) + u" " + t.see_through +
                                       dot + number(selected) + u" " + t.selected;
            Canvas->TextOut((r.Width() - Canvas->TextWidth(line)) / 2, r.Height() / 2 + 6, line);
        }
        Canvas->Brush->Style = bsSolid;
    }
    void Resize() override {
        TCustomControl::Resize();
        if (on_resize) on_resize();
    }
};

TViewerForm::TViewerForm(TComponent* owner) : TForm(owner, 0) {
    SetName(u"frm_viewer");
    Caption = u"Ardenview";
    SetBounds(60, 40, 1180, 760);
    Position = poDesigned;

    build_toolbar();

    ribbon_ = bar(this, u"pnl_ribbon", alTop, 92);
    status_ = bar(this, u"pnl_status", alBottom, 24);
    status_->ShowCaption = true;
    status_->Alignment = taLeftJustify;
    progress_ = new TProgressBar(this);
    progress_->SetName(u"bar_progress");
    progress_->Parent = status_;
    progress_->SetBounds(status_->Width - 230, 6, 220, 12);
    progress_->Anchors = TAnchors{akTop, akRight};
    progress_->Visible = false;

    tree_ = new TListBox(this);
    tree_->SetName(u"tree_model");
    tree_->Parent = this;
    tree_->Align = alLeft;
    tree_->Width = 280;
    tree_->OnClick = [this](TObject*) { choose_in_tree(); };
    auto* tree_split = new TSplitter(this);
    tree_split->Parent = this;
    tree_split->Align = alLeft;
    tree_split->Left = 281;
    tree_split->Width = 4;

    objects_panel_ = bar(this, u"pnl_objects", alBottom, 300);
    status_->Top = 100000;  // the status line stays below the list
    auto* list_split = new TSplitter(this);
    list_split->Parent = this;
    list_split->Align = alBottom;
    list_split->Height = 4;

    filter_bar_ = bar(objects_panel_, u"pnl_filter", alTop, 30);
    auto* label = new TLabel(this);
    label->SetName(u"lbl_filter");
    label->Parent = filter_bar_;
    label->SetBounds(8, 8, 60, 16);
    filter_ = new TEdit(this);
    filter_->SetName(u"edt_filter");
    filter_->Parent = filter_bar_;
    filter_->SetBounds(70, 4, 260, 22);
    filter_->OnChange = [this](TObject*) { objects_->set_filter(filter_->GetText()); };

    objects_ = std::make_unique<ObjectList>(objects_panel_);
    objects_->on_choose = [this] { choose_in_list(); };

    menu_ = new TPopupMenu(this);
    menu_->SetName(u"menu_objects");
    for (int state : {0, 1, 2}) {
        auto* item = new TMenuItem(menu_);
        item->SetName(state == 0 ? u"menu_hide" : state == 1 ? u"menu_show" : u"menu_transparent");
        item->OnClick = [this, state](TObject*) { set_visibility(state); };
        menu_->Items->Add(item);
    }
    objects_->set_popup(menu_);

    view_ = new TViewPane(this);
    view_->SetName(u"pnl_view");
    view_->Parent = this;
    view_->Align = alClient;
    view_->on_resize = [this] { update_view_rect(); };

    host::Host& h = host_state();
    h.on_invalidate = [this] { states_changed(); };
    h.on_log = [this](const std::string& line) { show_status(line); };
    h.on_model_changed = [this] { reload(); };
    // A model read on a worker reaches the host when the message loop idles.
    previous_idle_ = Application->OnIdle;
    Application->OnIdle = [this](TObject* sender, bool& done) {
        if (previous_idle_) previous_idle_(sender, done);
        poll_load();
    };

    apply_texts();
    apply_theme(false);
    reload();
}

TViewerForm::~TViewerForm() {
    host::Host& h = host_state();
    h.on_invalidate = nullptr;
    h.on_log = nullptr;
    h.on_model_changed = nullptr;
    Application->OnIdle = std::move(previous_idle_);
    job_.reset();  // waits for the worker; what it read is dropped
}

TPanel* TViewerForm::bar(TWinControl* parent, const char16_t* name, TAlign align, int size) {
    auto* p = new TPanel(this);
    p->SetName(name);
    p->Parent = parent;
    p->Align = align;
    if (align == alLeft || align == alRight) p->Width = size;
    else p->Height = size;
    p->BevelOuter = bvNone;
    p->ShowCaption = false;
    return p;
}

void TViewerForm::build_toolbar() {
    toolbar_ = bar(this, u"pnl_toolbar", alTop, 32);
    int x = 6;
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
        host_state().language = host_state().language == u"pl" ? u"en" : u"pl";
        apply_texts();
    };
}

void TViewerForm::apply_texts() {
    const Texts& t = texts();
    shown_language_ = host_state().language;
    open_->Caption = t.open;
    reload_->Caption = t.reload;
    theme_->Caption = t.dark;
    touch_->Caption = t.touch;
    language_->Caption = t.language;
    static_cast<TLabel*>(FindComponent(u"lbl_filter"))->Caption = t.filter;
    const char16_t* items[] = {t.hide, t.show, t.transparent};
    for (int i = 0; i < 3; ++i) menu_->Items->Items(i)->Caption = items[i];
    if (status_->GetText().empty() || status_->GetText() == kEnglish.ready || status_->GetText() == kPolish.ready)
        status_->Caption = t.ready;
    view_->Invalidate();
}

void TViewerForm::apply_theme(bool notify) {
    host::Host& h = host_state();
    shown_dark_ = h.dark_theme;
    shown_touch_ = h.touch_mode;
    Color = color(0);
    Font->Color = color(2);
    for (TPanel* p : {toolbar_, ribbon_, status_, objects_panel_, filter_bar_}) {
        p->Color = color(1);
        p->Font->Color = color(2);
    }
    toolbar_->Color = color(0);
    tree_->Color = list_background();
    tree_->Font->Color = color(2);
    progress_->track = list_background();
    progress_->fill = color(3);
    progress_->frame = color(5);
    progress_->Invalidate();
    const int row = h.touch_mode ? 28 : 20;
    tree_->SetItemHeight(row);
    objects_->set_colors(list_background(), color(2), color(1), color(3), static_cast<TColor>(0xFFFFFF));
    objects_->set_row_height(row);
    ribbon_->Height = h.touch_mode ? 112 : 92;
    theme_->Down = h.dark_theme;
    touch_->Down = h.touch_mode;
    view_->Invalidate();
    Invalidate();
    // The plug-ins may answer with other pictures for their buttons: the ribbon comes after them.
    if (notify) colors_changed();
    ribbon_key_.clear();
    refresh_ribbon();
}

void TViewerForm::refresh_ribbon() {
    const host::Host& h = host_state();
    std::string key = std::to_string(h.touch_mode);
    for (const host::RibbonButton& b : h.buttons())
        key += "|" + std::to_string(b.id) + Utf16ToUtf8(b.caption) + Utf16ToUtf8(b.image);
    if (key == ribbon_key_) return;
    ribbon_key_ = key;
    while (ribbon_->ControlCount() > 0) delete ribbon_->Controls(ribbon_->ControlCount() - 1);
    const int button_width = h.touch_mode ? 88 : 76;
    int gx = 6;
    for (const host::RibbonGroup& g : h.groups()) {
        auto* group = new TPanel(ribbon_);
        group->Parent = ribbon_;
        group->BevelOuter = bvNone;
        group->ShowCaption = false;
        group->Color = color(1);
        group->Font->Color = color(2);
        int bx = 4;
        for (const host::RibbonButton& b : h.buttons()) {
            if (b.group != g.id) continue;
            auto* sb = new TSpeedButton(group);
            sb->SetName(u"btn_ribbon_" + number(static_cast<size_t>(b.id)));
            sb->Parent = group;
            sb->Flat = true;
            sb->Layout = blGlyphTop;
            sb->Caption = b.caption;
            sb->SetHint(b.hint);
            sb->SetShowHint(true);
            sb->SetBounds(bx, 4, button_width, ribbon_->Height - 26);
            std::error_code ec;
            if (!b.image.empty() && std::filesystem::is_regular_file(Utf16ToUtf8(b.image), ec)) {
                try {
                    sb->Glyph()->LoadFromPngFile(Utf16ToUtf8(b.image));
                } catch (...) {
                    // A button without its picture still works.
                }
            }
            const int32_t id = b.id;
            sb->OnClick = [this, id](TObject*) {
                host_state().click(id);
                PostMessage(Handle(), kRibbonClicked, 0, 0);
            };
            bx += button_width + 2;
        }
        auto* caption = new TLabel(group);
        caption->Parent = group;
        caption->Caption = g.caption;
        caption->Font->Color = color(13);
        caption->SetBounds(4, ribbon_->Height - 20, std::max(bx - 6, 60), 16);
        caption->SetAlignment(taCenter);
        group->SetBounds(gx, 0, std::max(bx + 2, 70), ribbon_->Height - 2);
        // A thin line closes the group on the right, as ribbons do.
        auto* line = new TPanel(ribbon_);
        line->Parent = ribbon_;
        line->BevelOuter = bvNone;
        line->ShowCaption = false;
        line->Color = color(6);
        line->SetBounds(gx + group->Width + 2, 8, 1, ribbon_->Height - 18);
        gx += group->Width + 8;
    }
}

void TViewerForm::reload() {
    const host::Model& model = host_state().model();
    tree_->Items->BeginUpdate();
    tree_->Items->Clear();
    tree_ids_.clear();
    for (const TreeLine& line : model_tree_lines(model, 20000)) {
        tree_->Items->Add(UnicodeString(static_cast<size_t>(line.level) * 3, u' ') + line.text);
        tree_ids_.push_back(line.id);
    }
    tree_->Items->EndUpdate();
    objects_->reload();
    update_caption();
    refresh_ribbon();
    view_->Invalidate();
    update_view_rect();
}

void TViewerForm::update_caption() {
    const std::string file = ModelPath.empty() ? std::string() : std::filesystem::path(ModelPath).filename().string();
    Caption = file.empty() ? UnicodeString(u"Ardenview") : Utf8ToUtf16(file) + u" \u2013 Ardenview";
}

void TViewerForm::sync() {
    finish_load();
    const host::Host& h = host_state();
    // Theme, touch mode or language switched by a command rather than by the tool bar.
    if (h.dark_theme != shown_dark_ || h.touch_mode != shown_touch_) apply_theme(false);
    if (h.language != shown_language_) apply_texts();
    refresh_ribbon();
}

void TViewerForm::states_changed() {
    objects_->repaint();
    view_->Invalidate();
}

void TViewerForm::show_status(const std::string& line) { status_->Caption = u"  " + Utf8ToUtf16(line); }

void TViewerForm::choose_model() {
    if (job_) return;
    const Texts& t = texts();
    TOpenDialog dialog(nullptr);
    dialog.Title = t.open_title;
    dialog.Filter = UnicodeString(t.ifc_files) + u" (*.ifc)|*.ifc;*.IFC|" + t.all_files + u"|*";
    dialog.Options = TOpenOptions{ofHideReadOnly, ofFileMustExist, ofEnableSizing};
    if (!ModelPath.empty()) dialog.InitialDir = Utf8ToUtf16(std::filesystem::path(ModelPath).parent_path().string());
    if (dialog.Execute()) load_model(Utf16ToUtf8(dialog.FileName));
}

bool TViewerForm::load_model(const std::string& path, ModelLoadJob::Reader read) {
    if (job_) return false;  // one load at a time: Open and Reload wait until it is over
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
    const std::unique_ptr<ModelLoadJob> job = std::move(job_);
    ReadModel read = job->take();
    show_loading(false);
    std::string error;
    if (!install_model(std::move(read), error, stderr_warnings())) {
        show_error(error, true);
        return;
    }
    ModelPath = job->path();
    update_caption();
    show_status(std::filesystem::path(ModelPath).filename().string() + ": " +
                std::to_string(host_state().model().objects().size()) + " " + Utf16ToUtf8(texts().objects));
}

void TViewerForm::show_loading(bool on) {
    open_->Enabled = !on;
    reload_->Enabled = !on;
    progress_->Position = 0;
    progress_->Visible = on;
    if (on)
        show_status(Utf16ToUtf8(texts().loading) + " " + std::filesystem::path(job_->path()).filename().string() +
                    "\u2026");
}

void TViewerForm::show_error(const std::string& message, bool dialog) {
    // The status line has one line: the first of the message.
    show_status(message.substr(0, message.find('\n')));
    if (dialog) MessageDlg(Utf8ToUtf16(message), mtError, TMsgDlgButtons{mbOK}, 0);
}

void TViewerForm::set_visibility(int state) {
    host::Model& model = host_state().model();
    for (object_id id : objects_->chosen())
        if (host::Object* o = model.find(id)) o->visibility = state;
    states_changed();
}

void TViewerForm::choose_in_list() {
    std::vector<object_id> ids = objects_->chosen();
    host_state().set_selection(ids);
    states_changed();
}

void TViewerForm::choose_in_tree() {
    const int i = tree_->ItemIndex;
    if (i < 0 || static_cast<size_t>(i) >= tree_ids_.size()) return;
    host_state().set_selection({static_cast<object_id>(tree_ids_[static_cast<size_t>(i)])});
    states_changed();
}

void TViewerForm::update_view_rect() {
    if (!view_) return;
    const TPoint o = view_->ClientToScreen(TPoint(0, 0));
    host_state().view_rect = ardv_rect{o.X, o.Y, o.X + view_->GetClientWidth(), o.Y + view_->GetClientHeight()};
}

void TViewerForm::Resize() {
    TForm::Resize();
    update_view_rect();
}

void TViewerForm::Dispatch(TMessage& Message) {
    if (Message.Msg == kRibbonClicked) {
        refresh_ribbon();
        return;
    }
    TForm::Dispatch(Message);
}

}  // namespace viewer_app
