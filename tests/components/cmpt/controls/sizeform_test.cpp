// The dialog base: no owner, the show hook, the class-name label, the insert-mode protocol, the
// sizing correction (as a table and through a drag of the frame) and setActiveControlSafe.
#include "components/cmpt/controls/sizeform.h"

#include "components/cmpt/controls/vo_panel.h"
#include "components/cmpt/controls/winlibvo.h"
#include "platform/rtl/exceptions.h"
#include "platform/vcl/top_level_window.h"
#include "tests/components/cmpt/controls/dialog_fixture.h"

namespace {

using SizeFormTest = DialogTest;

// InsertProbe records the last insert mode pushed to it: 1 for insert, 0 for overwrite, and -1
// until set_insert_mode is called. It has no owner, so whoever creates it must delete it.
class InsertProbe : public TCustomControl, public insert_mode_control {
public:
    InsertProbe(TWinControl* parent) : TCustomControl(nullptr) { SetParent(parent); }
    void set_insert_mode(bool insert) override { mode = insert ? 1 : 0; }
    int mode = -1;
};

// A dialog built in code, as the library's dialogs are, with one probe on a panel.
class Tdlg_probe : public TSizeForm {
public:
    // The probes are created in the constructor, so NewComponent returns a dialog whose probes
    // already carry the applied mode. inner sits on a panel to show the mode reaches nested
    // controls; direct sits on the form itself.
    Tdlg_probe() : TSizeForm(nullptr, 0) {
        SetName(u"dlg_cols");
        SetClientSize(300, 200);
        panel = new VO_Panel(this);
        panel->SetParent(this);
        inner = new InsertProbe(panel);
        direct = new InsertProbe(this);
    }
    // The probes have no owner, so the dialog deletes them itself; the panel is owned by the
    // dialog.
    ~Tdlg_probe() override {
        delete inner;
        delete direct;
    }
    void doShowHook() override {
        ++shows;
        TSizeForm::doShowHook();
    }
    VO_Panel* panel;
    InsertProbe* inner;
    InsertProbe* direct;
    int shows = 0;
};

// HookLog keeps the font table and first argument of the last hook call and counts only the calls
// made with showing true.
struct HookLog {
    static inline int calls = 0;
    static inline std::uint32_t arg1 = 0;
    static inline size_form_font* fonts = nullptr;
    static void hook(TForm*, bool showing, size_form_font* f, size_form_settings*, std::uint32_t a1, std::uint32_t) {
        calls += showing ? 1 : 0;
        fonts = f;
        arg1 = a1;
    }
};

// TSizeForm ignores the owner it is given: the owner ends up with no components and can be freed
// first. The static hook defaults in force at construction are copied into hookFonts and hookArg1,
// so clearing them afterwards leaves the dialog unchanged. The hook then runs on each Show, twice
// here, receiving those copied values.
TEST_F(SizeFormTest, AnOwnerDoesNotOwnTheDialogAndTheHookRunsOnEveryShow) {
    auto owner = std::make_unique<TComponent>(nullptr);
    size_form_font table[1] = {{nullptr}};
    TSizeForm::showHook = &HookLog::hook;
    TSizeForm::defaultHookFonts = table;
    TSizeForm::defaultHookArg1 = 77;
    auto* dlg = new TSizeForm(owner.get(), 0);
    TSizeForm::showHook = nullptr;
    TSizeForm::defaultHookFonts = nullptr;
    TSizeForm::defaultHookArg1 = 0;
    EXPECT_EQ(dlg->Owner(), nullptr);
    EXPECT_EQ(owner->ComponentCount(), 0);
    owner.reset();

    EXPECT_EQ(dlg->hookFonts, table);
    EXPECT_EQ(dlg->hookArg1, 77u);
    TSizeForm::showHook = &HookLog::hook;
    HookLog::calls = 0;
    dlg->Show();
    dlg->Hide();
    dlg->Show();
    TSizeForm::showHook = nullptr;
    EXPECT_EQ(HookLog::calls, 2);
    EXPECT_EQ(HookLog::fonts, table);
    EXPECT_EQ(HookLog::arg1, 77u);
    delete dlg;
}

// With showClassName set at construction, the dialog gets a label reading "T" plus its name. The
// label is 72 x 20 at the bottom left of the 300 x 200 client area, so its top is 180. Growing the
// client height to 260 moves its top to 240. A dialog built with the flag off has no label.
TEST_F(SizeFormTest, TheClassNameLabelSitsAtTheBottomLeft) {
    TSizeForm::showClassName = true;
    std::unique_ptr<Tdlg_probe> dlg(NewComponent<Tdlg_probe>());
    TSizeForm::showClassName = false;
    VO_Panel* label = dlg->class_name_label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), u"Tdlg_cols");
    EXPECT_EQ(label->GetBoundsRect(), TRect(0, 180, 72, 200));
    EXPECT_EQ(label->GetParent(), dlg.get());
    dlg->SetClientHeight(260);  // anchored to the bottom
    EXPECT_EQ(label->GetTop(), 240);

    std::unique_ptr<Tdlg_probe> plain(NewComponent<Tdlg_probe>());
    EXPECT_EQ(plain->class_name_label(), nullptr);
}

// Without an Application OnMessage handler, every probe starts in insert mode. With a handler, the
// dialog sends exactly one VO_MSG_INSERT_MODE_QUERY to the application handle with lParam 1. The
// handler's answer in lParam, here 0, becomes the mode of every probe, nested or not.
TEST_F(SizeFormTest, TheInsertModeComesFromTheApplicationsHandler) {
    std::unique_ptr<Tdlg_probe> dlg(NewComponent<Tdlg_probe>());
    EXPECT_EQ(dlg->inner->mode, 1) << "no handler: insert mode";
    EXPECT_EQ(dlg->direct->mode, 1);

    std::vector<std::pair<UINT, LPARAM>> seen;
    Application->OnMessage = [&](MSG& m, bool&) {
        seen.emplace_back(m.message, m.lParam);
        EXPECT_EQ(m.hwnd, Application->Handle());
        if (m.message == VO_MSG_INSERT_MODE_QUERY) m.lParam = 0;
    };
    std::unique_ptr<Tdlg_probe> over(NewComponent<Tdlg_probe>());
    EXPECT_EQ(over->inner->mode, 0);
    EXPECT_EQ(over->direct->mode, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(VO_MSG_INSERT_MODE_QUERY, LPARAM(1)));

    // applyInsertMode with a null control does nothing. setInsertMode pushes the mode again, down
    // to nested controls.
    applyInsertMode(nullptr, true);  // nothing
    over->setInsertMode(true);
    EXPECT_EQ(over->inner->mode, 1);
}

// handleInsertKey offers only Insert pressed without Shift, Ctrl or Alt to the application, as
// VO_MSG_INSERT_MODE_TOGGLE. Its lParam is 1 when the current mode is overwrite (insert false),
// which gives the sequence {0, 1, 0} for the three offered rows. The key is zeroed and true
// returned only when the handler sets handled; otherwise the key is left as it was.
TEST_F(SizeFormTest, OnlyAPlainInsertKeyIsOfferedAndOnlyATakenOneIsConsumed) {
    WORD key = VK_INSERT;
    EXPECT_FALSE(handleInsertKey(true, key, {})) << "no handler";
    EXPECT_EQ(key, VK_INSERT);

    bool take = true;
    std::vector<LPARAM> asked;
    Application->OnMessage = [&](MSG& m, bool& handled) {
        EXPECT_EQ(m.message, VO_MSG_INSERT_MODE_TOGGLE);
        asked.push_back(m.lParam);
        handled = take;
    };
    struct Case {
        WORD key;
        TShiftState shift;
        bool insert;
        bool take;
        bool handled;
    };
    const Case cases[] = {
        {VK_INSERT, {}, true, true, true},         {VK_INSERT, {}, false, true, true},
        {VK_INSERT, {}, true, false, false},       {VK_INSERT, TShiftState{ssShift}, true, true, false},
        {VK_INSERT, TShiftState{ssCtrl}, true, true, false}, {VK_INSERT, TShiftState{ssAlt}, true, true, false},
        {VK_DELETE, {}, true, true, false},
    };
    for (const Case& c : cases) {
        key = c.key;
        take = c.take;
        EXPECT_EQ(handleInsertKey(c.insert, key, c.shift), c.handled) << c.key << " " << c.insert;
        EXPECT_EQ(key, c.handled ? 0 : c.key);
    }
    EXPECT_EQ(asked, (std::vector<LPARAM>{0, 1, 0})) << "1 asks for insert mode from overwrite mode";
}

// correct_sizing_rect grows the rectangle until its client area reaches the given minimum, moving
// the dragged edge and keeping the opposite one. The frame adds 6 x 28, so a 100 x 50 client needs
// 106 x 78. A left drag with right 100 therefore gives left -6, and a top drag with bottom 40
// gives top -38. A rectangle already big enough, as in the WMSZ_TOP row, is left alone.
TEST(SizingCorrection, TheDraggedSideMovesBack) {
    // A dialog frame (3 on each side, caption 22): 100 x 50 of client is a 106 x 78 window.
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_DLGFRAME, ex = 0;
    struct Case {
        WPARAM edge;
        TRect proposed;
        TRect expected;
    };
    const Case cases[] = {
        {WMSZ_LEFT, {50, 10, 100, 200}, {-6, 10, 100, 200}},
        {WMSZ_RIGHT, {50, 10, 100, 200}, {50, 10, 156, 200}},
        {WMSZ_TOPLEFT, {50, 10, 100, 40}, {-6, -38, 100, 40}},
        {WMSZ_TOPRIGHT, {50, 10, 100, 40}, {50, -38, 156, 40}},
        {WMSZ_BOTTOMLEFT, {50, 10, 100, 40}, {-6, 10, 100, 88}},
        {WMSZ_BOTTOM, {50, 10, 300, 40}, {50, 10, 300, 88}},
        {WMSZ_TOP, {50, 10, 300, 400}, {50, 10, 300, 400}},
    };
    for (const Case& c : cases) {
        TRect r = c.proposed;
        correct_sizing_rect(r, c.edge, 100, 50, style, ex);
        EXPECT_EQ(r, c.expected) << "edge " << c.edge;
    }
    // With a zero minimum only the frame remains, 6 x 28, grown from the fixed top-left corner.
    TRect tiny(0, 0, 1, 1);
    correct_sizing_rect(tiny, WMSZ_BOTTOMRIGHT, 0, 0, style, ex);
    EXPECT_EQ(tiny, TRect(0, 0, 6, 28)) << "no minimum: just the frame";
}

// minClientWidth and minClientHeight reach the window system as MinClientSize once the dialog is
// shown. A left drag to 50 x 60 ends at the 200 x 120 minimum with the right edge fixed. OnResize
// sees inSizeMove true during the drag, and it is false afterwards. A later 400 x 90 drag keeps
// the width but lifts the height to 120.
TEST_F(SizeFormTest, DraggingTheFrameKeepsTheMinimumAndTellsTheWindowSystem) {
    TSizeForm dlg(nullptr, 0);
    dlg.SetBorderStyle(bsSizeable);
    dlg.minClientWidth = 200;
    dlg.minClientHeight = 120;
    dlg.SetClientSize(300, 200);
    dlg.Show();
    const auto* win = driver.Backend().Find(dlg.TopLevelWindow()->Id());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->MinClientSize, TSize(200, 120));

    const int right = dlg.GetLeft() + dlg.GetWidth();
    bool sizing = false;
    dlg.OnResize = [&](TObject*) { sizing = inSizeMove; };
    driver.ResizeWindow(&dlg, 50, 60, WMSZ_LEFT);
    EXPECT_EQ(dlg.GetClientWidth(), 200);
    EXPECT_EQ(dlg.GetClientHeight(), 120);
    EXPECT_EQ(dlg.GetLeft() + dlg.GetWidth(), right) << "the left edge moved back";
    EXPECT_TRUE(sizing);
    EXPECT_FALSE(inSizeMove);
    driver.ResizeWindow(&dlg, 400, 90);
    EXPECT_EQ(dlg.GetClientWidth(), 400);
    EXPECT_EQ(dlg.GetClientHeight(), 120);
}

// setActiveControlSafe leaves the active control unchanged when the target is inside a hidden
// panel or on another form, and no exception from the form's refusal escapes. Called with the
// panel rather than the form, it still makes shown the form's active control.
TEST_F(SizeFormTest, SetActiveControlSafeSkipsHiddenAndForeignTargets) {
    TSizeForm a(nullptr, 0), b(nullptr, 0);
    auto* panel = new VO_Panel(&a);
    panel->SetParent(&a);
    auto* hidden = new InsertProbe(panel);
    hidden->TabStop = true;
    auto* shown = new InsertProbe(&a);
    shown->TabStop = true;
    auto* foreign = new InsertProbe(&b);
    a.Show();
    b.Show();
    panel->Hide();
    EXPECT_NO_THROW(setActiveControlSafe(&a, hidden));
    EXPECT_NE(a.GetActiveControl(), hidden);
    EXPECT_NO_THROW(setActiveControlSafe(&a, foreign)) << "the form's refusal is swallowed";
    EXPECT_NE(a.GetActiveControl(), foreign);
    setActiveControlSafe(panel, shown);
    EXPECT_EQ(a.GetActiveControl(), shown);
    // The probes have no owner, so they are deleted by hand before the forms are destroyed.
    delete hidden;
    delete shown;
    delete foreign;
}

}  // namespace
