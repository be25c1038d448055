// The chart's column dialog, used as a person would inside its modal loop: ticking state images,
// linked columns (also to the fixed first column), moving items, restoring the defaults, OK and
// Cancel.
#include "components/cmpt/controls/vo_custom_button.h"
#include "components/cmpt/controls/messagedialog.h"
#include "components/cmpt/plan/vo_column_dialog.h"
#include "platform/vcl/stdctrls/button.h"
#include "tests/components/cmpt/controls/overwrite_mode_probe.h"
#include "tests/components/cmpt/plan/plan_fixture.h"

namespace plan_test {
namespace {

// Fixture: a 700 by 300 plan with five columns of widths 60, 70, 80, 90 and 100, the fifth hidden,
// and its own state image list handed to the plan as CheckImages so the tests can check that the
// dialog uses that list.
class ColumnDialogTest : public PlanTest {
public:
    // Owned here so the image list outlives every dialog a test runs; the plan only receives the
    // raw pointer.
    std::unique_ptr<TImageList> states;
    // Each entry stays bound to its column object after the dialog reorders the plan, so cols[3]
    // is still Days when it has moved to index 1.
    TColumn* cols[5] = {};

    void SetUp() override {
        NewPlan(700, 300);
        UseImages();
        states = make_images();
        plan->CheckImages = states.get();
        const char16_t* names[5] = {u"Task", u"Start", u"Two\nlines", u"Days", u"Cost"};
        // The third caption holds a newline so the tests can check how the dialog shows a two-line
        // caption.
        for (int i = 0; i < 5; ++i) cols[i] = AddColumn(names[i], 60 + 10 * i);
        cols[4]->Visible = false;
    }

    // Runs the dialog; `act` works in it while it is shown, then presses OK or Cancel.
    void RunDialog(const std::function<void(TColumnDialog*)>& act, bool ok) {
        // Set only inside the modal answer, so EXPECT_TRUE(ran) fails if the dialog never went
        // modal.
        bool ran = false;
        // The answer is queued before showColumnDialog because the dialog's modal loop does not
        // return until it closes; the answer runs while the dialog is shown.
        driver.AnswerNextModal([&](TCustomForm* f) {
            auto* dlg = dynamic_cast<TColumnDialog*>(f);
            ASSERT_NE(dlg, nullptr);
            act(dlg);
            // Closing through a click on the real button runs the button's own handler, which is
            // the path a person takes for OK or Cancel.
            driver.Click(ok ? static_cast<TControl*>(dlg->okButton) : dlg->cancelButton);
            ran = true;
        });
        plan->showColumnDialog();
        EXPECT_TRUE(ran);
    }

    // The state image of item i.
    static TPoint StatePoint(TColumnDialog* dlg, int i) {
        // The point is 6 pixels right of the icon rectangle's left edge, at its vertical middle;
        // the tests rely on that point falling on the state image.
        const TRect r = dlg->listView->Items->Item(i)->DisplayRect(LVIR_ICON);
        return TPoint(r.Left + 6, (r.Top + r.Bottom) / 2);
    }
    void ClickState(TColumnDialog* dlg, int i) { driver.Click(dlg->listView, StatePoint(dlg, i)); }

    static std::vector<int> States(TColumnDialog* dlg) {
        std::vector<int> s;
        // In the expectations, 3 is the fixed first item, 1 a visible column and 0 a hidden one.
        for (int i = 0; i < dlg->listView->Items->Count(); ++i) s.push_back(dlg->listView->Items->Item(i)->StateIndex);
        return s;
    }
    std::vector<std::u16string> Order() const {
        std::vector<std::u16string> o;
        // Reads the plan's columns, not the dialog's list, so it shows only what OK has applied.
        for (int i = 0; i < plan->Columns->Count(); ++i) o.push_back(plan->Columns->Items(i)->GetCaption());
        return o;
    }
};

TEST_F(ColumnDialogTest, ListsTheColumnsWithTheFirstFixed) {
    RunDialog(
        [this](TColumnDialog* dlg) {
            // The client height follows the item count: 5 rows of 21 pixels plus 60 gives 165.
            EXPECT_EQ(dlg->GetClientHeight(), 5 * 21 + 60);
            EXPECT_EQ(dlg->GetText(), u"Zarządzanie kolumnami");
            // Item 0 is fixed (3); only Cost, hidden in SetUp, is 0.
            EXPECT_EQ(States(dlg), (std::vector<int>{3, 1, 1, 1, 0}));
            // The newline in the caption is shown as a space in the first subitem.
            EXPECT_EQ(dlg->listView->Items->Item(2)->SubItems->Strings(0), u"Two lines");
            EXPECT_EQ(dlg->listView->StateImages, states.get());
            EXPECT_EQ(dlg->upButton->ImageList(), images.get());
            EXPECT_EQ(dlg->listView->GetColor(), static_cast<TColor>(0xFFFFFF));
            // The tool buttons stack top-down in the order up, down, (separator,) defaults.
            EXPECT_LT(dlg->upButton->GetTop(), dlg->downButton->GetTop());
            // This holds only if the defaults button's top is at least 36 pixels below the down
            // button's top: one 28-pixel button plus 8 pixels for the separator.
            EXPECT_LT(dlg->downButton->GetTop() + 28 + 8, dlg->defaultsButton->GetTop() + 1);
            // Which moves the chosen item allows.
            const bool up[5] = {false, false, true, true, true};
            const bool down[5] = {false, true, true, true, false};
            for (int i = 0; i < 5; ++i) {
                SCOPED_TRACE(i);
                // The click lands at x 80 on the row's middle, away from the state image, so it
                // selects the row without toggling it.
                driver.Click(dlg->listView, TPoint(80, (dlg->listView->Items->Item(i)->DisplayRect().Top +
                                                        dlg->listView->Items->Item(i)->DisplayRect().Bottom) /
                                                           2));
                EXPECT_EQ(dlg->listView->GetItemIndex(), i);
                EXPECT_EQ(dlg->upButton->GetEnabled(), up[i]);
                EXPECT_EQ(dlg->downButton->GetEnabled(), down[i]);
            }
        },
        false);
}

// One case: a named action run in a freshly opened dialog and the StateIndex list expected right
// after it.
struct toggle_case {
    const char* name;
    std::function<void(ColumnDialogTest&, TColumnDialog*)> act;
    std::vector<int> states;
};

TEST_F(ColumnDialogTest, TickingStateImages) {
    // Two lines and Days are linked (items 2 and 3), and Start is linked to the fixed Task (items
    // 1 and 0).
    cols[2]->LinkedColumn = cols[3]->ID();
    cols[1]->LinkedColumn = cols[0]->ID();
    const toggle_case cases[] = {
        {"the fixed first item does not toggle", [](ColumnDialogTest& t, TColumnDialog* d) { t.ClickState(d, 0); },
         {3, 1, 1, 1, 0}},
        {"a hidden column becomes visible", [](ColumnDialogTest& t, TColumnDialog* d) { t.ClickState(d, 4); },
         {3, 1, 1, 1, 1}},
        {"a linked item toggles its partner", [](ColumnDialogTest& t, TColumnDialog* d) { t.ClickState(d, 2); },
         {3, 1, 0, 0, 0}},
        {"... and back", [](ColumnDialogTest& t, TColumnDialog* d) { t.ClickState(d, 2); t.ClickState(d, 2); },
         {3, 1, 1, 1, 0}},
        {"linked to the first item: that one keeps its state and its fixed bit",
         [](ColumnDialogTest& t, TColumnDialog* d) { t.ClickState(d, 1); }, {3, 0, 1, 1, 0}},
        {"the right button toggles nothing",
         [](ColumnDialogTest& t, TColumnDialog* d) { t.driver.RightClick(d->listView, StatePoint(d, 4)); },
         {3, 1, 1, 1, 0}},
        {"released away from the image: nothing",
         [](ColumnDialogTest& t, TColumnDialog* d) {
             // Pressing on item 4's image and releasing 60 pixels to its right must not toggle:
             // the press and the release have to hit the same image.
             t.driver.MouseDown(d->listView, mbLeft, StatePoint(d, 4));
             t.driver.MouseUp(d->listView, mbLeft, TPoint(StatePoint(d, 4).X + 60, StatePoint(d, 4).Y));
         },
         {3, 1, 1, 1, 0}},
        {"released on another item's image: nothing",
         [](ColumnDialogTest& t, TColumnDialog* d) {
             // Pressing on item 4's image and releasing on item 3's image toggles neither item.
             t.driver.MouseDown(d->listView, mbLeft, StatePoint(d, 4));
             t.driver.MouseUp(d->listView, mbLeft, StatePoint(d, 3));
         },
         {3, 1, 1, 1, 0}},
    };
    for (const toggle_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a new dialog and cancels it, so every case starts again from {3, 1, 1,
        // 1, 0}.
        RunDialog([&](TColumnDialog* dlg) { c.act(*this, dlg); EXPECT_EQ(States(dlg), c.states); }, false);
    }
    // OK applies the states to the columns' visibility.
    RunDialog([this](TColumnDialog* dlg) { ClickState(dlg, 2); }, true);
    // Hiding Two lines with OK also hid its linked Days.
    EXPECT_FALSE(cols[2]->GetVisible());
    EXPECT_FALSE(cols[3]->GetVisible());
    // Only Task (60) and Start (70) remain visible, since Cost was already hidden: 130.
    EXPECT_EQ(plan->Columns->totalWidth, 60 + 70);
}

TEST_F(ColumnDialogTest, MovingItemsAndOk) {
    RunDialog(
        [this](TColumnDialog* dlg) {
            // Setting ItemIndex selects Days without a click that could touch its state image.
            dlg->listView->ItemIndex = 3;  // Days
            ClickState(dlg, 3);            // hidden, and the state moves with the item
            // Two moves up take Days from index 3 to index 1.
            driver.Click(dlg->upButton);
            driver.Click(dlg->upButton);
            EXPECT_EQ(dlg->listView->GetItemIndex(), 1);
            EXPECT_FALSE(dlg->upButton->GetEnabled());  // item 1 cannot pass the fixed item
            // Calling moveItemUp directly bypasses the disabled button; the item at index 1 must
            // still stay put.
            dlg->moveItemUp();
            EXPECT_EQ(dlg->listView->GetItemIndex(), 1);
            // The hidden state moved with Days to index 1.
            EXPECT_EQ(States(dlg), (std::vector<int>{3, 0, 1, 1, 0}));
            dlg->listView->ItemIndex = 4;
            dlg->moveItemDown();  // the last item stays
            EXPECT_EQ(dlg->listView->GetItemIndex(), 4);
        },
        true);
    // OK applied the new order: Days is second, and Cost is still last.
    EXPECT_EQ(Order(), (std::vector<std::u16string>{u"Task", u"Days", u"Start", u"Two\nlines", u"Cost"}));
    EXPECT_FALSE(cols[3]->GetVisible());
    // Start follows Task's 60 pixels because Days takes no width; Two lines then starts at 60 + 70
    // = 130.
    EXPECT_EQ(cols[1]->left, 60);  // Days is hidden: Start follows Task
    EXPECT_EQ(cols[2]->left, 130);
}

TEST_F(ColumnDialogTest, DefaultsWaitForOk) {
    // Three departures from the defaults: Two lines moved to index 1, Start widened to 99, and
    // Days made hidden by default while it is still shown.
    cols[2]->SetIndex(1);
    cols[1]->Width = 99;
    cols[3]->defaultVisible = false;
    const auto before = Order();
    // Pressing defaults and then Cancel must leave the order, the widths and the visibility
    // untouched.
    RunDialog([this](TColumnDialog* dlg) { driver.Click(dlg->defaultsButton); }, false);
    EXPECT_EQ(Order(), before);
    EXPECT_EQ(cols[1]->GetWidth(), 99);
    EXPECT_TRUE(cols[3]->GetVisible());

    RunDialog(
        [this](TColumnDialog* dlg) {
            driver.Click(dlg->defaultsButton);
            // After defaults, Days shows as hidden because defaultVisible is false, and Cost shows
            // as visible although it was hidden.
            EXPECT_EQ(States(dlg), (std::vector<int>{3, 1, 1, 0, 1}));
        },
        true);
    // OK restores the order the columns were added in.
    EXPECT_EQ(Order(), (std::vector<std::u16string>{u"Task", u"Start", u"Two\nlines", u"Days", u"Cost"}));
    // Start's width returns to the 70 it was added with.
    EXPECT_EQ(cols[1]->GetWidth(), 70);
    EXPECT_FALSE(cols[3]->GetVisible());
    EXPECT_TRUE(cols[4]->GetVisible());
}

// Edits on the library's other dialogs (the chart's column dialog and the message dialog, both
// made with NewComponent) start in the mode the application answers, placed at their first show.
TEST_F(ColumnDialogTest, EditsOnTheLibrarysDialogsFollowTheInsertMode) {
    overwrite_mode_probe probe;
    // inserting starts at -1 so that a probe that never ran cannot pass as 0.
    int edits = 0, inserting = -1;
    RunDialog([&](TColumnDialog* dlg) { inserting = overwrite_mode_probe::edits_in_insert_mode(dlg, edits); }, false);
    // The column dialog has three edits, and none of them starts in insert mode.
    EXPECT_EQ(edits, 3);
    EXPECT_EQ(inserting, 0);
    edits = 0;
    inserting = -1;
    driver.AnswerNextModal([&](TCustomForm* f) {
        inserting = overwrite_mode_probe::edits_in_insert_mode(f, edits);
        // Setting ModalResult ends the message dialog's modal loop without a button click.
        f->ModalResult = mrOk;
    });
    showMessageDialog(u"Tekst", u"Tytuł", 0, u"", u"", nullptr);
    // The message dialog's edits are checked the same way: three, none in insert mode.
    EXPECT_EQ(edits, 3);
    EXPECT_EQ(inserting, 0);
}

}  // namespace
}  // namespace plan_test
