#pragma once
// Modal message boxes: MessageBox with the window system's MB_* flags and ID* answers, and
// MessageDlg with the framework's dialog types and button sets. Both are forms of the platform
// (icon, text, buttons; Enter presses the default button, Esc the cancelling one), so the test
// driver answers them like any modal form: the buttons are named btn_ok, btn_cancel, btn_yes,
// btn_no, btn_abort, btn_retry, btn_ignore, the text lbl_message.
#include "platform/rtl/unicode_string.h"
#include "platform/vcl/control_types.h"
#include "platform/rtl/set.h"
#include "platform/win/window_api.h"

constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONSTOP = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_TOPMOST = 0x40000;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// Shows the box and returns the ID of the button pressed (IDCANCEL, or IDNO/IDOK for boxes
// without a cancel button, when it is closed otherwise).
int MessageBox(HWND hWnd, const UnicodeString& Text, const UnicodeString& Caption, UINT Type);

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

// Returns the modal result of the button pressed (mrYes, mrOk...).
int MessageDlg(const UnicodeString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
void ShowMessage(const UnicodeString& Msg);

class TApplication;
// Errors that reach the message loop show in a message box on a real window system; without one
// (the headless backend) they are written to the error stream. The application's constructor
// installs this.
void InstallErrorBox(TApplication& app);
