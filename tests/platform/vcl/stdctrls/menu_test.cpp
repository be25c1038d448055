// Popup menus as a user works them: pointing and clicking, sub-menus, a second column, keys,
// owner drawing, and shortcuts that reach an item without opening the menu.
#include "platform/automation/menu_choice.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/menus/menu_loop.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/stdctrls/button.h"
#include "platform/vcl/stdctrls/panel.h"
#include "stdctrls_fixture.h"

namespace {

// Gives every test one popup menu attached to a 300x200 panel on a shown form. `clicked` collects,
// in order, what each run item records.
class MenuTest : public StdCtrlsTest {
protected:
    TPopupMenu* menu = nullptr;
    TPanel* panel = nullptr;
    // By default, an item's caption as UTF-8 with its hotkey mark removed: for example, "a&b" is
    // recorded as "ab".
    std::vector<std::string> clicked;

    // Creates an item owned by the form, appends it to `parent`, and gives it an OnClick that
    // records the caption. Tests that need other behaviour assign OnClick again afterwards.
    TMenuItem* Add(TMenuItem* parent, const char16_t* caption) {
        auto* item = new TMenuItem(form.get());
        item->Caption = caption;
        // The caption pointer is captured, not the text. Every caller passes a string literal.
        item->OnClick = [this, caption](TObject*) { clicked.push_back(Utf16ToUtf8(StripHotkey(caption))); };
        parent->Add(item);
        return item;
    }
    // Base SetUp runs first so the form exists. ShowForm comes last, so each test adds its items
    // to a menu whose form is already visible.
    void SetUp() override {
        StdCtrlsTest::SetUp();
        menu = new TPopupMenu(form.get());
        panel = Place<TPanel>(u"pnl_results", TRect(0, 0, 300, 200));
        panel->PopupMenu = menu;
        ShowForm();
    }
};

TEST_F(MenuTest, ClickingAnItemRunsItAfterTheMenuCloses) {
    Add(menu->Items, u"&Show");
    TMenuItem* hide = Add(menu->Items, u"&Hide");
    Add(menu->Items, u"-");
    TMenuItem* off = Add(menu->Items, u"Disabled");
    off->Enabled = false;
    int popups = 0;
    menu->OnPopup = [&](TObject*) { ++popups; };
    bool menuOpenWhileClicked = true;
    // Replaces the recording handler from Add. It notes whether a popup menu was still current at
    // the moment Hide ran.
    hide->OnClick = [&](TObject*) { menuOpenWhileClicked = TPopupMenu::Current() != nullptr; clicked.push_back("Hide"); };
    driver.AnswerNextPopup([&](TPopupMenu*) {
        // Inside the open menu, clicking the disabled item must leave level 0 open. Only the click
        // on Hide closes it.
        ClickMenuItem(driver, off);                       // disabled: the menu stays
        EXPECT_NE(OpenMenuLevel(0), nullptr);
        ClickMenuItem(driver, hide);
    });
    driver.RightClick(panel);
    // OnPopup fires once for the single right click, even though two items were clicked.
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Hide"}));
    // False here shows that Hide ran only after the menu had gone.
    EXPECT_FALSE(menuOpenWhileClicked);
    EXPECT_EQ(TPopupMenu::Current(), nullptr);
}

TEST_F(MenuTest, SubMenusOpenOnHoverAndArrowKeys) {
    Add(menu->Items, u"Show");
    TMenuItem* tag = Add(menu->Items, u"User tag");
    TMenuItem* set = Add(tag, u"Set");
    Add(tag, u"Clear");
    driver.AnswerNextPopup([&](TPopupMenu*) {
        // Hovering over "User tag" opens level 1, whose parent item must be that item.
        PointAtMenuItem(driver, tag);
        ASSERT_NE(OpenMenuLevel(1), nullptr);
        EXPECT_EQ(OpenMenuLevel(1)->ParentItem(), tag);
        // The sub-menu stands beside its item.
        EXPECT_GE(OpenMenuLevel(1)->GetLeft(), OpenMenuLevel(0)->GetLeft() + OpenMenuLevel(0)->GetWidth() - 6);
        ClickMenuItem(driver, set);
    });
    driver.RightClick(panel);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Set"}));

    // Cleared so that the second pass checks the keyboard path alone.
    clicked.clear();
    driver.AnswerNextPopup([&](TPopupMenu*) {
        driver.PressKey(VK_DOWN);   // Show
        driver.PressKey(VK_DOWN);   // User tag
        driver.PressKey(VK_RIGHT);  // into the sub-menu: Set
        driver.PressKey(VK_DOWN);   // Clear
        driver.PressKey(VK_LEFT);   // back out
        EXPECT_EQ(OpenMenuLevel(1), nullptr);
        // Right re-enters the sub-menu on Set. Up from that first item wraps to the last item,
        // Clear.
        driver.PressKey(VK_RIGHT);
        driver.PressKey(VK_UP);     // wraps to Clear
        driver.PressKey(VK_RETURN);
    });
    driver.RightClick(panel);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Clear"}));
}

TEST_F(MenuTest, EscAndAPressOutsideDismissAndLettersChoose) {
    Add(menu->Items, u"&Show");
    Add(menu->Items, u"&Activate");
    // Escape closes the menu without running an item. The next pass dismisses the menu with a left
    // press on the panel, after moving the pointer to the screen corner.
    driver.AnswerNextPopup([&](TPopupMenu*) { driver.PressKey(VK_ESCAPE); });
    driver.RightClick(panel);
    driver.AnswerNextPopup([&](TPopupMenu*) { driver.MoveMouseToScreen(TPoint(5, 5)); driver.Click(panel, TPoint(250, 150)); });
    driver.RightClick(panel);
    EXPECT_TRUE(clicked.empty());
    // Typing "a" picks "&Activate" by its hotkey letter; Show's letter is S.
    driver.AnswerNextPopup([&](TPopupMenu*) { driver.TypeText(u"a"); });
    driver.RightClick(panel);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Activate"}));
}

// A press outside the open menu closes it and then lands where it was made, as if no menu had
// been open: a right press on another control is that control's (its menu opens with the
// release), a left press on a button clicks it with the release. Nothing keeps the mouse after.
TEST_F(MenuTest, APressOutsideAnOpenMenuClosesItAndThenActsWhereItLanded) {
    Add(menu->Items, u"&Show");
    // A second panel, below the first one, with its own menu. It records which buttons are pressed
    // on it.
    auto* other = Place<TPanel>(u"pnl_other", TRect(0, 210, 200, 280));
    auto* otherMenu = new TPopupMenu(form.get());
    Add(otherMenu->Items, u"&Hide");
    other->PopupMenu = otherMenu;
    std::vector<TMouseButton> pressed;
    other->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int, int) { pressed.push_back(b); };
    auto* button = Place<TButton>(u"btn_go", TRect(310, 10, 400, 40));
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };

    // The press comes while the menu is open, its release after the menu has gone.
    driver.AnswerNextPopup([&](TPopupMenu*) { driver.MouseDown(other, mbRight); });
    driver.RightClick(panel);
    EXPECT_EQ(TPopupMenu::Current(), nullptr);
    EXPECT_EQ(pressed, std::vector<TMouseButton>{mbRight});
    TPopupMenu* opened = nullptr;
    driver.AnswerNextPopup([&](TPopupMenu* m) {
        opened = m;
        driver.PressKey(VK_ESCAPE);
    });
    // The release of that right press opens the other panel's menu. The handler records which menu
    // opened and closes it with Escape.
    driver.MouseUp(other, mbRight);
    EXPECT_EQ(opened, otherMenu);

    driver.AnswerNextPopup([&](TPopupMenu*) { driver.MouseDown(button, mbLeft); });
    driver.RightClick(panel);
    // The left press made while the menu was open, followed by this release, counts as one click
    // on the button. The mouse must not stay captured afterwards.
    driver.MouseUp(button, mbLeft);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(GetCapture(), nullptr);
    // An ordinary click afterwards still counts, bringing the total to 2.
    driver.Click(button);
    EXPECT_EQ(clicks, 2);

    // A left press on the control that opened the menu only closes it (a drop-down button would
    // open it again).
    std::vector<TMouseButton> onOpener;
    panel->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int, int) { onOpener.push_back(b); };
    // The left press at (250,150) falls on the panel that opened the menu. It must close the menu
    // without reaching the panel's OnMouseDown, which records only the right press.
    driver.AnswerNextPopup([&](TPopupMenu*) { driver.MouseDown(panel, mbLeft, TPoint(250, 150)); });
    driver.MouseDown(panel, mbRight);
    driver.MouseUp(panel, mbRight);
    // Sent after the menu has closed. No item runs, and nothing keeps the mouse.
    driver.MouseUp(panel, mbLeft, TPoint(250, 150));
    EXPECT_EQ(onOpener, std::vector<TMouseButton>{mbRight});
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(MenuTest, APlainCaptionIsShownAsItStandsAndIsNeverASeparator) {
    Add(menu->Items, u"&Show");
    TMenuItem* line = Add(menu->Items, u"-");
    TMenuItem* dash = Add(menu->Items, u"-");
    TMenuItem* amp = Add(menu->Items, u"a&b");
    TMenuItem* marked = Add(menu->Items, u"a&b");
    // `dash` and `amp` take their captions literally, while `line` and `marked` keep the usual
    // meaning of "-" and '&'.
    dash->PlainCaption = amp->PlainCaption = true;
    dash->OnClick = [this](TObject*) { clicked.push_back("dash"); };
    amp->OnClick = [this](TObject*) { clicked.push_back("a&b"); };
    EXPECT_TRUE(line->IsLine());
    EXPECT_FALSE(dash->IsLine());
    EXPECT_EQ(amp->ShownCaption(), u"a&b");
    // The marked item hides its '&' and takes the upper-case 'B' as its accelerator. The plain
    // item shows "a&b" and has accelerator 0.
    EXPECT_EQ(marked->ShownCaption(), u"ab");
    EXPECT_EQ(amp->Accelerator(), 0);
    EXPECT_EQ(marked->Accelerator(), u'B');
    // "&&" names a literal '&', which only the plain item shows.
    EXPECT_EQ(menu->Items->Find(u"a&&b"), amp);
    // The '&' is measured as a character of its own.
    TBitmap bmp(10, 10);
    // DefaultSize fills width and height through its reference arguments. `height` is simply
    // overwritten by the second call.
    int plainWidth = 0, markedWidth = 0, height = 0;
    amp->DefaultSize(bmp.Canvas, plainWidth, height);
    marked->DefaultSize(bmp.Canvas, markedWidth, height);
    // The plain item is wider because its '&' is drawn and measured as a character.
    EXPECT_GT(plainWidth, markedWidth);

    driver.AnswerNextPopup([&](TPopupMenu*) {
        // Down twice goes from Show to the plain "-", passing over the separator.
        driver.PressKey(VK_DOWN);  // Show
        driver.PressKey(VK_DOWN);  // over the line to the plain "-"
        driver.PressKey(VK_RETURN);
    });
    driver.RightClick(panel);
    // The marked item's letter is B; the plain one has none.
    driver.AnswerNextPopup([&](TPopupMenu*) { driver.TypeText(u"b"); });
    // Typing "b" runs `marked`, recorded as "ab". The final click runs `amp`, recorded as "a&b".
    driver.RightClick(panel);
    driver.AnswerNextPopup([&](TPopupMenu*) { ClickMenuItem(driver, amp); });
    driver.RightClick(panel);
    EXPECT_EQ(clicked, (std::vector<std::string>{"dash", "ab", "a&b"}));
}

TEST_F(MenuTest, BreakStartsASecondColumnOfOwnerDrawnItems) {
    // Saved entries with a delete button beside each, as a second column.
    TMenuItem* list = Add(menu->Items, u"Saved");
    // The three names fill the first column of the "Saved" sub-menu, and the three empty-caption
    // delete items follow them.
    std::vector<TMenuItem*> names, deletes;
    for (const char16_t* n : {u"first", u"second", u"third"}) names.push_back(Add(list, n));
    int drawn = 0;
    for (int i = 0; i < 3; ++i) {
        TMenuItem* d = Add(list, u"");
        // Tag holds the row index, so the handler can report which delete item ran, for example
        // "delete 1".
        d->Tag = i;
        d->OnClick = [this, d](TObject*) { clicked.push_back("delete " + std::to_string(d->Tag)); };
        // Only the width is set, to 11. The height is left as measured.
        d->OnMeasureItem = [](TObject*, TCanvas*, int& w, int&) { w = 11; };
        d->OnAdvancedDrawItem = [&drawn](TObject* s, TCanvas* c, TRect r, TOwnerDrawState st) {
            // Draws the default look, then counts, so `drawn` > 0 below shows the owner-draw path
            // was taken.
            static_cast<TMenuItem*>(s)->DrawDefault(c, r, st);
            ++drawn;
        };
        // mbBreak on the first delete item starts a new column, so delete i lines up in the same
        // row as name i.
        if (i == 0) d->Break = mbBreak;
        deletes.push_back(d);
    }
    // Set on the menu after the items are built. The test expects the measure and draw handlers to
    // take effect: a width of 11 and `drawn` > 0.
    menu->OwnerDraw = true;
    driver.AnswerNextPopup([&](TPopupMenu*) {
        PointAtMenuItem(driver, list);
        TMenuWindow* w = OpenMenuLevel(1);
        ASSERT_NE(w, nullptr);
        TRect second = w->ItemScreenRect(names[1]), del = w->ItemScreenRect(deletes[1]);
        EXPECT_EQ(del.Top, second.Top);    // beside its name
        EXPECT_GE(del.Left, second.Right);  // in the next column
        EXPECT_EQ(del.Width(), 11);
        // Lets pending messages run before the click on the second delete item.
        driver.ProcessMessages();
        ClickMenuItem(driver, deletes[1]);
    });
    driver.RightClick(panel);
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(clicked, (std::vector<std::string>{"delete 1"}));
}

TEST_F(MenuTest, EveryLevelOpensWhereItFitsInTheWorkAreaOfItsMonitor) {
    // Four levels: each item opens the next.
    std::vector<TMenuItem*> path{Add(menu->Items, u"Objects")};
    Add(menu->Items, u"Show");
    for (const char16_t* caption : {u"User tag", u"Custom", u"Twelve"}) path.push_back(Add(path.back(), caption));
    // The one monitor, then each of two.
    struct screen_case {
        bool two;
        int monitor;
    };
    // One monitor; then two monitors, opening on the first; then two monitors, opening on the
    // second. UseTwoMonitors is called in both two-monitor cases.
    const screen_case screens[] = {{false, 0}, {true, 0}, {true, 1}};
    for (const screen_case& s : screens) {
        if (s.two) UseTwoMonitors();
        const TRect work = Screen->Monitors(s.monitor).WorkareaRect;
        struct place_case {
            TPoint at;
            bool left, up;  // where the levels open
        };
        // The four corners of the work area, 10 pixels in. `left` and `up` say the menu must open
        // leftward from the right edge and upward from the bottom edge.
        const place_case cases[] = {
            {TPoint(work.Left + 10, work.Top + 10), false, false},
            {TPoint(work.Right - 10, work.Top + 10), true, false},
            {TPoint(work.Left + 10, work.Bottom - 10), false, true},
            {TPoint(work.Right - 10, work.Bottom - 10), true, true},
        };
        for (const place_case& c : cases) {
            const std::string where = std::to_string(c.at.X) + "," + std::to_string(c.at.Y);
            driver.AnswerNextPopup([&](TPopupMenu*) {
                // Pointing at Custom opens its sub-menu too, so levels 0 to 3 are all open and
                // must each lie inside the work area.
                PointAtMenuItem(driver, path[2]);
                std::vector<TRect> levels;
                for (int i = 0; i < 4; ++i) {
                    ASSERT_NE(OpenMenuLevel(i), nullptr) << where << " level " << i;
                    levels.push_back(OpenMenuLevel(i)->GetBoundsRect());
                    const TRect& r = levels.back();
                    EXPECT_TRUE(r.Left >= work.Left && r.Top >= work.Top && r.Right <= work.Right &&
                                r.Bottom <= work.Bottom)
                        << where << " level " << i;
                }
                // The corner the menu hangs from is the popup point itself. For example, at the
                // right edge, level 0's Right equals the x that was asked for.
                EXPECT_EQ(c.left ? levels[0].Right : levels[0].Left, c.at.X) << where;
                EXPECT_EQ(c.up ? levels[0].Bottom : levels[0].Top, c.at.Y) << where;
                // Each sub-menu beside its parent, on the same side as the levels before it: never
                // over them.
                for (size_t i = 1; i < levels.size(); ++i) {
                    // A 6-pixel overlap with the parent level is allowed on either side.
                    if (c.left) {
                        EXPECT_LE(levels[i].Right, levels[i - 1].Left + 6) << where << " level " << i;
                    } else {
                        EXPECT_GE(levels[i].Left, levels[i - 1].Right - 6) << where << " level " << i;
                    }
                }
                TMenuWindow* last = OpenMenuLevel(3);
                const TRect twelve = last->ItemScreenRect(path.back());
                // Clicks the centre of Twelve's screen rectangle, converted to the last window's
                // client coordinates.
                driver.Click(last, last->ScreenToClient(TPoint((twelve.Left + twelve.Right) / 2,
                                                               (twelve.Top + twelve.Bottom) / 2)));
            });
            // Opens at the corner point directly, not through a right click. The handler above
            // runs while the menu is open.
            menu->Popup(c.at.X, c.at.Y);
            EXPECT_EQ(clicked, std::vector<std::string>{"Twelve"}) << where;
            clicked.clear();
        }
    }
}

TEST_F(MenuTest, ShortcutRunsItsItemAndCheckedRadioItemsAreExclusive) {
    TMenuItem* copy = Add(menu->Items, u"Copy");
    copy->ShortCut = 16451;  // Ctrl+C
    // Exists only as a second control on the form. Nothing else uses it.
    auto* box = Place<TPanel>(u"pnl_focus", TRect(0, 200, 50, 220));
    (void)box;
    // With no active control, the panel is made a tab stop and focused. Ctrl+C then runs the panel
    // menu's item without the menu opening.
    form->ActiveControl = nullptr;
    panel->TabStop = true;
    panel->SetFocus();
    driver.PressKey('C', {ssCtrl});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Copy"}));
    EXPECT_EQ(ShortCutToText(16451), u"Ctrl+C");

    TMenuItem* a = Add(menu->Items, u"A");
    TMenuItem* b = Add(menu->Items, u"B");
    a->RadioItem = b->RadioItem = true;
    a->Checked = true;
    // Checking b among radio items unchecks a.
    b->Checked = true;
    EXPECT_FALSE(a->Checked);
    b->AutoCheck = true;
    // With AutoCheck on, clicking b, which is already checked, turns it off.
    b->Click();
    EXPECT_FALSE(b->Checked);
}

}  // namespace
