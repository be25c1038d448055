// The platform's dialogs answered through the driver, the registry store and opening a file with
// its default program.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/automation/menu_choice.h"
#include "platform/vcl/dialogs/file_dialog.h"
#include "platform/vcl/dialogs/input_box.h"
#include "platform/vcl/dialogs/message_box.h"
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/win/registry.h"
#include "platform/win/shell_open.h"
#include "stdctrls_fixture.h"

namespace fs = std::filesystem;

namespace {

// Uses the directory in ARDV_TEST_TMP if that variable is set, and the system temp directory if
// not. The subdirectory is removed and created again, so every test starts with no files from a
// previous run.
fs::path TempDir(const char* name) {
    const char* base = std::getenv("ARDV_TEST_TMP");
    fs::path p = fs::path(base ? base : fs::temp_directory_path().string()) / "stdctrls" / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

TEST_F(StdCtrlsTest, InputBoxIsAnsweredByTypingAndOk) {
    // The callback runs when the next modal form is shown. It finds controls by name, types into
    // the form and presses its buttons.
    driver.AnswerNextModal([&](TCustomForm* f) {
        auto* edit = TDriver::Get<TEdit>(f, u"edt_value");
        EXPECT_EQ(edit->SelText.Get(), u"5");  // the default, selected for typing over
        // The typed text replaces the selected default, so the result is "42" and not "542".
        driver.TypeText(u"42");
        driver.Click(TDriver::Get(f, u"btn_ok"));
    });
    EXPECT_EQ(InputBox(u"User tag", u"Value:", u"5"), u"42");
    driver.AnswerNextModal([&](TCustomForm*) {
        driver.TypeText(u"lost");
        // Escape cancels. InputQuery then returns false and leaves the caller's value unchanged,
        // even though "lost" was typed.
        driver.PressKey(VK_ESCAPE);
    });
    UnicodeString value = u"keep";
    EXPECT_FALSE(InputQuery(u"User tag", u"Value:", value));
    EXPECT_EQ(value, u"keep");
}

TEST_F(StdCtrlsTest, MessageBoxesReturnTheButtonPressed) {
    driver.AnswerNextModal([&](TCustomForm* f) { driver.Click(TDriver::Get(f, u"btn_no")); });
    EXPECT_EQ(MessageBox(nullptr, u"Replace?", u"Save", MB_YESNO | MB_ICONQUESTION), IDNO);
    // MB_DEFBUTTON2 makes Cancel the default button, so Return yields IDCANCEL.
    driver.AnswerNextModal([&](TCustomForm*) { driver.PressKey(VK_RETURN); });  // the default button
    EXPECT_EQ(MessageBox(nullptr, u"Go on?", u"Save", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    driver.AnswerNextModal([&](TCustomForm*) { driver.PressKey(VK_ESCAPE); });
    // Escape on a Yes, No and Cancel dialog gives mrCancel.
    EXPECT_EQ(MessageDlg(u"Delete the filter?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}), mrCancel);
}

TEST_F(StdCtrlsTest, SaveDialogAddsTheTypesExtensionAndAsksBeforeReplacing) {
    fs::path dir = TempDir("save");
    TSaveDialog dialog(nullptr);
    dialog.Filter = u"Workbook|*.xlsx|CSV files|*.csv";
    dialog.DefaultExt = u"xlsx";
    dialog.InitialDir = Utf8ToUtf16(dir.string());
    dialog.Options = dialog.Options + TOpenOptions{ofOverwritePrompt};
    dialog.CheckBoxCaption = u"Open in the default program";
    dialog.CheckBoxChecked = true;
    // The queued answer fills in the dialog and returns true to accept it. Filter 2 is CSV, so
    // ".csv" is added instead of the default "xlsx".
    AnswerNextFileDialog([](TOpenDialog* d) {
        d->FileName = u"report";
        d->FilterIndex = 2;
        d->CheckBoxChecked = false;
        return true;
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, Utf8ToUtf16((dir / "report.csv").string()));
    EXPECT_FALSE(dialog.CheckBoxChecked);

    // An existing file: "No" asks again, the second answer cancels, and nothing is chosen.
    std::ofstream(dir / "report.csv") << "x";
    // Three answers are queued in the order they are used. First the existing file is picked, then
    // the replace prompt is answered No, then the dialog shown again is cancelled.
    AnswerNextFileDialog([](TOpenDialog* d) { d->FileName = u"report.csv"; return true; });
    driver.AnswerNextModal([&](TCustomForm* f) { driver.Click(TDriver::Get(f, u"btn_no")); });
    AnswerNextFileDialog([](TOpenDialog*) { return false; });
    EXPECT_FALSE(dialog.Execute());
    // Cancelling keeps the file name from the earlier run.
    EXPECT_EQ(dialog.FileName, Utf8ToUtf16((dir / "report.csv").string()));

    // The platform's own form, answered like any modal form.
    driver.AnswerNextModal([&](TCustomForm* f) {
        auto* files = TDriver::Get(f, u"lst_files");
        (void)files;
        // The check box was cleared just before Execute, so this click turns it on.
        auto* check = TDriver::Get<TCheckBox>(f, u"chk_extra");
        driver.Click(check);
        auto* name = TDriver::Get<TEdit>(f, u"edt_file_name");
        // Filter 1 is Workbook, so the bare name "other" gets ".xlsx" added.
        name->Text = u"other";
        driver.Click(TDriver::Get(f, u"btn_ok"));
    });
    dialog.FilterIndex = 1;
    dialog.CheckBoxChecked = false;
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, Utf8ToUtf16((dir / "other.xlsx").string()));
    EXPECT_TRUE(dialog.CheckBoxChecked);
    // Drops any unused queued answers, so none of them reaches a later test.
    ClearFileDialogAnswers();
}

TEST_F(StdCtrlsTest, RegistryStoreRoundTripsAndWritesAtomically) {
    fs::path dir = TempDir("registry");
    // Points the store at a file in the test directory, so the test reads and writes that file.
    TRegistryStore::SetPath((dir / "registry.dat").string());
    {
        TRegistry reg;
        reg.RootKey = HKEY_CURRENT_USER;
        // Opening with false does not create the key, so it fails on a new store. Opening with
        // true creates it.
        EXPECT_FALSE(reg.OpenKey(u"Software\\Maker\\Common", false));
        ASSERT_TRUE(reg.OpenKey(u"Software\\Maker\\Common", true));
        const unsigned char layout[] = {1, 0, 2, 0, 0xFF, 7};
        reg.WriteBinaryData(u"PlanColumns", layout, sizeof(layout));
        reg.WriteString(u"Name", u"Zażółć");
        reg.WriteInteger(u"Count", -3);
    }
    {
        TRegistry reg;
        // A leading backslash and any letter case reach the same key and value names.
        ASSERT_TRUE(reg.OpenKey(u"\\software\\maker\\COMMON", false));  // letter case does not matter
        EXPECT_TRUE(reg.ValueExists(u"plancolumns"));
        unsigned char buffer[16] = {};
        EXPECT_EQ(reg.GetDataSize(u"PlanColumns"), 6);
        EXPECT_EQ(reg.ReadBinaryData(u"PlanColumns", buffer, sizeof(buffer)), 6);
        EXPECT_EQ(buffer[4], 0xFF);
        // A buffer smaller than the 6 stored bytes makes the read throw. It does not cut the data
        // short.
        EXPECT_THROW(reg.ReadBinaryData(u"PlanColumns", buffer, 3), ERegistryException);
        // Reading a string value as an integer throws instead of converting it.
        EXPECT_THROW(reg.ReadInteger(u"Name"), ERegistryException);
        EXPECT_EQ(reg.ReadString(u"Name"), u"Zażółć");
        EXPECT_EQ(reg.ReadInteger(u"Count"), -3);
        // A missing value reads as an empty string, with no exception.
        EXPECT_EQ(reg.ReadString(u"Missing"), u"");
        EXPECT_TRUE(reg.DeleteValue(u"Name"));
        EXPECT_FALSE(reg.ValueExists(u"Name"));
    }
    // No temporary file stays behind (the lock file beside the store stays for good); a damaged
    // file reads as empty and is kept aside.
    int files = 0;
    // Counts every regular file except the lock file. A count of 1 means only registry.dat is left
    // and no temporary file stayed behind.
    for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() && e.path().filename() != "registry.dat.lock" ? 1 : 0;
    EXPECT_EQ(files, 1);
    std::ofstream(dir / "registry.dat", std::ios::trunc) << "garbage";
    {
        TRegistry reg;
        // The damaged file reads as an empty store, and creating a key in it still works.
        EXPECT_FALSE(reg.KeyExists(u"Software"));
        ASSERT_TRUE(reg.OpenKey(u"Software\\New", true));
    }
    EXPECT_TRUE(fs::exists(dir / "registry.dat.bad"));
    // An empty path sets the store back, so later tests do not use this directory.
    TRegistryStore::SetPath("");
}

TEST_F(StdCtrlsTest, DefaultProgramGetsTheFileAsOneArgument) {
    fs::path dir = TempDir("open");
    fs::path file = dir / "a b; rm -rf x.csv";
    std::ofstream(file) << "x";
    std::vector<std::string> seen;
    // The launcher is replaced by one that records the argument list it gets and reports success,
    // so no real program starts.
    SetProgramLauncher([&](const std::vector<std::string>& argv) {
        seen = argv;
        return true;
    });
    // Following the ShellExecute convention, a result above 32 means success.
    EXPECT_GT(ShellExecuteW(nullptr, u"open", Utf8ToUtf16(file.string()).c_str(), nullptr, nullptr, SW_HIDE), 32);
    // The whole path, with its spaces and semicolon, reaches the launcher as a single argument
    // after "xdg-open".
    EXPECT_EQ(seen, (std::vector<std::string>{"xdg-open", file.string()}));
    // A file that does not exist gives SE_ERR_FNF.
    EXPECT_EQ(ShellExecuteW(nullptr, u"open", u"/no/such/file.csv", nullptr, nullptr, SW_HIDE), SE_ERR_FNF);
    // Puts back the default launcher for later tests.
    SetProgramLauncher(nullptr);
}

}  // namespace
