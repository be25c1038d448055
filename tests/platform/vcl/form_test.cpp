// Forms: show/hide/close, ShowModal with ModalResult and Default/Cancel keys, nested modal loops,
// OnShow with Visible already true, activation, window bits from CreateParams, embedding, position.
#include "tests/platform/vcl/vcl_test_support.h"

#include "platform/backend/headless/headless_backend.h"
#include "platform/rtl/exceptions.h"
#include "platform/vcl/hint_window.h"
#include "platform/vcl/top_level_window.h"
#include "platform/vcl/window_functions.h"
#include "tests/support/two_monitors.h"

namespace {

using FormTest = VclTest;

// Maps a control to the headless backend's record of its top-level window. Returns nullptr when
// the control has none, as with an embedded form.
const THeadlessBackend::Window* WindowOf(TDriver& d, TWinControl* c) {
    return c->TopLevelWindow() ? d.Backend().Find(c->TopLevelWindow()->Id()) : nullptr;
}

TEST_F(FormTest, OnShowSeesVisibleAndTheEventsComeInOrder) {
    TForm* f = NewForm();
    Log log;
    // Samples Visible at the moment OnShow fires, so the log shows it is already true by then.
    f->OnShow = [&](TObject*) { log.push_back(std::string("show visible=") + (f->Visible ? "1" : "0")); };
    f->OnActivate = [&](TObject*) { log.push_back("activate"); };
    f->OnHide = [&](TObject*) { log.push_back("hide"); };
    f->OnResize = [&](TObject*) { log.push_back("resize"); };
    f->Show();
    EXPECT_TRUE(f->Showing());
    EXPECT_EQ(Screen->ActiveForm(), f);
    // A ClientWidth change on a shown form is what logs the single resize. The backend's bounds
    // width then equals the new 333.
    f->ClientWidth = 333;
    f->Caption = u"Szukaj";
    EXPECT_EQ(WindowOf(driver, f)->Params.Caption, u"Szukaj");
    EXPECT_EQ(WindowOf(driver, f)->Params.Bounds.Width(), 333);
    f->Hide();
    // Show logs no resize of its own: the one resize comes after activate, from the ClientWidth
    // change.
    EXPECT_EQ(log, (Log{"show visible=1", "activate", "resize", "hide"}));
    EXPECT_FALSE(WindowOf(driver, f)->Visible);
}

TEST_F(FormTest, ClosingASecondaryFormHidesItUnlessRefusedOrFreed) {
    TForm* f = NewForm();
    bool allow = false;
    TCloseAction action = caHide;
    // OnCloseQuery can veto the close: with allow false, the first Close leaves the form visible.
    f->OnCloseQuery = [&](TObject*, bool& can) { can = allow; };
    f->OnClose = [&](TObject*, TCloseAction& a) { a = action; };
    f->Show();
    f->Close();
    EXPECT_TRUE(f->Visible);
    allow = true;
    f->Close();
    EXPECT_FALSE(f->Visible);

    auto* freed = new TForm(nullptr, 0);
    bool destroyed = false;
    freed->OnDestroy = [&](TObject*) { destroyed = true; };
    freed->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
    freed->Show();
    // caFree defers destruction until the queued messages are handled, so OnDestroy has not run
    // right after Close.
    freed->Close();  // freed once the current messages are done
    EXPECT_FALSE(destroyed);
    driver.ProcessMessages();
    EXPECT_TRUE(destroyed);
}

TEST_F(FormTest, TheWindowsCloseButtonClosesTheForm) {
    TForm* f = NewForm();
    f->Show();
    // A close request from the window's frame hides a secondary form, just as Close does with the
    // default caHide.
    driver.CloseWindow(f);
    EXPECT_FALSE(f->Visible);
}

// A form with the OK and Cancel test buttons that MakeDialog creates on it.
struct Dialog {
    TForm* form;
    TTestButton* ok;
    TTestButton* cancel;
};

Dialog MakeDialog(TForm* f) {
    // OK carries mrOk and becomes the Default button; Cancel carries mrCancel and becomes the
    // Cancel button.
    Dialog d{f, new TTestButton(f, "btn_ok", mrOk), new TTestButton(f, "btn_cancel", mrCancel)};
    d.ok->Default = true;
    d.cancel->Cancel = true;
    d.cancel->Left = 100;
    f->BorderStyle = bsDialog;
    return d;
}

TEST_F(FormTest, ShowModalReturnsTheButtonsModalResult) {
    Dialog d = MakeDialog(NewForm());
    bool visibleInside = false;
    // AnswerNextModal queues a callback that runs inside the next modal loop. This one samples
    // Visible and fsModal, then clicks Cancel to end the loop.
    driver.AnswerNextModal([&](TCustomForm* form) {
        visibleInside = form->Visible && form->FormState.Contains(fsModal);
        driver.Click(TDriver::Get(form, u"btn_cancel"));
    });
    EXPECT_EQ(d.form->ShowModal(), mrCancel);
    EXPECT_TRUE(visibleInside);
    // The form is hidden again once its ModalResult ends the loop.
    EXPECT_FALSE(d.form->Visible);
}

TEST_F(FormTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
    Dialog d = MakeDialog(NewForm());
    d.cancel->SetTabOrder(0);  // the focus sits on the cancel button; Enter still means Default
    driver.AnswerNextModal([&](TCustomForm*) { driver.PressKey(VK_RETURN); });
    // The same form is shown modally twice, and each ShowModal takes the next queued answer.
    EXPECT_EQ(d.form->ShowModal(), mrOk);
    driver.AnswerNextModal([&](TCustomForm*) { driver.PressKey(VK_ESCAPE); });
    EXPECT_EQ(d.form->ShowModal(), mrCancel);
}

// Queued answers are used in order: the first drives the outer loop, and the second drives the
// inner loop that the OK click starts.
TEST_F(FormTest, NestedModalLoopsReturnInnerFirstAndBlockTheOuterForm) {
    TForm* main = NewForm();
    main->Show();
    Dialog outer = MakeDialog(NewForm());
    Dialog inner = MakeDialog(NewForm());
    TModalResult innerResult = mrNone;
    bool outerBlocked = false;
    // The outer OK button opens the inner dialog, then closes its own dialog through WM_CLOSE.
    outer.ok->OnClick = [&](TObject*) {
        // Resetting ModalResult keeps this OK click from ending the outer loop with mrOk. The
        // outer loop ends later through WM_CLOSE, which gives mrCancel.
        outer.form->ModalResult = mrNone;
        innerResult = inner.form->ShowModal();
        // Posted rather than sent, so the close is handled after the inner ShowModal has returned,
        // back in the outer loop.
        PostMessage(outer.form->Handle(), WM_CLOSE, 0, 0);
    };
    driver.AnswerNextModal([&](TCustomForm*) { driver.Click(outer.ok); });
    driver.AnswerNextModal([&](TCustomForm*) {
        driver.Click(outer.cancel);  // the outer dialog takes no clicks while the inner one runs
        // Had the click on the outer Cancel got through, ModalResult would be mrCancel instead of
        // mrNone.
        outerBlocked = outer.form->ModalResult == mrNone;
        // Enter presses the inner dialog's default OK, which ends the inner loop with mrOk.
        driver.PressKey(VK_RETURN);
    });
    TModalResult outerResult = outer.form->ShowModal();
    EXPECT_EQ(innerResult, mrOk);
    EXPECT_TRUE(outerBlocked);
    EXPECT_EQ(outerResult, mrCancel);  // closing a modal form cancels it
    // With both loops gone, the modal level is back to 0 and activation returns to main.
    EXPECT_EQ(Application->ModalLevel(), 0);
    EXPECT_EQ(Screen->ActiveForm(), main);
    driver.Click(main);  // input reaches the main form again
}

TEST_F(FormTest, AModalLoopWithNothingToWaitForEndsCancelled) {
    TForm* f = NewForm();
    // No answer is queued, so nothing drives the loop and it ends with mrCancel. Stderr is
    // captured to keep the loop's message out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(f->ShowModal(), mrCancel);
    testing::internal::GetCapturedStderr();
    // Calling ShowModal on a form that is already visible throws EInvalidOperation.
    EXPECT_THROW({ f->Show(); f->ShowModal(); }, EInvalidOperation);
}

TEST_F(FormTest, CreateParamsBitsReachTheWindow) {
    // A tool window parented to the host's window: WS_CHILD cleared, so it floats above it.
    struct ToolForm : TForm {
        using TForm::TForm;
        void CreateParams(TCreateParams& p) override {
            TForm::CreateParams(p);
            // Clearing WS_CHILD after the base CreateParams turns the parented window into an
            // owned top-level one, and the backend records host as its Owner.
            p.Style &= ~WS_CHILD;
        }
    };
    TForm* host = NewForm(640, 480);
    host->Show();
    auto* tool = new ToolForm(nullptr, 0);
    forms.emplace_back(tool);
    tool->BorderStyle = bsToolWindow;
    tool->FormStyle = fsStayOnTop;
    tool->ParentWindow = host->Handle();
    tool->Show();
    const auto* w = WindowOf(driver, tool);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Params.Child);
    EXPECT_EQ(w->Params.Owner, host->TopLevelWindow()->Id());
    EXPECT_EQ(w->Params.Kind, BackendWindowKind::Tool);
    EXPECT_TRUE(w->Params.TopMost);
    EXPECT_EQ(GetWindowLong(tool->Handle(), GWL_STYLE) & WS_CHILD, 0);
    EXPECT_NE(GetWindowLong(tool->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);

    // Without the override the window stays a child of the host's window.
    TForm* child = NewForm();
    child->ParentWindow = host->Handle();
    child->Show();
    // Without the override, ParentWindow yields a child window of the host.
    EXPECT_TRUE(WindowOf(driver, child)->Params.Child);

    // A hint window class without the drop shadow.
    struct FlatHint : THintWindow {
        using THintWindow::THintWindow;
        void CreateParams(TCreateParams& p) override {
            THintWindow::CreateParams(p);
            // CS_DROPSHADOW cleared from WindowClass.style shows up as DropShadow false on the
            // backend window; the stock class keeps it true.
            p.WindowClass.style &= ~CS_DROPSHADOW;
        }
    };
    THintWindowFactory saved = HintWindowClass;
    // HintWindowClass is a global factory. The previous one is kept in saved and assigned back at
    // the end, so later code gets the stock class again.
    HintWindowClass = [](TComponent* o) -> THintWindow* { return new FlatHint(o); };
    std::unique_ptr<THintWindow> hint(HintWindowClass(nullptr));
    hint->ActivateHint(TRect(10, 10, 110, 30), u"hint");
    EXPECT_FALSE(WindowOf(driver, hint.get())->Params.DropShadow);
    EXPECT_EQ(WindowOf(driver, hint.get())->Params.Kind, BackendWindowKind::Popup);
    // child is the form shown last, and showing a hint leaves it active.
    EXPECT_EQ(Screen->ActiveForm(), child);  // hints never take the activation
    std::unique_ptr<THintWindow> plain(saved(nullptr));
    plain->ActivateHint(TRect(10, 40, 110, 60), u"hint");
    EXPECT_TRUE(WindowOf(driver, plain.get())->Params.DropShadow);
    HintWindowClass = saved;
}

TEST_F(FormTest, FrameAndClientSizesFollowTheBorderStyle) {
    struct Case {
        TFormBorderStyle style;
        int extraWidth;
        int extraHeight;
    };
    // Frame extras for a 354 x 181 client. For example, bsSizeable adds 8 and 30, so Width is 362
    // and Height 211, while bsNone adds nothing.
    const Case cases[] = {{bsNone, 0, 0}, {bsSingle, 6, 28}, {bsDialog, 6, 28}, {bsSizeable, 8, 30},
                          {bsToolWindow, 6, 22}, {bsSizeToolWin, 8, 24}};
    for (const Case& c : cases) {
        TForm* f = NewForm(354, 181);
        f->BorderStyle = c.style;
        EXPECT_EQ(f->ClientWidth, 354);
        EXPECT_EQ(f->ClientHeight, 181);
        EXPECT_EQ(f->Width, 354 + c.extraWidth) << c.style;
        EXPECT_EQ(f->Height, 181 + c.extraHeight) << c.style;
        TRect r(0, 0, 354, 181);
        f->Show();
        // AdjustWindowRectEx, fed the window's actual style bits, must give the same outer size
        // the form reports. This ties the table to the style bits CreateParams produced.
        AdjustWindowRectEx(&r, GetWindowLong(f->Handle(), GWL_STYLE), FALSE, GetWindowLong(f->Handle(), GWL_EXSTYLE));
        EXPECT_EQ(r.Width(), f->Width) << c.style;
        EXPECT_EQ(r.Height(), f->Height) << c.style;
    }
}

TEST_F(FormTest, PositionPlacesTheFormOnItsFirstShow) {
    driver.Backend().SetScreenSize(1000, 800);
    TForm* f = NewForm(200, 100);
    f->BorderStyle = bsNone;
    f->Position = poScreenCenter;
    f->Show();
    // On a 1000 x 800 screen, a borderless 200 x 100 form centred gets Left (1000 - 200) / 2 = 400
    // and Top (800 - 100) / 2 = 350.
    EXPECT_EQ(f->BoundsRect(), TRect(400, 350, 600, 450));
    EXPECT_EQ(Screen->Width(), 1000);
    // Leaves the backend screen at 1280 x 1024 for whatever runs next.
    driver.Backend().SetScreenSize(1280, 1024);
}

TEST_F(FormTest, MonitorFromPointTakesTheMonitorUnderThePointElseTheNearest) {
    driver.Backend().SetMonitors(two_monitors());
    struct point_case {
        TPoint at;
        int monitor;
    };
    // Points inside a monitor map to it: x 1280 and beyond falls on the second. Points outside
    // both go to the nearest one, as the two commented cases show.
    const point_case cases[] = {
        {TPoint(0, 0), 0},        {TPoint(1279, 1023), 0}, {TPoint(1280, 0), 1},    {TPoint(3199, 1199), 1},
        {TPoint(100, 1060), 0},   // below the primary, off both
        {TPoint(1270, 1150), 1},  // below the primary's corner, nearer the second
        {TPoint(-500, 300), 0},   {TPoint(4000, -10), 1},
    };
    for (const point_case& c : cases) {
        const TMonitor m = Screen->MonitorFromPoint(c.at);
        EXPECT_EQ(m.MonitorNum, c.monitor) << c.at.X << "," << c.at.Y;
        EXPECT_EQ(m.WorkareaRect, Screen->Monitors(c.monitor).WorkareaRect);
        EXPECT_EQ(m.Primary, c.monitor == 0);
    }
    EXPECT_EQ(Screen->MonitorCount(), 2);
    // WorkAreaRect matches the primary's work area, 1280 x 984, not the union of both monitors.
    EXPECT_EQ(Screen->WorkAreaRect(), TRect(0, 0, 1280, 984));
    driver.Backend().SetMonitors({});
    // With the monitor list cleared, the screen still reports one monitor.
    EXPECT_EQ(Screen->MonitorCount(), 1);
}

TEST_F(FormTest, AFormEmbeddedInAPanelLivesOnItsParentsWindow) {
    TForm* outer = NewForm(400, 300);
    auto* panel = new TCustomControl(outer);
    panel->Parent = outer;
    panel->Align = alClient;
    auto* results = new TForm(outer, 0);
    results->BorderStyle = bsNone;
    results->Parent = panel;
    results->Align = alClient;
    int shows = 0;
    results->OnShow = [&](TObject*) { ++shows; };
    Log log;
    auto* grid = new TLogControl(results, results, "grid", &log, TRect(0, 0, 50, 50));
    grid->logPaint = false;
    outer->Show();
    results->Show();
    EXPECT_EQ(shows, 1);
    // An embedded form has no top-level window of its own. It fills the panel, which fills outer's
    // 400 x 300 client.
    EXPECT_EQ(results->TopLevelWindow(), nullptr);
    EXPECT_EQ(results->BoundsRect(), TRect(0, 0, 400, 300));
    EXPECT_EQ(GetParentForm(grid), outer);
    // By default GetParentForm walks past the embedded form to the top form; with false it stops
    // at the nearest form.
    EXPECT_EQ(GetParentForm(grid, false), results);
    driver.Click(grid);
    EXPECT_EQ(std::count(log.begin(), log.end(), "grid:click"), 1);
    grid->SetFocus();
    EXPECT_TRUE(grid->Focused());
    // Focusing the grid sets ActiveControl on the outer form, the one holding the top-level
    // window.
    EXPECT_EQ(outer->ActiveControl, grid);
}

}  // namespace

namespace {

TEST_F(FormTest, ResizingByTheFrameGoesThroughWmSizing) {
    // A dialog that holds a minimum client size while the user drags its frame.
    struct MinForm : TForm {
        using TForm::TForm;
        std::vector<UINT> seen;
        void WndProc(TMessage& m) override {
            if (m.Msg == WM_ENTERSIZEMOVE || m.Msg == WM_EXITSIZEMOVE || m.Msg == WM_SIZING) seen.push_back(m.Msg);
            if (m.Msg == WM_SIZING) {
                // For WM_SIZING, LParam points at the proposed window rectangle, which the handler
                // edits in place.
                auto* r = reinterpret_cast<TRect*>(m.LParam);
                TRect min(0, 0, 200, 100);
                // Turns the 200 x 100 client minimum into a window size using the window's own
                // style bits, so the frame is counted.
                AdjustWindowRectEx(&min, GetWindowLong(Handle(), GWL_STYLE), FALSE, GetWindowLong(Handle(), GWL_EXSTYLE));
                if (r->Width() < min.Width()) {
                    // When a left edge is dragged, Left is moved so that Right stays fixed; for
                    // any other edge, Right is moved.
                    if (m.WParam == WMSZ_LEFT || m.WParam == WMSZ_TOPLEFT || m.WParam == WMSZ_BOTTOMLEFT)
                        r->Left = r->Right - min.Width();
                    else
                        r->Right = r->Left + min.Width();
                }
                // Returning here keeps TForm::WndProc from handling WM_SIZING after the clamp.
                return;
            }
            TForm::WndProc(m);
        }
    };
    auto* f = new MinForm(nullptr, 0);
    forms.emplace_back(f);
    f->SetClientSize(300, 150);
    f->Left = 100;
    f->Show();
    int right = f->BoundsRect().Right;
    // Dragging the left edge to a 120-pixel client width is clamped to 200, and the right edge
    // stays put.
    driver.ResizeWindow(f, 120, 150, WMSZ_LEFT);
    EXPECT_EQ(f->ClientWidth, 200);
    EXPECT_EQ(f->BoundsRect().Right, right);  // the left edge moved back
    EXPECT_EQ(f->seen, (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_SIZING, WM_EXITSIZEMOVE}));
    // With no edge given and a size above the minimum, the new size is taken as is.
    driver.ResizeWindow(f, 250, 180);
    EXPECT_EQ(f->ClientWidth, 250);
    EXPECT_EQ(f->ClientHeight, 180);
}

}  // namespace

namespace {

TEST_F(FormTest, ShowingAFormMakesTheHandlesOfItsVisibleControls) {
    struct Combo : TCustomControl {
        using TCustomControl::TCustomControl;
        int handles = 0;
        // Counts handle creations, so the test can tell a handle was made exactly once.
        void CreateHandle() override {
            TCustomControl::CreateHandle();
            ++handles;
        }
    };
    TForm* f = NewForm();
    auto* panel = new TCustomControl(f);
    panel->Parent = f;
    auto* shown = new Combo(f);
    shown->Parent = panel;
    auto* hidden = new Combo(f);
    hidden->Visible = false;
    hidden->Parent = panel;
    EXPECT_FALSE(shown->HandleAllocated());
    f->Show();
    EXPECT_EQ(shown->handles, 1);
    // A hidden control gets no handle when the form is shown; it gets one only once it becomes
    // visible.
    EXPECT_FALSE(hidden->HandleAllocated());
    hidden->Visible = true;
    EXPECT_EQ(hidden->handles, 1);
    auto* late = new Combo(f);
    late->Parent = panel;  // placed on a form that is already showing
    // A control parented on a form that is already showing gets its handle at once.
    EXPECT_EQ(late->handles, 1);
}

}  // namespace

namespace {

TEST_F(FormTest, ChangingTheBorderOfAShownFormMakesANewWindowQuietly) {
    TForm* f = NewForm(200, 100);
    Log log;
    auto* c = new TLogControl(f, f, "c", &log, TRect(0, 0, 50, 20));
    c->logPaint = false;
    int shows = 0;
    f->OnShow = [&](TObject*) { ++shows; };
    f->Show();
    BackendWindow before = f->TopLevelWindow()->Id();
    // Changing BorderStyle on a shown form replaces its backend window. The client width, focus
    // and active form carry over, and OnShow does not fire a second time.
    f->BorderStyle = bsToolWindow;
    EXPECT_NE(f->TopLevelWindow()->Id(), before);
    EXPECT_EQ(WindowOf(driver, f)->Params.Kind, BackendWindowKind::Tool);
    EXPECT_EQ(f->ClientWidth, 200);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(c->Focused());
    EXPECT_EQ(Screen->ActiveForm(), f);
    // Find returns nullptr for the old id, since that window was destroyed.
    EXPECT_EQ(driver.Backend().Find(before), nullptr);
}

}  // namespace
