#include "host/viewer/window/viewer_form.h"

#include <algorithm>
#include <filesystem>

#include "host/core/host.h"
#include "host/viewer/viewer_state.h"
#include "host/viewer/window/model_tree.h"
#include "host/viewer/window/object_list.h"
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
#include "platform/vcl/timer.h"
#include "platform/vcl/top_level_window.h"

namespace viewer_app {

namespace {

host::Host& host_state() { return host::Host::instance(); }

// The viewer's own texts in its two languages.
struct Texts {
    const char16_t *open, *reload, *dark, *touch, *language, *filter, *hide, *show, *transparent, *objects, *view,
        *ready, *noModel, *openTitle, *ifcFiles, *allFiles, *shown, *hidden, *seeThrough, *selected;
};
const Texts kEnglish = {u"Open\u2026", u"Reload", u"Dark theme", u"Touch mode", u"Language: English", u"Filter:",
                        u"Hide", u"Show", u"Transparent", u"objects", u"3D view", u"Ready",
                        u"No model loaded", u"Open a model", u"IFC files", u"All files",
                        u"shown", u"hidden", u"transparent", u"selected"};
const Texts kPolish = {u"Otw\u00f3rz\u2026", u"Wczytaj ponownie", u"Ciemny motyw", u"Tryb dotykowy",
                       u"J\u0119zyk: polski", u"Filtr:", u"Ukryj", u"Poka\u017c", u"Przezroczysty", u"obiekt\u00f3w",
                       u"Widok 3D", u"Gotowy", u"Brak modelu", u"Otw\u00f3rz model", u"Pliki IFC", u"Wszystkie pliki",
                       u"widocznych", u"ukrytych", u"przezroczystych", u"zaznaczonych"};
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
    std::function<void()> onResize;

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
        const UnicodeString title = count ? UnicodeString(t.view) : UnicodeString(t.noModel);
        Canvas->TextOut((r.Width() - Canvas->TextWidth(title)) / 2, r.Height() / 2 - 24, title);
        if (count) {
            Canvas->Font->Size = 9;
            Canvas->Font->Color = color(13);
            const UnicodeString dot = u"  \u00b7  ";
            const UnicodeString line = number(count) + u" " + t.objects + dot + number(shown) + u" " + t.shown + dot +
                                       number(hidden) + u" " + t.hidden + dot + number(see) + u" " + t.seeThrough +
                                       dot + number(selected) + u" " + t.selected;
            Canvas->TextOut((r.Width() - Canvas->TextWidth(line)) / 2, r.Height() / 2 + 6, line);
        }
        Canvas->Brush->Style = bsSolid;
    }
    void Resize() override {
        TCustomControl::Resize();
        if (onResize) onResize();
    }
};

TViewerForm::TViewerForm(TComponent* owner) : TForm(owner, 0) {
    SetName(u"frm_viewer");
    Caption = u"Ardenview";
    SetBounds(60, 40, 1180, 760);
    Position = poDesigned;

    BuildToolbar();

    ribbon_ = Bar(this, u"pnl_ribbon", alTop, 92);
    status_ = Bar(this, u"pnl_status", alBottom, 24);
    status_->ShowCaption = true;
    status_->Alignment = taLeftJustify;

    tree_ = new TListBox(this);
    tree_->SetName(u"tree_model");
    tree_->Parent = this;
    tree_->Align = alLeft;
    tree_->Width = 280;
    tree_->OnClick = [this](TObject*) { ChooseInTree(); };
    auto* treeSplit = new TSplitter(this);
    treeSplit->Parent = this;
    treeSplit->Align = alLeft;
    treeSplit->Left = 281;
    treeSplit->Width = 4;

    objectsPanel_ = Bar(this, u"pnl_objects", alBottom, 300);
    status_->Top = 100000;  // the status line stays below the list
    auto* listSplit = new TSplitter(this);
    listSplit->Parent = this;
    listSplit->Align = alBottom;
    listSplit->Height = 4;

    filterBar_ = Bar(objectsPanel_, u"pnl_filter", alTop, 30);
    auto* label = new TLabel(this);
    label->SetName(u"lbl_filter");
    label->Parent = filterBar_;
    label->SetBounds(8, 8, 60, 16);
    filter_ = new TEdit(this);
    filter_->SetName(u"edt_filter");
    filter_->Parent = filterBar_;
    filter_->SetBounds(70, 4, 260, 22);
    filter_->OnChange = [this](TObject*) { objects_->set_filter(filter_->GetText()); };

    objects_ = std::make_unique<ObjectList>(objectsPanel_);
    objects_->on_choose = [this] { ChooseInList(); };

    menu_ = new TPopupMenu(this);
    menu_->SetName(u"menu_objects");
    for (int state : {0, 1, 2}) {
        auto* item = new TMenuItem(menu_);
        item->SetName(state == 0 ? u"menu_hide" : state == 1 ? u"menu_show" : u"menu_transparent");
        item->OnClick = [this, state](TObject*) { SetVisibility(state); };
        menu_->Items->Add(item);
    }
    objects_->set_popup(menu_);

    view_ = new TViewPane(this);
    view_->SetName(u"pnl_view");
    view_->Parent = this;
    view_->Align = alClient;
    view_->onResize = [this] { UpdateViewRect(); };

    // Plug-ins may load later or change the model through script commands: the window looks.
    timer_ = new TTimer(this);
    timer_->Interval = 400;
    timer_->OnTimer = [this](TObject*) { Sync(); };

    host::Host& h = host_state();
    h.on_invalidate = [this] { StatesChanged(); };
    h.on_log = [this](const std::string& line) { ShowStatus(line); };

    ApplyTexts();
    ApplyTheme(false);
    Refresh();
}

TViewerForm::~TViewerForm() {
    host::Host& h = host_state();
    h.on_invalidate = nullptr;
    h.on_log = nullptr;
}

TPanel* TViewerForm::Bar(TWinControl* parent, const char16_t* name, TAlign align, int size) {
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

void TViewerForm::BuildToolbar() {
    toolbar_ = Bar(this, u"pnl_toolbar", alTop, 32);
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
    open_->OnClick = [this](TObject*) { OpenModel(); };
    reload_ = button(u"btn_reload", 130);
    reload_->OnClick = [this](TObject*) {
        if (!ModelPath.empty()) LoadModel(ModelPath);
    };
    x += 12;
    theme_ = button(u"btn_theme", 110);
    theme_->GroupIndex = 1;
    theme_->SetAllowAllUp(true);
    theme_->OnClick = [this](TObject*) {
        host_state().dark_theme = theme_->Down;
        ApplyTheme(true);
    };
    touch_ = button(u"btn_touch", 110);
    touch_->GroupIndex = 2;
    touch_->SetAllowAllUp(true);
    touch_->OnClick = [this](TObject*) {
        host_state().touch_mode = touch_->Down;
        ApplyTheme(true);
    };
    language_ = button(u"btn_language", 150);
    language_->OnClick = [this](TObject*) {
        host_state().language = host_state().language == u"pl" ? u"en" : u"pl";
        ApplyTexts();
    };
}

void TViewerForm::ApplyTexts() {
    const Texts& t = texts();
    shownLanguage_ = host_state().language;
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

void TViewerForm::ApplyTheme(bool notify) {
    host::Host& h = host_state();
    shownDark_ = h.dark_theme;
    shownTouch_ = h.touch_mode;
    Color = color(0);
    Font->Color = color(2);
    for (TPanel* p : {toolbar_, ribbon_, status_, objectsPanel_, filterBar_}) {
        p->Color = color(1);
        p->Font->Color = color(2);
    }
    toolbar_->Color = color(0);
    tree_->Color = list_background();
    tree_->Font->Color = color(2);
    const int row = h.touch_mode ? 28 : 20;
    tree_->SetItemHeight(row);
    objects_->set_colors(list_background(), color(2), color(1), color(3), static_cast<TColor>(0xFFFFFF));
    objects_->set_row_height(row);
    ribbon_->Height = h.touch_mode ? 112 : 92;
    theme_->Down = h.dark_theme;
    touch_->Down = h.touch_mode;
    ribbonKey_.clear();
    RefreshRibbon();
    view_->Invalidate();
    Invalidate();
    if (notify) colors_changed();
}

void TViewerForm::RefreshRibbon() {
    const host::Host& h = host_state();
    std::string key = std::to_string(h.touch_mode);
    for (const host::RibbonButton& b : h.buttons())
        key += "|" + std::to_string(b.id) + Utf16ToUtf8(b.caption) + Utf16ToUtf8(b.image);
    if (key == ribbonKey_) return;
    ribbonKey_ = key;
    while (ribbon_->ControlCount() > 0) delete ribbon_->Controls(ribbon_->ControlCount() - 1);
    const int buttonWidth = h.touch_mode ? 88 : 76;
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
            sb->SetBounds(bx, 4, buttonWidth, ribbon_->Height - 26);
            std::error_code ec;
            if (!b.image.empty() && std::filesystem::is_regular_file(Utf16ToUtf8(b.image), ec)) {
                try {
                    sb->Glyph()->LoadFromPngFile(Utf16ToUtf8(b.image));
                } catch (...) {
                    // A button without its picture still works.
                }
            }
            const int32_t id = b.id;
            sb->OnClick = [id](TObject*) { host_state().click(id); };
            bx += buttonWidth + 2;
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

void TViewerForm::Refresh() {
    host::Host& h = host_state();
    const host::Model& model = h.model();
    shownModel_ = &model;
    shownCount_ = model.objects().size();
    tree_->Items->BeginUpdate();
    tree_->Items->Clear();
    treeIds_.clear();
    for (const TreeLine& line : model_tree_lines(model, 20000)) {
        tree_->Items->Add(UnicodeString(static_cast<size_t>(line.level) * 3, u' ') + line.text);
        treeIds_.push_back(line.id);
    }
    tree_->Items->EndUpdate();
    objects_->reload();
    const std::string file = ModelPath.empty() ? std::string() : std::filesystem::path(ModelPath).filename().string();
    Caption = file.empty() ? UnicodeString(u"Ardenview") : Utf8ToUtf16(file) + u" \u2013 Ardenview";
    RefreshRibbon();
    view_->Invalidate();
    UpdateViewRect();
}

void TViewerForm::Sync() {
    const host::Host& h = host_state();
    // Theme, touch mode or language switched by a command rather than by the tool bar.
    if (h.dark_theme != shownDark_ || h.touch_mode != shownTouch_) ApplyTheme(false);
    if (h.language != shownLanguage_) ApplyTexts();
    RefreshRibbon();
    CheckModel();
}

void TViewerForm::CheckModel() {
    const host::Model& model = host_state().model();
    if (&model != shownModel_ || model.objects().size() != shownCount_) Refresh();
}

void TViewerForm::StatesChanged() {
    CheckModel();
    objects_->repaint();
    view_->Invalidate();
}

void TViewerForm::ShowStatus(const std::string& line) { status_->Caption = u"  " + Utf8ToUtf16(line); }

void TViewerForm::OpenModel() {
    const Texts& t = texts();
    TOpenDialog dialog(nullptr);
    dialog.Title = t.openTitle;
    dialog.Filter = UnicodeString(t.ifcFiles) + u" (*.ifc)|*.ifc;*.IFC|" + t.allFiles + u"|*";
    dialog.Options = TOpenOptions{ofHideReadOnly, ofFileMustExist, ofEnableSizing};
    if (!ModelPath.empty()) dialog.InitialDir = Utf8ToUtf16(std::filesystem::path(ModelPath).parent_path().string());
    if (dialog.Execute()) LoadModel(Utf16ToUtf8(dialog.FileName));
}

void TViewerForm::LoadModel(const std::string& path) {
    std::string error;
    if (load_model_file(path, error)) {
        ModelPath = path;
        Refresh();
        ShowStatus(std::filesystem::path(path).filename().string() + ": " +
                   std::to_string(host_state().model().objects().size()) + " " + Utf16ToUtf8(texts().objects));
        return;
    }
    ShowError(error, true);
}

void TViewerForm::ShowError(const std::string& message, bool dialog) {
    // The status line has one line: the first of the message.
    ShowStatus(message.substr(0, message.find('\n')));
    if (dialog) MessageDlg(Utf8ToUtf16(message), mtError, TMsgDlgButtons{mbOK}, 0);
}

void TViewerForm::SetVisibility(int state) {
    host::Model& model = host_state().model();
    for (object_id id : objects_->chosen())
        if (host::Object* o = model.find(id)) o->visibility = state;
    StatesChanged();
}

void TViewerForm::ChooseInList() {
    std::vector<object_id> ids = objects_->chosen();
    host_state().set_selection(ids);
    StatesChanged();
}

void TViewerForm::ChooseInTree() {
    const int i = tree_->ItemIndex;
    if (i < 0 || static_cast<size_t>(i) >= treeIds_.size()) return;
    host_state().set_selection({static_cast<object_id>(treeIds_[static_cast<size_t>(i)])});
    StatesChanged();
}

void TViewerForm::UpdateViewRect() {
    if (!view_) return;
    const TPoint o = view_->ClientToScreen(TPoint(0, 0));
    host_state().view_rect = ardv_rect{o.X, o.Y, o.X + view_->GetClientWidth(), o.Y + view_->GetClientHeight()};
}

void TViewerForm::Resize() {
    TForm::Resize();
    UpdateViewRect();
}

}  // namespace viewer_app
