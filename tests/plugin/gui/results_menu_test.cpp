// The context menu of the results acting on the marked objects, and the user-tag dialog answered
// as a person would.
#include "platform/backend/headless/headless_backend.h"
#include "platform/vcl/menus/menu_loop.h"
#include "platform/vcl/screen.h"
#include "tests/plugin/gui/results_fixture.h"
#include "tests/support/selection_look.h"
#include "tests/support/two_monitors.h"

namespace results_test {
namespace {

// Three objects in two groups, "Walls" with ids 1 and 2 and "Slabs" with id 3, so row 1 is the
// Slabs group while the groups are collapsed.
class ResultsMenu : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        query_test::ModelBuilder b;
        b.object(1, u"Wall A");
        b.object(2, u"Wall B");
        b.object(3, u"Slab");
        load(b);
        fill({{u"Walls", {1, 2}}, {u"Slabs", {3}}});
    }
    // Marks the first group and, with Ctrl, the first object row under it.
    void mark_group_and_first_object() {
        // The group row contributes ids 1 and 2 and the Ctrl-clicked object row adds id 1 again,
        // giving the "1 2 1" order the menu cases expect.
        click_row(0);
        driver.PressKey(VK_RIGHT, TShiftState{ssShift});
        click_row(1, TShiftState{ssCtrl});
        // Drops the calls made while marking, so each case compares only what its menu choice
        // logs.
        log_and_clear();
    }
    // Types the text into the dialog and presses OK.
    void answer_dialog(const char16_t* text) {
        // The answer is registered before the menu is used, since the dialog's modal loop runs
        // inside the menu choice.
        driver.AnswerNextModal([this, text](TCustomForm* f) {
            auto* dialog = dynamic_cast<Tfrm_user_tag*>(f);
            ASSERT_TRUE(dialog);
            dialog->cmb_tag->SetText(text);
            driver.Click(dialog->btn_ok);
        });
    }
    // Keeps only the lines that start with "set_user_data", dropping the select and repaint
    // requests around them.
    std::vector<std::string> tag_lines() {
        std::vector<std::string> out;
        for (const std::string& l : log_and_clear())
            if (l.rfind("set_user_data", 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(ResultsMenu, EveryItemActsOnEachMarkedObjectInOrderWithItsDuplicates) {
    struct menu_case {
        // A pointer to member lets one table drive every item of the same results window.
        TMenuItem* Tfrm_results::*item;
        const char* line;  // logged for each of the ids 1, 2, 1
    };
    const menu_case cases[] = {
        {&Tfrm_results::menu_show, "set_object_visible %d 1"},
        {&Tfrm_results::menu_hide, "set_object_visible %d 0"},
        {&Tfrm_results::menu_transparent, "set_object_visible %d 2"},
        {&Tfrm_results::menu_activate, "set_object_active %d true"},
        {&Tfrm_results::menu_deactivate, "set_object_active %d false"},
        {&Tfrm_results::menu_show_children, "set_object_visible %d 1 children"},
        {&Tfrm_results::menu_hide_children, "set_object_visible %d 0 children"},
        {&Tfrm_results::menu_transparent_children, "set_object_visible %d 2 children"},
        {&Tfrm_results::menu_activate_children, "set_object_active %d true children"},
        {&Tfrm_results::menu_deactivate_children, "set_object_active %d false children"},
    };
    mark_group_and_first_object();
    for (const menu_case& c : cases) {
        choose(0, results->*c.item);
        // The press of the right button selects the marked objects again first.
        std::vector<std::string> expected{"select all false", "select_many 3 mode 2: 1 2 1", "invalidate"};
        for (int id : {1, 2, 1}) {
            char line[64];
            std::snprintf(line, sizeof line, c.line, id);
            expected.push_back(line);
        }
        expected.push_back("invalidate");
        EXPECT_EQ(log_and_clear(), expected) << c.line;
    }
    // The digit items tag without and with children.
    TMenuItem* three = results->menu_item_user_tag->Items(3);
    TMenuItem* zero_children = results->menu_item_user_tag_children->Items(0);
    choose(0, three);
    EXPECT_EQ(tag_lines(), (std::vector<std::string>{"set_user_data 1 3", "set_user_data 2 3", "set_user_data 1 3"}));
    choose(0, zero_children);
    EXPECT_EQ(tag_lines(), (std::vector<std::string>{"set_user_data 1 0 children", "set_user_data 2 0 children",
                                                     "set_user_data 1 0 children"}));
    EXPECT_EQ(Utf16ToUtf8(three->GetCaption()), "3");
    EXPECT_EQ(Utf16ToUtf8(results->menu_objects->GetCaption()), "Objects");
    EXPECT_EQ(Utf16ToUtf8(results->menu_hide_children->GetCaption()), "Hide");
}

TEST_F(ResultsMenu, NothingMarkedMakesEveryActionANoOp) {
    // Emptying the results leaves no row 0 and nothing marked.
    fill({});
    choose(0, results->menu_hide);
    choose(0, results->menu_item_user_tag->Items(1));
    // Only the repaint requests of the presses reach the viewer.
    for (const std::string& line : log_and_clear()) EXPECT_EQ(line, "invalidate");
}

TEST_F(ResultsMenu, UserTagDialogAppliesTheTrimmedTagAndListsItSortedAsText) {
    // Clicking row 1 marks the Slabs group, so every applied tag goes to object 3.
    click_row(1);
    log_and_clear();
    struct tag_case {
        const char16_t* typed;
        std::vector<std::string> applied;
        const char* list;  // the dialog's items afterwards
    };
    // Blanks and a tab are trimmed before the tag is applied and listed, so " 12 " adds nothing
    // new; the list sorts as text, placing "12" before "2"; text, blanks only and a number this
    // long apply nothing and leave the list unchanged.
    const tag_case cases[] = {
        {u"2", {"set_user_data 3 2 children"}, "2|"},
        {u"12", {"set_user_data 3 12 children"}, "12|2|"},
        {u" 12 ", {"set_user_data 3 12 children"}, "12|2|"},  // listed and applied as "12"
        {u" -7\t", {"set_user_data 3 -7 children"}, "-7|12|2|"},
        {u"abc", {}, "-7|12|2|"},
        {u"   ", {}, "-7|12|2|"},
        {u"99999999999", {}, "-7|12|2|"},
    };
    for (const tag_case& c : cases) {
        answer_dialog(c.typed);
        // The item under the children sub-menu appends "children" to each applied line.
        choose(1, results->menu_custom_tag_children);
        EXPECT_EQ(tag_lines(), c.applied) << Utf16ToUtf8(c.typed);
        Tfrm_user_tag* frm_user_tag = user_tag_dialog();
        ASSERT_TRUE(frm_user_tag);
        std::string list;
        for (int i = 0; i < frm_user_tag->cmb_tag->Items->Count(); ++i)
            list += Utf16ToUtf8(frm_user_tag->cmb_tag->Items->Strings(i)) + "|";
        EXPECT_EQ(list, c.list) << Utf16ToUtf8(c.typed);
    }
    EXPECT_EQ(Utf16ToUtf8(user_tag_dialog()->GetText()), "Set user tag");
    EXPECT_EQ(Utf16ToUtf8(user_tag_dialog()->btn_ok->GetText()), "OK");
    // Cancelled: nothing applied. Without children from the first sub-menu.
    driver.AnswerNextModal([](TCustomForm* f) { f->ModalResult = mrCancel; });
    // After a cancel nothing reaches the viewer, and the plain item then applies without the
    // children suffix.
    choose(1, results->menu_custom_tag);
    EXPECT_TRUE(tag_lines().empty());
    answer_dialog(u"4");
    choose(1, results->menu_custom_tag);
    EXPECT_EQ(tag_lines(), (std::vector<std::string>{"set_user_data 3 4"}));
}

TEST_F(ResultsMenu, UserTagDialogOpensAtTheMouseEveryTime) {
    click_row(1);
    // In the first round the answer moves the dialog away, so the second round shows whether it
    // opens at the mouse again instead of where it was left.
    for (int row : {0, 1}) {
        TPoint opened_at, mouse;
        driver.AnswerNextModal([&](TCustomForm* f) {
            opened_at = TPoint(f->GetLeft(), f->GetTop());
            mouse = Mouse->CursorPos;
            f->SetBounds(5, 5, f->GetWidth(), f->GetHeight());  // moved by the user
            f->ModalResult = mrCancel;
        });
        choose(row, results->menu_custom_tag);
        EXPECT_EQ(opened_at, mouse) << row;
    }
}

// The dialog opens with its value selected, and the selection reads in both themes (the dark one
// with the system colours the viewer gives it).
TEST_F(ResultsMenu, UserTagDialogsSelectedValueReadsInBothThemes) {
    click_row(1);
    for (const selection_look::scheme s : {selection_look::scheme::light, selection_look::scheme::dark}) {
        SCOPED_TRACE(selection_look::name_of(s));
        selection_look::use_scheme(s);
        host::Host::instance().dark_theme = s == selection_look::scheme::dark;
        driver.AnswerNextModal([&](TCustomForm* f) {
            auto* dialog = dynamic_cast<Tfrm_user_tag*>(f);
            ASSERT_TRUE(dialog);
            driver.ProcessMessages();
            // The whole text is selected when the dialog opens.
            EXPECT_EQ(dialog->cmb_tag->GetSelLength(), static_cast<int>(dialog->cmb_tag->TextRef().size()));
            selection_look::check_picture(driver, dialog->cmb_tag, std::string("user_tag_selected_") + selection_look::name_of(s));
            f->ModalResult = mrCancel;
        });
        choose(1, results->menu_custom_tag);
    }
    // Theme and system colours go back to the light ones for the tests that follow.
    host::Host::instance().dark_theme = false;
    ResetSystemColors();
}

// Near the right edge of the screen the third level of the context menu opens left of the levels
// it came from.
TEST_F(ResultsMenu, NearTheRightEdgeTheSubMenusOpenLeftOfTheirParents) {
    const TRect work = Screen->WorkAreaRect();
    const TPoint row = grid()->ClientToScreen(row_point(1));
    // Shifts the form right by work.Right - 10 - row.X, putting the clicked point 10 pixels from
    // the work area's right edge.
    form->SetBounds(form->GetLeft() + work.Right - 10 - row.X, form->GetTop(), form->GetWidth(), form->GetHeight());
    driver.ProcessMessages();
    std::vector<TRect> levels;
    driver.AnswerNextPopup([&](TPopupMenu*) {
        PointAtMenuItem(driver, results->menu_item_user_tag->Items(2));
        // Records up to three open menu levels while the menu is still shown.
        for (int i = 0; i < 3 && OpenMenuLevel(i); ++i) levels.push_back(OpenMenuLevel(i)->GetBoundsRect());
        // Clicking the third level at the pointer chooses the hovered item and closes the menu.
        driver.Click(OpenMenuLevel(2), OpenMenuLevel(2)->ScreenToClient(Mouse->CursorPos));
    });
    driver.RightClick(grid(), row_point(1));
    driver.ProcessMessages();
    ASSERT_EQ(levels.size(), 3u);
    // Each level may overlap its parent by at most 6 pixels, so it opens on the left side.
    EXPECT_LE(levels[1].Right, levels[0].Left + 6);
    EXPECT_LE(levels[2].Right, levels[1].Left + 6);
    EXPECT_GE(levels[2].Left, work.Left);
    EXPECT_FALSE(tag_lines().empty());  // the item was chosen
}

class ResultsMenuTwoMonitors : public ResultsMenu {
protected:
    void SetUp() override {
        ResultsMenu::SetUp();
        // The second monitor is set after the base setup; teardown empties the list again before
        // the base teardown runs.
        driver.Backend().SetMonitors(two_monitors());
    }
    void TearDown() override {
        driver.Backend().SetMonitors({});
        ResultsMenu::TearDown();
    }
};

// Near the right edge of the second monitor the menu and the user-tag dialog keep to that
// monitor's work area, the dialog at the pointer.
TEST_F(ResultsMenuTwoMonitors, NearTheSecondMonitorsEdgeTheMenuAndTheDialogStayOnIt) {
    const TRect work = Screen->Monitors(1).WorkareaRect;
    const TPoint row = grid()->ClientToScreen(row_point(1));
    // Puts the clicked point 10 pixels inside the right edge and 200 pixels below the top of
    // monitor 1's work area.
    form->SetBounds(form->GetLeft() + work.Right - 10 - row.X, form->GetTop() + work.Top + 200 - row.Y,
                    form->GetWidth(), form->GetHeight());
    driver.ProcessMessages();
    std::vector<TRect> levels;
    driver.AnswerNextPopup([&](TPopupMenu*) {
        PointAtMenuItem(driver, results->menu_custom_tag);
        for (int i = 0; i < 3 && OpenMenuLevel(i); ++i) levels.push_back(OpenMenuLevel(i)->GetBoundsRect());
        driver.Click(OpenMenuLevel(2), OpenMenuLevel(2)->ScreenToClient(Mouse->CursorPos));
    });
    TRect dialog;
    TPoint pointer;
    driver.AnswerNextModal([&](TCustomForm* f) {
        dialog = f->GetBoundsRect();
        pointer = Mouse->CursorPos;
        f->ModalResult = mrCancel;
    });
    driver.RightClick(grid(), row_point(1));
    driver.ProcessMessages();
    ASSERT_EQ(levels.size(), 3u);
    for (const TRect& r : levels)
        EXPECT_TRUE(r.Left >= work.Left && r.Top >= work.Top && r.Right <= work.Right && r.Bottom <= work.Bottom)
            << r.Left << "," << r.Top << " " << r.Right << "," << r.Bottom;
    EXPECT_TRUE(dialog.Left >= work.Left && dialog.Top >= work.Top && dialog.Right <= work.Right &&
                dialog.Bottom <= work.Bottom)
        << dialog.Left << "," << dialog.Top;
    // The dialog's corner still matches the pointer, so the placement checked here needed no
    // shift.
    EXPECT_EQ(dialog.TopLeft(), pointer);
}

// The dialog opens at the pointer, moved only as far as it must to lie wholly in the work area of
// the pointer's monitor.
TEST_F(ResultsMenuTwoMonitors, UserTagDialogStaysInTheWorkAreaOfThePointersMonitor) {
    // The dialog is shown directly with show_at, with no menu involved, to test placement alone.
    Tfrm_user_tag dialog(nullptr);
    for (int monitor : {0, 1}) {
        const TRect work = Screen->Monitors(monitor).WorkareaRect;
        struct place_case {
            TPoint pointer;
            bool moved_left, moved_up;
        };
        // At the centre the dialog stays at the pointer; near the right or bottom edge it is
        // pushed back just far enough to end flush with that edge of the work area.
        const place_case cases[] = {
            {TPoint((work.Left + work.Right) / 2, (work.Top + work.Bottom) / 2), false, false},
            {TPoint(work.Right - 10, work.Bottom - 10), true, true},
            {TPoint(work.Right - 10, work.Top + 40), true, false},
            {TPoint(work.Left + 40, work.Bottom - 10), false, true},
        };
        for (const place_case& c : cases) {
            TRect shown;
            driver.AnswerNextModal([&](TCustomForm* f) {
                shown = f->GetBoundsRect();
                f->ModalResult = mrCancel;
            });
            dialog.show_at(c.pointer);
            const std::string where = std::to_string(c.pointer.X) + "," + std::to_string(c.pointer.Y);
            EXPECT_EQ(shown.Left, c.moved_left ? work.Right - shown.Width() : c.pointer.X) << where;
            EXPECT_EQ(shown.Top, c.moved_up ? work.Bottom - shown.Height() : c.pointer.Y) << where;
        }
    }
}

}  // namespace
}  // namespace results_test
