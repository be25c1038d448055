// Keyboard: focus with enter/exit, tab order and SelectNext, key events with Key = 0 consuming,
// popup-menu shortcuts before KeyDown, "wants keys", KeyPreview and GetKeyState in handlers.
#include "tests/platform/vcl/vcl_test_support.h"

#include "platform/rtl/exceptions.h"
#include "platform/vcl/menus/popup_menu.h"

namespace {

using KeyboardTest = VclTest;

struct Three {
    Log log;
    TForm* form;
    TLogControl* panel;
    TLogControl* a;
    TLogControl* b;
    TLogControl* c;
};

Three MakeThree(VclTest* t, TForm* f) {
    Three s{{}, f, nullptr, nullptr, nullptr, nullptr};
    s.a = new TLogControl(f, f, "a", &s.log, TRect(0, 0, 50, 20));
    s.panel = new TLogControl(f, f, "panel", &s.log, TRect(0, 30, 200, 130));
    s.panel->TabStop = false;
    s.b = new TLogControl(f, s.panel, "b", &s.log, TRect(0, 0, 50, 20));
    s.c = new TLogControl(f, s.panel, "c", &s.log, TRect(0, 30, 50, 50));
    for (TLogControl* x : {s.a, s.panel, s.b, s.c}) x->logPaint = false;
    (void)t;
    return s;
}

TEST_F(KeyboardTest, ShowingFocusesTheFirstTabStopAndFocusMovesWithEnterAndExit) {
    TForm* f = NewForm();
    Three s = MakeThree(this, f);
    f->Show();
    driver.ProcessMessages();
    EXPECT_TRUE(s.a->Focused());
    EXPECT_EQ(f->ActiveControl, s.a);
    EXPECT_EQ(GetFocus(), s.a->Handle());
    s.log.clear();
    s.c->SetFocus();
    EXPECT_EQ(s.log, (Log{"a:exit", "panel:enter", "c:enter"}));
    s.log.clear();
    s.b->SetFocus();  // within the panel: the panel neither leaves nor enters
    EXPECT_EQ(s.log, (Log{"c:exit", "b:enter"}));
    s.log.clear();
    s.a->SetFocus();
    EXPECT_EQ(s.log, (Log{"b:exit", "panel:exit", "a:enter"}));
    EXPECT_EQ(Screen->ActiveControl(), s.a);
}

// A control whose exit can be refused: it takes the focus back from inside its exit, as the
// library's edits do when their OnExit says no. With a modal form given, the exit runs it first
// (a message).
class TRefusingControl : public TLogControl {
public:
    using TLogControl::TLogControl;
    bool refuse = true;
    TForm* modal = nullptr;

protected:
    void DoExit() override {
        TLogControl::DoExit();
        if (modal) modal->ShowModal();
        if (refuse) SetFocus();
    }
};

TEST_F(KeyboardTest, AModalWindowInsideAnExitGivesTheFocusBackToTheControlBeingLeft) {
    // Refused: the focus stays, the target hears nothing. Let go: the target gets the focus once
    // the window closed.
    for (bool refuse : {true, false}) {
        SCOPED_TRACE(refuse ? "refused" : "let go");
        TForm* f = NewForm();
        TForm* message = NewForm(100, 60);
        Log log;
        auto* r = new TRefusingControl(f, f, "r", &log);
        auto* target = new TLogControl(f, f, "target", &log, TRect(0, 40, 50, 60));
        r->logPaint = target->logPaint = false;
        r->refuse = refuse;
        r->modal = message;
        f->Show();
        r->SetFocus();
        log.clear();
        int shown = 0;
        driver.AnswerNextModal([&](TCustomForm* m) {
            ++shown;
            m->ModalResult = mrOk;
        });
        driver.PressKey(VK_TAB);
        ClearModalAnswers();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(log, refuse ? (Log{"r:exit", "r:enter"}) : (Log{"r:exit", "target:enter"}));
        TLogControl* focused = refuse ? static_cast<TLogControl*>(r) : target;
        EXPECT_TRUE(focused->Focused());
        EXPECT_EQ(f->ActiveControl, focused);
        EXPECT_EQ(f->FocusedControl(), focused);
    }
}

TEST_F(KeyboardTest, ARefusedExitKeepsTheFocusAndTheTargetHearsNothing) {
    // Left by code, by Tab, and from inside a panel (the panel is neither left nor entered again).
    struct Case {
        const char* name;
        bool inPanel;
        bool byTab;
    };
    for (const Case& k : {Case{"code", false, false}, Case{"tab", false, true}, Case{"panel", true, false}}) {
        SCOPED_TRACE(k.name);
        TForm* f = NewForm();
        Log log;
        auto* panel = new TLogControl(f, f, "panel", &log, TRect(0, 30, 200, 130));
        panel->TabStop = false;
        auto* r = new TRefusingControl(f, k.inPanel ? static_cast<TWinControl*>(panel) : f, "r", &log);
        auto* target = new TLogControl(f, f, "target", &log, TRect(0, 140, 50, 160));
        for (TLogControl* x : {static_cast<TLogControl*>(r), panel, target}) x->logPaint = false;
        f->Show();
        r->SetFocus();
        log.clear();
        if (k.byTab)
            driver.PressKey(VK_TAB);
        else
            target->SetFocus();
        EXPECT_EQ(log, (Log{"r:exit", "r:enter"}));
        EXPECT_TRUE(r->Focused());
        EXPECT_EQ(f->ActiveControl, r);
        EXPECT_EQ(f->FocusedControl(), r);
        // Once it lets go, the focus moves as usual.
        r->refuse = false;
        log.clear();
        target->SetFocus();
        EXPECT_EQ(log, k.inPanel ? (Log{"r:exit", "panel:exit", "target:enter"}) : (Log{"r:exit", "target:enter"}));
        EXPECT_TRUE(target->Focused());
    }
}

TEST_F(KeyboardTest, TabAndShiftTabFollowTheTabOrderAndSkipWhatCannotTakeTheFocus) {
    TForm* f = NewForm();
    Three s = MakeThree(this, f);
    s.c->TabOrder = 0;  // c before b inside the panel
    f->Show();
    driver.PressKey(VK_TAB);
    EXPECT_TRUE(s.c->Focused());
    driver.PressKey(VK_TAB);
    EXPECT_TRUE(s.b->Focused());
    driver.PressKey(VK_TAB);
    EXPECT_TRUE(s.a->Focused());  // wraps around
    driver.PressKey(VK_TAB, TShiftState(ssShift));
    EXPECT_TRUE(s.b->Focused());
    s.c->Visible = false;
    s.a->Enabled = false;
    driver.PressKey(VK_TAB);
    EXPECT_TRUE(s.b->Focused());  // nothing else can take it
    // Tab never reached the controls' own KeyDown: the dialog handling took it.
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "b:keydown 9"), 0);
}

TEST_F(KeyboardTest, FocusingWhatCannotTakeTheFocusRaises) {
    TForm* f = NewForm();
    Three s = MakeThree(this, f);
    f->Show();
    s.panel->Visible = false;
    EXPECT_FALSE(s.b->CanFocus());
    EXPECT_THROW(s.b->SetFocus(), EInvalidOperation);
    EXPECT_TRUE(s.a->Focused());
}

TEST_F(KeyboardTest, HidingTheFocusedControlsParentMovesTheFocusOff) {
    TForm* f = NewForm();
    Three s = MakeThree(this, f);
    f->Show();
    s.b->SetFocus();
    s.panel->Visible = false;
    EXPECT_FALSE(s.b->Focused());
    EXPECT_EQ(f->ActiveControl, nullptr);
}

TEST_F(KeyboardTest, KeyEventsReachTheFocusedControlAndKeyZeroIsConsumed) {
    TForm* f = NewForm();
    Three s = MakeThree(this, f);
    std::vector<std::string> defaults;
    f->Show();
    s.a->OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) {
        if (key == 'X' && shift.Contains(ssCtrl)) key = 0;  // consumed
    };
    s.log.clear();
    driver.PressKey('A');
    EXPECT_EQ(s.log, (Log{"a:keydown 65", "a:keypress 97"}));
    s.log.clear();
    driver.PressKey('X', TShiftState(ssCtrl));
    // Ctrl itself, then X consumed; its character (Ctrl+X = 24) still comes, as it does in the framework.
    EXPECT_EQ(s.log, (Log{"a:keydown 17", "a:keydown 88", "a:keypress 24"}));
    s.log.clear();
    s.a->OnKeyPress = [](TObject*, char16_t& k) { k = 0; };
    driver.TypeText(u"zł");
    EXPECT_EQ(s.log, (Log{"a:keypress 122", "a:keypress 322"}));
}

TEST_F(KeyboardTest, GetKeyStateTellsTheModifiersInsideHandlers) {
    TForm* f = NewForm();
    Three s = MakeThree(this, f);
    bool ctrlSeen = false, shiftSeen = true;
    s.a->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        if (key == 'C') {
            ctrlSeen = GetKeyState(VK_CONTROL) < 0;
            shiftSeen = GetKeyState(VK_SHIFT) < 0;
        }
    };
    f->Show();
    driver.PressKey('C', TShiftState(ssCtrl));
    EXPECT_TRUE(ctrlSeen);
    EXPECT_FALSE(shiftSeen);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);  // released afterwards
}

TEST_F(KeyboardTest, APopupMenuShortcutWinsOverKeyDown) {
    TForm* f = NewForm();
    Three s = MakeThree(this, f);
    auto* menu = new TPopupMenu(f);
    int copies = 0;
    menu->OnShortCut = [&](TShortCut sc) {
        if (sc != 16451) return false;  // Ctrl+C
        ++copies;
        return true;
    };
    s.panel->PopupMenu = menu;  // a parent's menu counts for its children
    f->Show();
    s.b->SetFocus();
    s.log.clear();
    driver.PressKey('C', TShiftState(ssCtrl));
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(s.log, (Log{"b:keydown 17"}));  // no keydown 67 and no character
    driver.PressKey('V', TShiftState(ssCtrl));
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(s.log.back(), "b:keypress 22");
}

TEST_F(KeyboardTest, AControlThatWantsArrowsGetsThemOthersMoveTheFocus) {
    struct Grid : TLogControl {
        using TLogControl::TLogControl;
        void WMGetDlgCode(TMessage& m) override { m.Result = DLGC_WANTARROWS | DLGC_WANTTAB; }
    };
    TForm* f = NewForm();
    Log log;
    auto* g = new Grid(f, f, "grid", &log, TRect(0, 0, 100, 100));
    auto* other = new TLogControl(f, f, "other", &log, TRect(0, 110, 100, 130));
    g->logPaint = other->logPaint = false;
    f->Show();
    EXPECT_TRUE(g->Focused());
    driver.PressKey(VK_DOWN);
    driver.PressKey(VK_TAB);
    EXPECT_TRUE(g->Focused());
    EXPECT_EQ(std::count(log.begin(), log.end(), "grid:keydown 40"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "grid:keydown 9"), 1);
    other->SetFocus();
    driver.PressKey(VK_UP);  // arrows move among siblings
    EXPECT_TRUE(g->Focused());
}

TEST_F(KeyboardTest, KeyPreviewLetsTheFormSeeKeysFirst) {
    TForm* f = NewForm();
    Three s = MakeThree(this, f);
    f->KeyPreview = true;
    f->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        s.log.push_back("form:keydown " + std::to_string(key));
        if (key == VK_F5) key = 0;
    };
    f->Show();
    s.log.clear();
    driver.PressKey(VK_F5);
    driver.PressKey(VK_F6);
    EXPECT_EQ(s.log, (Log{"form:keydown 116", "form:keydown 117", "a:keydown 117"}));
}

}  // namespace
