// The viewer's window commands on a small form of standard controls, headless: finding windows by
// name or caption, clicks, typing, keys, check boxes, combo boxes, popup menus, modal answers,
// grids and snapshots, and the errors a script gets for what is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "host/core/host.h"
#include "host/viewer/script.h"
#include "host/viewer/window/ui_session.h"
#include "host/viewer/window/window_session.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/stdctrls/button.h"
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/combo_box.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/label.h"
#include "platform/vcl/stdctrls/panel.h"

namespace {

// Runs the text in-process under the script name "test", which is why errors read "test:N: error:
// ...".
viewer_app::ScriptResult RunScript(const std::string& text) { return viewer_app::run_script_text(text, "test"); }

// Each test gets a visible form, frm_test, with one control of each kind the script commands act
// on. Handlers count clicks and selections and record the menu choice and the prompt's result, so
// a test can check what actually reached the form. close_ui runs before and after, so no window
// from another test can be found by name.
class UiCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewer_app::close_ui();
        viewer_app::ui_driver();
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetName(u"frm_test");
        form->Caption = u"Test window";
        form->SetBounds(10, 10, 420, 300);
        edit = Add<TEdit>(u"edt_name", 10, 10, 150, 22);
        check = Add<TCheckBox>(u"chk_case", 10, 40, 150, 20);
        combo = Add<TComboBox>(u"cmb_field", 10, 70, 150, 22);
        // A drop-down list only takes values from Items, so a choice outside them, such as
        // "Colour", fails.
        combo->Style = csDropDownList;
        for (const char16_t* s : {u"Name", u"Entity", u"User tag"}) combo->Items->Add(s);
        combo->OnSelect = [this](TObject*) { ++selects; };
        button = Add<TButton>(u"btn_go", 200, 10, 80, 26);
        // The ampersand stays in the caption; the text command reports it as "&Go".
        button->Caption = u"&Go";
        button->OnClick = [this](TObject*) { ++clicks; };
        ask = Add<TButton>(u"btn_ask", 200, 40, 80, 26);
        ask->OnClick = [this](TObject*) { asked = AskYesNo(); };
        panel = Add<TPanel>(u"pnl_menu", 200, 80, 150, 80);
        // The popup holds "Show", with a nested "With children", and a disabled "Off"; a menu path
        // such as "Show/With children" walks that nesting.
        auto* menu = new TPopupMenu(form.get());
        auto* show = new TMenuItem(menu);
        show->Caption = u"&Show";
        menu->Items->Add(show);
        auto* children = new TMenuItem(menu);
        children->Caption = u"With children";
        children->OnClick = [this](TObject*) { chosen = "with children"; };
        show->Add(children);
        auto* off = new TMenuItem(menu);
        off->Caption = u"Off";
        off->SetEnabled(false);
        menu->Items->Add(off);
        panel->SetPopupMenu(menu);
        // Messages are processed after Show so the form is on screen before any script looks for
        // it.
        form->Show();
        viewer_app::ui_driver().ProcessMessages();
    }
    void TearDown() override {
        // The form is destroyed before close_ui, and the controls it owns go with it.
        form.reset();
        viewer_app::close_ui();
    }

    template <class T>
    T* Add(const char16_t* name, int x, int y, int w, int h) {
        // Each control is owned by the form, so the raw pointers stay valid until form.reset().
        // Setting Parent places it inside the form.
        auto* c = new T(form.get());
        c->SetName(name);
        c->Parent = form.get();
        c->SetBounds(x, y, w, h);
        return c;
    }

    // A modal prompt with a question and two buttons.
    int AskYesNo() {
        // The dialog lives on the stack, and ShowModal returns the ModalResult of the button
        // pressed. A script answers it by caption ("Nie" gives mrNo), and an unanswered prompt
        // closes with mrCancel.
        TForm dialog(nullptr, 0);
        dialog.SetName(u"dlg_ask");
        dialog.Caption = u"Pytanie";
        dialog.SetBounds(50, 50, 200, 100);
        auto* question = new TLabel(&dialog);
        question->Parent = &dialog;
        question->SetBounds(10, 10, 180, 20);
        question->Caption = u"Usunąć?";
        int i = 0;
        for (auto [caption, result] : {std::pair{u"Tak", mrYes}, std::pair{u"Nie", mrNo}}) {
            auto* b = new TButton(&dialog);
            b->Parent = &dialog;
            // i grows after use, so the buttons sit at x 10 and 100.
            b->SetBounds(10 + 90 * i++, 40, 80, 26);
            b->Caption = caption;
            b->ModalResult = result;
        }
        return dialog.ShowModal();
    }

    std::unique_ptr<TForm> form;
    TEdit* edit = nullptr;
    TCheckBox* check = nullptr;
    TComboBox* combo = nullptr;
    TButton* button = nullptr;
    TButton* ask = nullptr;
    TPanel* panel = nullptr;
    // asked stays -1 until a prompt has returned.
    int clicks = 0, selects = 0, asked = -1;
    std::string chosen;
};

TEST_F(UiCommandsTest, WindowsAreListedAndFoundByNameOrCaption) {
    // The window is found once by caption and once by name; a click with a point inside the button
    // counts too, hence two clicks.
    viewer_app::ScriptResult r = RunScript("windows\nui \"Test window\" btn_go click\nui frm_test btn_go click 5 5\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("window \"Test window\" TForm 420x300 frm_test\n"), std::string::npos) << r.out;
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiCommandsTest, TypingKeysChecksAndChoicesActAsAPersonWould) {
    // Backspace removes the last character of "wall 1", leaving "wall "; choosing Entity gives
    // index 1.
    viewer_app::ScriptResult r = RunScript(
        "ui frm_test edt_name type \"wall 1\"\n"
        "ui frm_test edt_name key Backspace\n"
        "ui frm_test chk_case check on\n"
        "ui frm_test cmb_field choose Entity\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(edit->GetText(), u"wall ");
    EXPECT_TRUE(check->GetChecked());
    EXPECT_EQ(combo->GetItemIndex(), 1);
    EXPECT_EQ(selects, 1) << "the choice reached OnSelect as a user's would";
    // Unchecking a box that is already off succeeds without error.
    r = RunScript("ui frm_test chk_case check off\nui frm_test chk_case check off\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(check->GetChecked());
}

TEST_F(UiCommandsTest, MenusAndPromptsAreAnsweredFromInsideTheirLoops) {
    // The menu answer is queued before the right-click opens the popup and is taken from inside
    // the popup's loop.
    viewer_app::ScriptResult r = RunScript("menu \"Show/With children\"\nui frm_test pnl_menu rclick\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(chosen, "with children");
    r = RunScript("answer Nie\nui frm_test btn_ask click\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(asked, mrNo);
    EXPECT_NE(r.out.find("asked dlg_ask \"Pytanie\": \"Usunąć?\"\n"), std::string::npos) << r.out;
    r = RunScript("answer cancel\nui frm_test btn_ask click\n");
    EXPECT_EQ(asked, mrCancel);
    // A missing or disabled item closes the menu and says why; the script goes on and fails.
    chosen.clear();
    // Two failed lines give status 2 here, and the three failures below give 3.
    r = RunScript("menu Missing\nui frm_test pnl_menu rclick\nmenu Off\nui frm_test pnl_menu rclick\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("test:1: error: menu Missing: no menu item \"Missing\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("test:3: error: menu Off: menu item \"Off\" is disabled"), std::string::npos) << r.err;
    EXPECT_TRUE(chosen.empty());
    // No popup is left open after the failures.
    EXPECT_EQ(TPopupMenu::Current(), nullptr);
}

TEST_F(UiCommandsTest, APromptNothingAnswersAndAnAnswerNothingTakesFailTheScript) {
    // The prompt closes (cancelled) and the script goes on; the answers left over go with the
    // script, so the next script's prompt does not take them.
    viewer_app::ScriptResult r = RunScript("ui frm_test btn_ask click\nanswer Tak\nmenu Show\nui frm_test btn_go click\n");
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(asked, mrCancel);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(r.err.find("test:1: error: modal window \"dlg_ask\" closed: no answer was waiting for it"),
              std::string::npos) << r.err;
    EXPECT_NE(r.err.find("test:2: error: answer Tak: no window came for it"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("test:3: error: menu Show: no window came for it"), std::string::npos) << r.err;
    // No answer left from the previous script reaches this prompt, so "Nie" is taken.
    r = RunScript("answer Nie\nui frm_test btn_ask click\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(asked, mrNo);
}

TEST_F(UiCommandsTest, TextShowsWhatEachControlShows) {
    check->SetChecked(true);
    check->Caption = u"Match case";
    combo->ItemIndex = 2;
    edit->SetText(u"wall");
    button->SetEnabled(false);
    viewer_app::ScriptResult r = RunScript(
        "text frm_test btn_go\ntext frm_test chk_case\ntext frm_test cmb_field\ntext frm_test edt_name\n"
        "text \"Test window\" .\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "text \"&Go\"\nenabled no\n"
              "text \"Match case\"\nstate checked\nenabled yes\n"
              "text \"User tag\"\nitem \"Name\"\nitem \"Entity\"\nitem \"User tag\" chosen\nenabled yes\n"
              "text \"wall\"\nenabled yes\n"
              "text \"Test window\"\nenabled yes\n");
    r = RunScript("text frm_test btn_none\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no control btn_none"), std::string::npos) << r.err;
}

// The selection in id order, whoever made it.
TEST_F(UiCommandsTest, SelectionListsTheSelectedIdsInOrder) {
    host::Host& h = host::Host::instance();
    h.reset();
    auto model = std::make_unique<host::Model>();
    // The objects are added as 30, 10, 20, and the selection is printed sorted (10 30) whatever
    // order select was given.
    for (object_id id : {30, 10, 20}) model->add_object(id);
    h.set_model(std::move(model));
    viewer_app::ScriptResult r = RunScript("selection\nselect 30 10\nselection\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "selection none\nselected 2\nselection 10 30\n");
    // The host is reset again so later tests start without this model.
    h.reset();
}

TEST_F(UiCommandsTest, BadTargetsAndArgumentsFailWithAReason) {
    // Each line fails alone with status 1. The coordinate cases reject values past the 32-bit
    // signed maximum, one past the unsigned maximum, and a large negative Y.
    const struct { const char* line; const char* reason; } cases[] = {
        {"ui frm_none btn_go click", "no window frm_none"},
        {"ui frm_test btn_none click", "no control btn_none"},
        {"ui frm_test edt_name key Hyper+Q", "unknown key Hyper+Q"},
        {"ui frm_test btn_go check on", "is not a check box"},
        {"ui frm_test cmb_field choose Colour", "no item \"Colour\""},
        {"ui frm_test edt_name choose Name", "is not a combo box"},
        {"ui frm_test btn_go click 5", "a point is X Y"},
        {"ui frm_test btn_go click 2147483647 2147483647", "bad X '2147483647'"},
        {"ui frm_test btn_go click 4294967296 5", "bad X '4294967296'"},
        {"ui frm_test btn_go click 5 -40000", "bad Y '-40000'"},
        {"grid frm_test btn_go", "is not a grid"},
        {"wait -5", "0 to 600000"},
    };
    for (const auto& c : cases) {
        viewer_app::ScriptResult r = RunScript(std::string(c.line) + "\n");
        EXPECT_EQ(r.status, 1) << c.line;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.line << ": " << r.err;
    }
    // No clicks shows that no failing line reached the button.
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiCommandsTest, KeyNamesParse) {
    // Key names ignore case ("esc"), join modifiers with "+", and map a single letter or digit to
    // its character code.
    const struct { const char* name; WORD key; bool ctrl, shift, alt; } cases[] = {
        {"Enter", VK_RETURN, false, false, false}, {"esc", VK_ESCAPE, false, false, false},
        {"Ctrl+C", 'C', true, false, false},       {"Shift+Tab", VK_TAB, false, true, false},
        {"Alt+F4", VK_F4, false, false, true},     {"Ctrl+Shift+Down", VK_DOWN, true, true, false},
        {"PgDn", VK_NEXT, false, false, false},    {"7", '7', false, false, false},
    };
    for (const auto& c : cases) {
        WORD key = 0;
        TShiftState shift;
        ASSERT_TRUE(viewer_app::parse_key(c.name, key, shift)) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(shift.Contains(ssCtrl), c.ctrl) << c.name;
        EXPECT_EQ(shift.Contains(ssShift), c.shift) << c.name;
        EXPECT_EQ(shift.Contains(ssAlt), c.alt) << c.name;
    }
    WORD key = 0;
    TShiftState shift;
    // Rejected: an empty name, a function key past F12, a modifier with no key, an unknown
    // modifier, and two letters.
    for (const char* bad : {"", "F13", "Ctrl+", "Super+A", "ab"}) EXPECT_FALSE(viewer_app::parse_key(bad, key, shift)) << bad;
}

TEST_F(UiCommandsTest, SnapshotsArePicturesOfTheClientArea) {
    const std::string dir = std::string(ARDV_BINARY_DIR) + "/test-tmp/ui_commands";
    std::filesystem::remove_all(dir);
    // "snapshot" writes to the given file, and "snapshots" writes one picture per window into the
    // folder, named after the window (frm_test.png).
    viewer_app::ScriptResult r = RunScript("snapshot \"Test window\" " + dir + "/one.png\nsnapshots " + dir + "\n");
    EXPECT_EQ(r.status, 0) << r.err;
    TBitmap one, all;
    one.LoadFromPngFile(dir + "/one.png");
    all.LoadFromPngFile(dir + "/frm_test.png");
    // The picture has the client area's size, not the 420x300 bounds of the window.
    EXPECT_EQ(one.GetWidth(), form->GetClientWidth());
    EXPECT_EQ(one.GetHeight(), form->GetClientHeight());
    EXPECT_EQ(all.GetWidth(), one.GetWidth());
}

}  // namespace
