// Mouse routing: the framework's event order for clicks and double clicks, capture while a button
// is down, enter/leave, the wheel, graphic controls, disabled controls and the context menu.
#include "tests/platform/vcl/vcl_test_support.h"

#include "platform/vcl/menus/popup_menu.h"

namespace {

using MouseTest = VclTest;

TEST_F(MouseTest, ClickAndDoubleClickFollowTheFrameworksOrder) {
    TForm* f = NewForm();
    Log log;
    auto* c = new TLogControl(f, f, "c", &log, TRect(10, 10, 110, 60));
    c->logPaint = false;
    f->Show();
    driver.ProcessMessages();
    log.clear();
    driver.Click(c);
    // The mouse entered first; a press focuses nothing by itself.
    EXPECT_EQ(log, (Log{"c:mouseenter", "c:down", "c:click", "c:up"}));
    log.clear();
    driver.DoubleClick(c);
    // The second press of a double click comes after dblclick and is logged as "down+dbl". It
    // produces no second click.
    EXPECT_EQ(log, (Log{"c:down", "c:click", "c:up", "c:dblclick", "c:down+dbl", "c:up"}));
}

TEST_F(MouseTest, WithoutDoubleClicksTheSecondPressIsAPlainPress) {
    TForm* f = NewForm();
    Log log;
    auto* c = new TLogControl(f, f, "c", &log, TRect(10, 10, 110, 60));
    c->logPaint = false;
    // Without csDoubleClicks, the second press repeats the single-click sequence exactly.
    c->ControlStyle >> csDoubleClicks;
    f->Show();
    // The mouse enters before the log is cleared, so mouseenter is not part of the expected
    // sequence.
    driver.MoveMouse(c);
    log.clear();
    driver.DoubleClick(c);
    EXPECT_EQ(log, (Log{"c:down", "c:click", "c:up", "c:down", "c:click", "c:up"}));
}

TEST_F(MouseTest, CaptureKeepsTheMouseWithThePressedControl) {
    TForm* f = NewForm(300, 200);
    Log log;
    auto* a = new TLogControl(f, f, "a", &log, TRect(0, 0, 100, 100));
    auto* b = new TLogControl(f, f, "b", &log, TRect(150, 0, 250, 100));
    a->logPaint = b->logPaint = false;
    // Moves are logged only where a control has logMouseMove set, so both do here.
    a->logMouseMove = b->logMouseMove = true;
    std::vector<TPoint> moves;
    a->OnMouseMove = [&](TObject*, TShiftState s, int x, int y) {
        if (s.Contains(ssLeft)) moves.emplace_back(x, y);
    };
    f->Show();
    driver.MouseDown(a, mbLeft, TPoint(50, 50));
    EXPECT_TRUE(a->MouseCapture);
    log.clear();
    driver.MoveMouse(b, TPoint(10, 10));  // over b, but a holds the mouse
    ASSERT_FALSE(moves.empty());
    // b starts at x 150 and both boxes share top 0, so b's point (10, 10) is a's point (160, 10).
    EXPECT_EQ(moves.back(), TPoint(160, 10));  // a's client coordinates, outside a
    driver.MouseUp(b, mbLeft, TPoint(10, 10));
    EXPECT_FALSE(a->MouseCapture);
    // The release went to a as well, outside it, so there was no click.
    Log expected = {"a:mouseleave", "b:mouseenter", "a:move", "a:move", "a:up"};
    EXPECT_EQ(log, expected);
    log.clear();
    // Once the button is up, capture is gone and the moves go to the control under the mouse.
    driver.MoveMouse(b, TPoint(20, 20));
    EXPECT_EQ(log, (Log{"b:move"}));
}

TEST_F(MouseTest, EnterAndLeaveFollowTheTreeAndTheFormHearsWhenTheMouseLeavesIt) {
    TForm* f = NewForm(300, 200);
    Log log;
    auto* panel = new TLogControl(f, f, "panel", &log, TRect(0, 0, 200, 200));
    auto* inner = new TLogControl(f, panel, "inner", &log, TRect(10, 10, 60, 60));
    panel->logPaint = inner->logPaint = false;
    int formLeft = 0;
    f->OnMouseLeave = [&](TObject*) { ++formLeft; };
    f->Show();
    driver.ProcessMessages();
    log.clear();
    driver.MoveMouse(panel, TPoint(150, 150));
    driver.MoveMouse(inner);
    driver.MoveMouse(panel, TPoint(150, 150));
    // Entering the child does not make the panel leave, and moving back out of inner (10 to 60)
    // gives only inner's leave.
    EXPECT_EQ(log, (Log{"panel:mouseenter", "inner:mouseenter", "inner:mouseleave"}));
    // A point far outside the form makes the panel leave and fires the form's OnMouseLeave exactly
    // once.
    driver.MoveMouseToScreen(TPoint(1200, 1000));
    EXPECT_EQ(log.back(), "panel:mouseleave");
    EXPECT_EQ(formLeft, 1);
}

TEST_F(MouseTest, GraphicControlsGetTheirMessagesInTheirOwnCoordinates) {
    TForm* f = NewForm();
    struct Label : TGraphicControl {
        using TGraphicControl::TGraphicControl;
        std::vector<TPoint> downs;
        void MouseDown(TMouseButton, TShiftState, int x, int y) override { downs.emplace_back(x, y); }
    };
    auto* g = new Label(f);
    g->BoundsRect = TRect(40, 30, 140, 60);
    g->Parent = f;
    int clicks = 0;
    g->OnClick = [&](TObject*) { ++clicks; };
    f->Show();
    driver.Click(g, TPoint(5, 6));
    ASSERT_EQ(g->downs.size(), 1u);
    // The label's origin is the form point (40, 30), yet its MouseDown gets (5, 6), not (45, 36).
    EXPECT_EQ(g->downs[0], TPoint(5, 6));
    EXPECT_EQ(clicks, 1);
}

TEST_F(MouseTest, DisabledControlsAndDisabledParentsTakeNoClicks) {
    TForm* f = NewForm();
    Log log;
    auto* panel = new TLogControl(f, f, "panel", &log, TRect(0, 0, 200, 150));
    auto* inner = new TLogControl(f, panel, "inner", &log, TRect(10, 10, 60, 60));
    panel->logPaint = inner->logPaint = false;
    f->Show();
    inner->Enabled = false;
    driver.Click(inner);
    EXPECT_EQ(std::count(log.begin(), log.end(), "inner:click"), 0);
    // With inner disabled, its click goes to the enabled parent instead.
    EXPECT_EQ(std::count(log.begin(), log.end(), "panel:click"), 1);
    log.clear();
    inner->Enabled = true;
    panel->Enabled = false;
    driver.Click(inner);
    EXPECT_EQ(std::count(log.begin(), log.end(), "inner:click"), 0);
    // Inner is enabled itself, but the disabled panel above it still blocks its clicks.
    EXPECT_FALSE(inner->IsEnabledInChain());
}

TEST_F(MouseTest, TheWheelCarriesItsDeltaAndUnhandledWheelsGoToTheParent) {
    TForm* f = NewForm();
    Log log;
    auto* panel = new TLogControl(f, f, "panel", &log, TRect(0, 0, 200, 150));
    auto* inner = new TLogControl(f, panel, "inner", &log, TRect(10, 10, 60, 60));
    std::vector<int> deltas;
    panel->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint pos, bool& handled) {
        deltas.push_back(delta);
        // inner is 50 by 50, so (25, 25) is its centre. The position comes in screen coordinates
        // even though the panel handles the event.
        EXPECT_EQ(pos, inner->ClientToScreen(TPoint(25, 25)));  // screen coordinates
        handled = true;
    };
    f->Show();
    driver.Wheel(inner, -240);
    driver.Wheel(inner, 120);
    // inner has no wheel handler, so each wheel goes to the panel with its delta unchanged,
    // negative values included.
    EXPECT_EQ(deltas, (std::vector<int>{-240, 120}));
}

TEST_F(MouseTest, RightClickShowsThePopupMenuAfterTheRelease) {
    TForm* f = NewForm();
    Log log;
    auto* c = new TLogControl(f, f, "c", &log, TRect(10, 10, 110, 60));
    c->logPaint = false;
    auto* menu = new TPopupMenu(f);
    c->PopupMenu = menu;
    menu->OnPopup = [&](TObject*) { log.push_back("menu:popup"); };
    TPoint shownAt;
    driver.AnswerNextPopup([&](TPopupMenu* m) { shownAt = m->PopupPoint; log.push_back("menu:answered"); });
    f->Show();
    driver.RightClick(c, TPoint(7, 8));
    // Only the last four entries are compared, so any enter or move logged earlier does not
    // matter.
    Log tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (Log{"c:downR", "c:upR", "menu:popup", "menu:answered"}));
    // PopupPoint is the screen point of the right click, and the menu fires OnPopup before the
    // driver answers it.
    EXPECT_EQ(shownAt, c->ClientToScreen(TPoint(7, 8)));
    EXPECT_EQ(menu->PopupComponent, c);
}

TEST_F(MouseTest, CursorsFollowTheControlUnderTheMouseUnlessTheScreenOverrides) {
    TForm* f = NewForm();
    auto* c = new TLogControl(f, f, "c", nullptr, TRect(10, 10, 110, 60));
    c->Cursor = crVSplit;
    f->Show();
    driver.MoveMouse(c);
    EXPECT_EQ(driver.Backend().Cursor(), crVSplit);
    Screen->Cursor = crHourGlass;
    EXPECT_EQ(driver.Backend().Cursor(), -11);
    // Setting Screen->Cursor back to crDefault removes the override, and the control's own cursor
    // returns.
    Screen->Cursor = crDefault;
    EXPECT_EQ(driver.Backend().Cursor(), crVSplit);
    driver.MoveMouse(f, TPoint(200, 150));
    EXPECT_EQ(driver.Backend().Cursor(), crArrow);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(Mouse->CursorPos(), f->ClientToScreen(TPoint(200, 150)));
    // GetCursorPos and Mouse->CursorPos report the same screen point the driver moved to.
    EXPECT_EQ(TPoint(p.x, p.y), Mouse->CursorPos());
}

}  // namespace

namespace {

TEST_F(MouseTest, TheTopMostOfOverlappingControlsGetsTheClickAndBringToFrontChangesIt) {
    TForm* f = NewForm();
    Log log;
    auto* a = new TLogControl(f, f, "a", &log, TRect(0, 0, 100, 100));
    auto* b = new TLogControl(f, f, "b", &log, TRect(50, 50, 150, 150));
    a->logPaint = b->logPaint = false;
    f->Show();
    // (75, 75) lies inside both boxes. b, created later, is on top and takes the click.
    driver.Click(f, TPoint(75, 75));
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:click"), 1);
    a->BringToFront();
    driver.Click(f, TPoint(75, 75));
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 1);
    // Making the form a child of its own child would close a loop, so the assignment raises.
    EXPECT_THROW(f->Parent = static_cast<TWinControl*>(a), EInvalidOperation);  // no cycles
}

}  // namespace
