#pragma once
// TOpenDialog / TSaveDialog: choosing a file to open or to save. Execute shows the window system's
// dialog through the backend, or, when the backend has none (headless), the platform's own modal
// file form (a name field, the file types of Filter, the files of the folder, an optional extra
// check box); a waiting test-driver answer takes the place of both; it adds the extension of the
// chosen type (or DefaultExt) to a name without one, asks before replacing an existing file
// (ofOverwritePrompt) and refuses a missing one to open (ofFileMustExist). FilterIndex is 1-based,
// as the window system reports it.
#include <functional>
#include <memory>

#include "platform/rtl/string_list.h"
#include "platform/vcl/component.h"
#include "platform/rtl/set.h"
#include "platform/win/messages.h"

enum TOpenOption {
    ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, ofAllowMultiSelect,
    ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn,
    ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks,
    ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent, ofForceShowHidden
};
using TOpenOptions = TSet<TOpenOption>;
using TFileDialogCanCloseEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    // Shows the dialog; true when the user chose a file (FileName, Files, FilterIndex then hold it).
    virtual bool Execute();
    // The dialog's messages: WM_SHOWWINDOW before it shows, WM_COMMAND after the user confirmed
    // (a derived dialog reads and sets the extra check box here).
    virtual void WndProc(TMessage& Message);

    UnicodeString FileName;
    // "Description|*.ext;*.ext2|Description|*.*"
    UnicodeString Filter;
    int FilterIndex = 1;
    UnicodeString DefaultExt;
    UnicodeString InitialDir;
    UnicodeString Title;
    UnicodeString Template;  // the name of a dialog template (kept for the application's use)
    TOpenOptions Options = TOpenOptions{ofHideReadOnly, ofEnableSizing};
    TStringList* const Files;
    // The extra check box (shown when its caption is not empty).
    UnicodeString CheckBoxCaption;
    bool CheckBoxChecked = false;

    TNotifyEvent OnShow;
    TNotifyEvent OnClose;
    TFileDialogCanCloseEvent OnCanClose;

    // The filters as (description, patterns) pairs.
    std::vector<std::pair<UnicodeString, UnicodeString>> FilterList() const;
    virtual bool IsSaveDialog() const { return false; }

protected:
    // The window system's dialog through the backend, or the platform's own form when the
    // backend has none; true when confirmed.
    bool RunSystemDialog(bool& systemAsked);
    bool RunForm();
    // Completes the chosen name (folder, extension) and checks it; false asks again.
    bool Accept(bool systemAsked);

private:
    std::unique_ptr<TStringList> files_;
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* AOwner);
    bool IsSaveDialog() const override { return true; }
};

// The test driver's answers to file dialogs (first in, first out): the answer sets FileName (and
// FilterIndex, CheckBoxChecked...) on the dialog and returns true, or returns false to cancel.
using TFileDialogAnswer = std::function<bool(TOpenDialog* Dialog)>;
void QueueFileDialogAnswer(TFileDialogAnswer answer);
void ClearFileDialogAnswers();
bool HasFileDialogAnswer();
