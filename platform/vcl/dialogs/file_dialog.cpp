/*
 * Runs open and save dialogs. Execute takes each answer first from a queue of answer functions
 * filled by QueueFileDialogAnswer, otherwise from the backend's system dialog. It falls back to a
 * form built here when the backend reports that dialog unavailable. Every confirmed answer goes
 * through Accept, which completes the name with a folder and an extension, asks about replacing a
 * file and checks that the file or folder exists. A refused name makes Execute ask again, and if
 * nothing is accepted, FileName and FilterIndex return to their values from before the call.
 */
#include "platform/vcl/dialogs/file_dialog.h"

#include <algorithm>
#include <deque>
#include <filesystem>

#include "platform/backend/backend.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/dialogs/dialog_form.h"
#include "platform/vcl/dialogs/message_box.h"
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/combo_box.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/label.h"
#include "platform/vcl/stdctrls/list_box.h"

namespace {
// A function-local static, so the queue exists on first use; all dialogs share it and take answers
// from the front in the order they were queued.
std::deque<TFileDialogAnswer>& Answers() {
    static std::deque<TFileDialogAnswer> q;
    return q;
}

// "*.csv" -> "csv"; nothing for patterns that name no one extension.
UnicodeString ExtensionOfPattern(const UnicodeString& patterns) {
    UnicodeString first = patterns.substr(0, patterns.find(u';'));
    // Only the pattern before the first ';' counts: "*.txt;*.log" gives "txt", while "*.*" and
    // "*." give nothing.
    if (first.size() < 3 || first.compare(0, 2, u"*.") != 0) return UnicodeString();
    UnicodeString ext = first.substr(2);
    if (ext.find_first_of(u"*?") != UnicodeString::npos) return UnicodeString();
    return ext;
}

bool MatchesPattern(const UnicodeString& name, const UnicodeString& patterns) {
    size_t start = 0;
    // Matching ignores case and treats each ';'-separated, trimmed pattern on its own. "*" and
    // "*.*" match every name, and a leading '*' matches the rest of the pattern as a suffix, so
    // "*.csv" matches "Data.CSV". Any other pattern must equal the whole name, and '?' or an inner
    // '*' is compared literally.
    UnicodeString lower = LowerCase(name);
    while (start <= patterns.size()) {
        size_t end = patterns.find(u';', start);
        UnicodeString p = LowerCase(Trim(patterns.substr(start, end == UnicodeString::npos ? UnicodeString::npos : end - start)));
        if (p == u"*" || p == u"*.*") return true;
        if (p.size() > 1 && p[0] == u'*' && lower.size() >= p.size() - 1 &&
            lower.compare(lower.size() - (p.size() - 1), p.size() - 1, p.substr(1)) == 0)
            return true;
        if (p == lower) return true;
        if (end == UnicodeString::npos) break;
        start = end + 1;
    }
    return false;
}
}  // namespace

void QueueFileDialogAnswer(TFileDialogAnswer answer) { Answers().push_back(std::move(answer)); }
void ClearFileDialogAnswers() { Answers().clear(); }
bool HasFileDialogAnswer() { return !Answers().empty(); }

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner), Files(new TStringList), files_(Files) {}

TOpenDialog::~TOpenDialog() { Destroying(); }

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

// Execute passes a WM_SHOWWINDOW message here before asking and a WM_COMMAND after an accepted
// answer; both are ignored at this level.
void TOpenDialog::WndProc(TMessage&) {}

std::vector<std::pair<UnicodeString, UnicodeString>> TOpenDialog::FilterList() const {
    std::vector<std::pair<UnicodeString, UnicodeString>> out;
    std::vector<UnicodeString> parts;
    size_t start = 0;
    for (;;) {
        // Filter alternates description and pattern: "Text|*.txt|All|*.*" gives (Text, *.txt) and
        // (All, *.*). An odd last part is dropped, and an empty Filter gives no pairs.
        size_t bar = Filter.find(u'|', start);
        parts.push_back(Filter.substr(start, bar == UnicodeString::npos ? UnicodeString::npos : bar - start));
        if (bar == UnicodeString::npos) break;
        start = bar + 1;
    }
    for (size_t i = 0; i + 1 < parts.size(); i += 2) out.emplace_back(parts[i], parts[i + 1]);
    return out;
}

bool TOpenDialog::Execute() {
    TMessage show;
    show.Msg = WM_SHOWWINDOW;
    show.WParam = 1;
    WndProc(show);
    if (OnShow) OnShow(this);
    Files->Clear();
    // These are put back if no answer is accepted, so a cancel leaves the dialog as it was.
    UnicodeString proposed = FileName;
    int proposedFilter = FilterIndex;
    bool ok = false;
    bool systemAsked = false;
    // Refused names (replace? no; missing file) ask again; answers run out, so this ends.
    for (int attempt = 0; attempt < 32 && !ok; ++attempt) {
        bool confirmed = false;
        if (!Answers().empty()) {
            TFileDialogAnswer answer = std::move(Answers().front());
            Answers().pop_front();
            // A queued answer receives the dialog and returns whether it confirms; it does not
            // touch systemAsked, which keeps its last value.
            confirmed = answer(this);
        } else {
            confirmed = RunSystemDialog(systemAsked);
        }
        // A refusal by the answer or the system dialog ends the loop at once; only names refused
        // by Accept or OnCanClose lead to another attempt.
        if (!confirmed) break;
        ok = Accept(systemAsked);
        if (ok && OnCanClose) OnCanClose(this, ok);
    }
    if (!ok) {
        FileName = proposed;
        FilterIndex = proposedFilter;
    } else {
        TMessage command;
        command.Msg = WM_COMMAND;
        WndProc(command);
    }
    if (OnClose) OnClose(this);
    return ok;
}

bool TOpenDialog::RunSystemDialog(bool& systemAsked) {
    systemAsked = false;
    BackendFileDialog d;
    d.Save = IsSaveDialog();
    d.Title = Title;
    d.InitialDir = InitialDir;
    d.FileName = FileName;
    d.DefaultExt = DefaultExt;
    d.Filters = FilterList();
    d.FilterIndex = FilterIndex;
    d.OverwritePrompt = Options.Contains(ofOverwritePrompt);
    d.MultiSelect = Options.Contains(ofAllowMultiSelect);
    d.CheckBoxCaption = CheckBoxCaption;
    d.CheckBoxChecked = CheckBoxChecked;
    BackendWindow owner = 0;
    // The active form's top-level window owns the system dialog; with no screen, active form or
    // window the owner stays 0.
    if (TCustomForm* f = Screen ? Screen->ActiveForm() : nullptr; f && f->TopLevelWindow()) owner = f->TopLevelWindow()->Id();
    switch (Backend().RunFileDialog(d, owner)) {
    // Here the built-in form is used, and systemAsked stays false, so Accept asks about replacing
    // a file itself.
    case BackendDialogResult::Unavailable: return RunForm();
    case BackendDialogResult::Cancel: return false;
    case BackendDialogResult::Ok: break;
    }
    FileName = d.FileName;
    FilterIndex = d.FilterIndex;
    CheckBoxChecked = d.CheckBoxChecked;
    Files->Clear();
    for (auto& f : d.Files) Files->Add(f);
    // The system's dialog has asked about replacing a file already.
    systemAsked = true;
    return true;
}

bool TOpenDialog::Accept(bool systemAsked) {
    auto filters = FilterList();
    // An empty name is refused, so Execute asks again.
    if (FileName.empty()) return false;
    namespace fs = std::filesystem;
    fs::path path(Utf16ToUtf8(FileName));
    if (path.is_relative() && !InitialDir.empty()) path = fs::path(Utf16ToUtf8(InitialDir)) / path;
    // A name without an extension gets the extension of the first pattern of the 1-based
    // FilterIndex, else DefaultExt. For example, "report" with InitialDir "docs" and the filter
    // "*.csv" becomes docs joined with report.csv.
    if (!path.has_extension()) {
        UnicodeString ext;
        if (FilterIndex >= 1 && FilterIndex <= static_cast<int>(filters.size()))
            ext = ExtensionOfPattern(filters[static_cast<size_t>(FilterIndex - 1)].second);
        if (ext.empty()) ext = DefaultExt;
        if (!ext.empty()) path += "." + Utf16ToUtf8(ext);
    }
    FileName = Utf8ToUtf16(path.string());
    std::error_code ec;
    // With the error_code overload a failed check counts as not existing instead of throwing.
    bool exists = fs::exists(path, ec);
    if (IsSaveDialog()) {
        // The prompt defaults to No, and any answer but Yes refuses the name.
        if (exists && Options.Contains(ofOverwritePrompt) && !systemAsked) {
            UnicodeString text = Utf8ToUtf16(path.filename().string()) + u" already exists.\nDo you want to replace it?";
            if (MessageBox(nullptr, text, Title.empty() ? UnicodeString(u"Save As") : Title,
                           MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return false;
        }
        if (Options.Contains(ofPathMustExist) && !fs::is_directory(path.parent_path(), ec)) {
            MessageBox(nullptr, Utf8ToUtf16(path.parent_path().string()) + u"\nThe folder does not exist.",
                       Title.empty() ? UnicodeString(u"Save As") : Title, MB_OK | MB_ICONWARNING);
            return false;
        }
    } else if (!exists && Options.Contains(ofFileMustExist)) {
        MessageBox(nullptr, Utf8ToUtf16(path.filename().string()) + u"\nFile not found.",
                   Title.empty() ? UnicodeString(u"Open") : Title, MB_OK | MB_ICONWARNING);
        return false;
    }
    // A single name in Files is replaced by the completed FileName; several names from the system
    // dialog stay as given.
    if (Files->Count() <= 1) {
        Files->Clear();
        Files->Add(FileName);
    }
    return true;
}

bool TOpenDialog::RunForm() {
    bool save = IsSaveDialog();
    // The form lists the files of InitialDir, or of the current folder, that match the chosen
    // type, with an edit for the name and an optional check box. It writes the choice back to
    // FileName, FilterIndex and CheckBoxChecked only on OK.
    auto form = std::make_unique<TDialogForm>(Title.empty() ? UnicodeString(save ? u"Save As" : u"Open") : Title);
    form->Name = u"dlg_file";
    form->SetClientSize(400, 300);
    auto label = [&](const char16_t* name, const char16_t* caption, int y) {
        auto* l = new TLabel(form.get());
        l->Name = name;
        l->Caption = caption;
        l->SetBounds(10, y + 3, 90, 13);
        l->Parent = form.get();
        return l;
    };
    auto* files = new TListBox(form.get());
    files->Name = u"lst_files";
    files->SetBounds(10, 10, 380, 170);
    files->Parent = form.get();
    label(u"lbl_file_name", u"File &name:", 190);
    auto* name = new TEdit(form.get());
    name->Name = u"edt_file_name";
    name->SetBounds(100, 190, 290, 21);
    name->Parent = form.get();
    name->Text = Utf8ToUtf16(std::filesystem::path(Utf16ToUtf8(FileName)).filename().string());
    label(u"lbl_filter", save ? u"Save as &type:" : u"Files of &type:", 218);
    auto* types = new TComboBox(form.get());
    types->Name = u"cmb_filter";
    types->Style = csDropDownList;
    types->SetBounds(100, 218, 290, 21);
    types->Parent = form.get();
    auto filters = FilterList();
    for (auto& f : filters) types->Items->Add(f.first);
    // FilterIndex is 1-based and the combo index 0-based: 0 becomes index 0, and 5 with two
    // filters becomes index 1.
    types->ItemIndex = std::clamp(FilterIndex, 1, std::max(1, static_cast<int>(filters.size()))) - 1;
    TCheckBox* extra = nullptr;
    if (!CheckBoxCaption.empty()) {
        extra = new TCheckBox(form.get());
        extra->Name = u"chk_extra";
        extra->ClicksDisabled = true;
        extra->Caption = CheckBoxCaption;
        extra->Checked = CheckBoxChecked;
        extra->SetBounds(100, 246, 290, 17);
        extra->Parent = form.get();
    }
    UnicodeString dir = InitialDir.empty() ? Utf8ToUtf16(std::filesystem::current_path().string()) : InitialDir;
    auto list = [&]() {
        files->Items->BeginUpdate();
        files->Items->Clear();
        std::error_code ec;
        UnicodeString patterns = types->ItemIndex.Get() >= 0 ? filters[static_cast<size_t>(types->ItemIndex.Get())].second : UnicodeString(u"*");
        std::vector<UnicodeString> names;
        // A folder that cannot be read leaves the list empty instead of throwing, because the
        // error_code overloads are used.
        for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(Utf16ToUtf8(dir)), ec)) {
            if (!e.is_regular_file(ec)) continue;
            UnicodeString n = Utf8ToUtf16(e.path().filename().string());
            if (MatchesPattern(n, patterns)) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        for (auto& n : names) files->Items->Add(n);
        files->Items->EndUpdate();
    };
    list();
    types->OnChange = [&](TObject*) { list(); };
    files->OnClick = [&](TObject*) {
        if (files->ItemIndex.Get() >= 0) name->Text = files->Items->Strings(files->ItemIndex.Get());
    };
    files->OnDblClick = [&](TObject*) {
        if (files->ItemIndex.Get() >= 0) form->ModalResult = mrOk;
    };
    form->AddButton(u"btn_ok", save ? u"&Save" : u"&Open", mrOk)->Default = true;
    form->AddButton(u"btn_cancel", u"Cancel", mrCancel)->Cancel = true;
    form->FitButtons(268, false);
    form->ActiveControl = name;
    // Cancel and an empty name both count as not confirmed.
    if (form->ShowModal() != mrOk || name->Text.Get().empty()) return false;
    UnicodeString chosen = name->Text.Get();
    // A relative name is joined to the listed folder, which is the current folder when InitialDir
    // is empty.
    FileName = std::filesystem::path(Utf16ToUtf8(chosen)).is_absolute() ? chosen
                                                                          : Utf8ToUtf16((std::filesystem::path(Utf16ToUtf8(dir)) / Utf16ToUtf8(chosen)).string());
    FilterIndex = types->ItemIndex.Get() + 1;
    if (extra) CheckBoxChecked = extra->Checked;
    return true;
}
