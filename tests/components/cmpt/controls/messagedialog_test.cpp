// The message dialog through the driver: Esc, Enter, the close box and clicks give the results of
// their buttons; every button set has a Default and a Cancel button; the check box; the width
// clamps and the icons; the accessible object (name, role, state, events, after the dialog is
// gone); gallery pictures of a dialog per icon.
#include "components/cmpt/controls/messagedialog.h"

#include "components/cmpt/controls/message_box_accessible.h"
#include "platform/vcl/std_accessible.h"
#include "tests/components/cmpt/controls/dialog_fixture.h"

namespace {

// show registers the answer for the next modal form before calling showMessageDialog, because the
// modal loop runs inside that call; each act ends it by a key, a click or closing the window, and
// that gives the result.
struct MessageDialogTest : DialogTest {
    // Shows the dialog; `act` runs inside its modal loop with the dialog.
    int show(unsigned flags, const std::function<void(Tdlg_message*)>& act, const char16_t* custom = nullptr,
             const char16_t* replacements = nullptr, bool* dontShow = nullptr,
             const char16_t* message = u"Nie można zapisać pliku.") {
        driver.AnswerNextModal([&](TCustomForm* f) { act(static_cast<Tdlg_message*>(f)); });
        return showMessageDialog(message, u"Tovra", flags, custom, replacements, dontShow);
    }
    // Buttons are named Btn1, Btn2, ... in layout order, so the index is 1-based.
    TButton* button(Tdlg_message* d, int i) { return TDriver::Get<TButton>(d, u"Btn" + Utf8ToUtf16(std::to_string(i))); }
};

TEST_F(MessageDialogTest, EscEnterAndTheCloseBoxGiveTheirButtonsResults) {
    struct Case {
        unsigned flags;
        int esc, enter, close;
    };
    // Esc and the close box give the Cancel button's value and Enter gives the Default's, e.g. set
    // 2 gives 5 (Ignoruj) and 3 (Porzuć); sets 6 and 15 act as set 0.
    const Case cases[] = {{0, 6, 6, 6}, {1, 7, 6, 7}, {2, 5, 3, 5}, {3, 2, 6, 2}, {4, 7, 6, 7}, {5, 2, 4, 2},
                          {6, 6, 6, 6}, {15, 6, 6, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(show(c.flags, [&](Tdlg_message*) { driver.PressKey(VK_ESCAPE); }), c.esc) << c.flags;
        EXPECT_EQ(show(c.flags, [&](Tdlg_message*) { driver.PressKey(VK_RETURN); }), c.enter) << c.flags;
        EXPECT_EQ(show(c.flags, [&](Tdlg_message* d) { driver.CloseWindow(d); }), c.close) << c.flags;
    }
}

TEST_F(MessageDialogTest, ClicksGiveStandardAndCustomResults) {
    // In set 3 the third button is Anuluj, with value 2.
    EXPECT_EQ(show(3, [&](Tdlg_message* d) {
                  EXPECT_EQ(button(d, 3)->GetText(), u"Anuluj");
                  driver.Click(button(d, 3));
              }),
              2);
    EXPECT_EQ(show(
                  1,
                  [&](Tdlg_message* d) {
                      // Set 1 plus two custom captions gives four buttons in two rows of two, 33
                      // apart (25 high plus an 8 gap).
                      ASSERT_EQ(d->buttons.size(), 4u);
                      EXPECT_EQ(button(d, 4)->GetTop(), button(d, 2)->GetTop() + 33) << "two rows of two";
                      EXPECT_EQ(d->cancel_button, button(d, 2));
                      EXPECT_TRUE(button(d, 1)->Default);
                      EXPECT_TRUE(button(d, 2)->Cancel);
                      // Btn4 is the second custom button, value 11, which maps to the result -2.
                      driver.Click(button(d, 4));
                  },
                  u"Zapisz|Porzuć"),
              -2);
    EXPECT_EQ(show(
                  0,
                  [&](Tdlg_message* d) {
                      // '$' makes the first custom caption the Default with focus and '~' gives it
                      // the shield; '#' makes Stop (value 11) the Cancel, so Esc returns -2.
                      EXPECT_TRUE(button(d, 2)->Default);
                      EXPECT_TRUE(button(d, 3)->Cancel);
                      EXPECT_EQ(d->ActiveControl.Get(), button(d, 2)) << "the Default button has the focus";
                      EXPECT_TRUE(static_cast<message_dialog_button*>(button(d, 2))->shield());
                      driver.PressKey(VK_ESCAPE);
                  },
                  u"$~Dalej|#Stop"),
              -2);
}

TEST_F(MessageDialogTest, TheCheckBoxWidensTheDialogAndHandsItsStateBack) {
    // A dontShow pointer shows the check box; without one it stays hidden.
    bool dontShow = false;
    show(
        0,
        [&](Tdlg_message* d) {
            EXPECT_TRUE(d->check_dont_show->GetVisible());
            EXPECT_EQ(d->check_dont_show->GetText(), u"Nie pokazuj więcej komunikatu");
            EXPECT_GE(d->GetClientWidth(), 400);
            // A single OK button sits flush right: its left + 100 + the 8 margin equals the client
            // width.
            EXPECT_EQ(button(d, 1)->GetLeft() + 100 + 8, d->GetClientWidth()) << "the buttons end at the right";
            driver.Click(d->check_dont_show);
            driver.Click(button(d, 1));
        },
        nullptr, nullptr, &dontShow);
    EXPECT_TRUE(dontShow);
    // No pointer this time, so the box is hidden and the width stays under 400.
    show(0, [&](Tdlg_message* d) {
        EXPECT_FALSE(d->check_dont_show->GetVisible());
        EXPECT_LT(d->GetClientWidth(), 400);
        driver.PressKey(VK_RETURN);
    });
}

TEST_F(MessageDialogTest, LongMessagesWrapWithinTheClamps) {
    UnicodeString longLine;
    // 40 copies of a six-character word make 240 characters, long enough to reach the width cap
    // and wrap.
    for (int i = 0; i < 40; ++i) longLine += u"słowo ";
    for (int screen : {1280, 800}) {
        driver.Backend().SetScreenSize(screen, 1024);
        show(
            0x40,
            [&](Tdlg_message* d) {
                // 520 on a 1280-wide screen and 400 (half) on an 800-wide one.
                EXPECT_EQ(d->GetClientWidth(), std::min(520, screen / 2));
                ASSERT_EQ(d->lines.size(), 2u) << "the empty last line is dropped";
                TLabel* first = d->lines[0];
                EXPECT_GT(first->GetHeight(), 2 * d->lines[1]->GetHeight()) << "wrapped";
                EXPECT_EQ(d->lines[1]->GetTop(), first->GetTop() + first->GetHeight()) << "stacked from the top";
                EXPECT_EQ(d->GetClientHeight(), d->pnl_main->GetHeight() + d->pnl_btns->GetHeight());
                driver.PressKey(VK_RETURN);
            },
            nullptr, nullptr, nullptr, (longLine + u"\nKoniec.\n").c_str());
    }
    // Puts back the default screen size so later tests do not inherit 800.
    driver.Backend().SetScreenSize(1280, 1024);
}

TEST_F(MessageDialogTest, IconsFromTheFlags) {
    // Only flags & 0xF0 chooses the icon: 0x10 to 0x40 show one (0x2010 gives 0x10), 0x50 and 0
    // show none.
    for (unsigned flags : {0x2010u, 0x20u, 0x30u, 0x40u, 0x50u, 0u}) {
        show(flags, [&](Tdlg_message* d) {
            const bool icon = (flags & 0xF0) >= 0x10 && (flags & 0xF0) <= 0x40;
            EXPECT_EQ(d->pnl_icon->GetVisible(), icon) << flags;
            if (icon) {
                EXPECT_EQ(d->image->GetWidth(), 32);
            }
            EXPECT_EQ(d->GetText(), u"Tovra");
            driver.PressKey(VK_RETURN);
        });
    }
}

TEST_F(MessageDialogTest, TheAccessibleObjectNamesTheMessageAndOutlivesTheDialog) {
    IAccessible* held = nullptr;
    show(
        3,
        [&](Tdlg_message* d) {
            ClearWinEventLog();
            // The request itself raises selection then focus, which is why the log is cleared just
            // before it.
            ASSERT_EQ(AccessibleObjectFromWindow(d->Handle(), OBJID_CLIENT, IID_IAccessible,
                                                 reinterpret_cast<void**>(&held)),
                      S_OK);
            const auto& log = WinEventLog();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[0].Event, EVENT_OBJECT_SELECTION);
            EXPECT_EQ(log[1].Event, EVENT_OBJECT_FOCUS);
            EXPECT_EQ(log[1].Window, d->Handle());
            BSTR name = nullptr;
            EXPECT_EQ(held->get_accName(VariantI4(0), &name), S_OK);
            EXPECT_EQ(UnicodeString(name), u"Pierwszy wiersz\nDrugi wiersz");
            SysFreeString(name);
            VARIANT v;
            EXPECT_EQ(held->get_accRole(VariantI4(0), &v), S_OK);
            EXPECT_EQ(v.lVal, ROLE_SYSTEM_WINDOW);
            EXPECT_EQ(held->get_accState(VariantI4(0), &v), S_OK);
            EXPECT_TRUE(v.lVal & STATE_SYSTEM_FOCUSABLE) << "the window's own state";
            // Child 1 does not exist, so the call fails and leaves the VARIANT empty.
            EXPECT_EQ(held->get_accRole(VariantI4(1), &v), E_INVALIDARG) << "no children";
            EXPECT_EQ(v.vt, VT_EMPTY);
            LONG count = -1;
            EXPECT_EQ(held->get_accChildCount(&count), S_OK);
            EXPECT_EQ(count, 0);
            EXPECT_EQ(held->get_accSelection(&v), S_OK);
            EXPECT_EQ(v.lVal, 0);
            IAccessible* again = nullptr;
            AccessibleObjectFromWindow(d->Handle(), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&again));
            EXPECT_EQ(again, held) << "one object per dialog";
            // Balances the extra reference taken by the second request.
            again->Release();
            ClearWinEventLog();
            IEnumVARIANT* e = nullptr;
            ASSERT_EQ(held->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&e)), S_OK);
            IEnumVARIANT* clone = nullptr;
            EXPECT_EQ(e->Clone(&clone), S_OK);
            // The clone raises the same two events as the first request.
            EXPECT_EQ(WinEventLog().size(), 2u) << "a clone raises the events too";
            clone->Release();
            e->Release();
            driver.PressKey(VK_ESCAPE);
        },
        nullptr, nullptr, nullptr, u"Pierwszy wiersz\nDrugi wiersz");
    ASSERT_NE(held, nullptr);
    BSTR name = nullptr;
    // The object outlives the dialog, but after the dialog is destroyed its calls report
    // disconnection and leave the name null.
    EXPECT_EQ(held->get_accName(VariantI4(0), &name), RPC_E_DISCONNECTED) << "the dialog is gone";
    EXPECT_EQ(name, nullptr);
    IUnknown* unknown = nullptr;
    // This QueryInterface adds a reference, so two releases are needed and the second drops the
    // count to 0.
    EXPECT_EQ(held->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(held->Release(), 1u);
    EXPECT_EQ(held->Release(), 0u) << "freed with the last reference";
}

TEST_F(MessageDialogTest, ActivationRaisesSelectionAndFocus) {
    show(0, [&](Tdlg_message* d) {
        bool selection = false, focus = false;
        for (const TWinEvent& e : WinEventLog()) {
            // Only events for the dialog's client object itself (child 0) count.
            if (e.Window != d->Handle() || e.ObjectId != OBJID_CLIENT || e.ChildId != 0) continue;
            selection |= e.Event == EVENT_OBJECT_SELECTION;
            focus |= e.Event == EVENT_OBJECT_FOCUS;
        }
        EXPECT_TRUE(selection);
        EXPECT_TRUE(focus);
        driver.PressKey(VK_RETURN);
    });
}

TEST_F(MessageDialogTest, GalleryOneDialogPerIcon) {
    // The low bits of each flag value choose the button set; 0x33 also gets a shield caption.
    const std::pair<unsigned, const char*> icons[] = {
        {0x10, "message_dialog_error.png"}, {0x21, "message_dialog_question.png"},
        {0x33, "message_dialog_warning.png"}, {0x40, "message_dialog_information.png"}};
    for (const auto& [flags, file] : icons) {
        show(
            flags,
            [&](Tdlg_message* d) {
                driver.SaveSnapshotPng(d, gallery(file));
                // The pixel at (28, 28) is compared with the form's background colour.
                EXPECT_NE(driver.Snapshot(d)->Canvas->GetPixel(28, 28), d->GetColor()) << "the icon is drawn";
                driver.PressKey(VK_ESCAPE);
            },
            flags == 0x33 ? u"~Zapisz jako administrator" : nullptr, nullptr, nullptr,
            u"Plik \"model.ifc\" został zmieniony.\nCzy zapisać zmiany przed zamknięciem?");
    }
}

}  // namespace
