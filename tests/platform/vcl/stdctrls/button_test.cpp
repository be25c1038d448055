// Buttons, speed buttons, check boxes and radio buttons as a user presses them.
#include "platform/vcl/stdctrls/button.h"
#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/speed_button.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/stdctrls/draw_frame.h"
#include "stdctrls_fixture.h"

namespace {

TEST_F(StdCtrlsTest, DefaultAndCancelButtonsCloseAModalForm) {
    // Place puts a control on the fixture's form. AnswerNextModal runs its callback once
    // ShowModal's loop is running, and the callback must end the modal state.
    auto* edit = Place<TEdit>(u"edt_value", TRect(10, 10, 100, 31));
    auto* ok = Place<TButton>(u"btn_ok", TRect(10, 50, 85, 75));
    ok->ModalResult = mrOk;
    ok->Default = true;
    auto* cancel = Place<TButton>(u"btn_cancel", TRect(100, 50, 175, 75));
    cancel->ModalResult = mrCancel;
    cancel->Cancel = true;
    int clicks = 0;
    ok->OnClick = [&](TObject*) { ++clicks; };
    form->ActiveControl = edit;
    // The focus is on the edit, not on a button. Return still reaches the Default button, whose
    // click sets mrOk and fires OnClick once. Escape reaches the Cancel button the same way.
    driver.AnswerNextModal([&](TCustomForm*) { driver.PressKey(VK_RETURN); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(clicks, 1);
    driver.AnswerNextModal([&](TCustomForm*) { driver.PressKey(VK_ESCAPE); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    // A press that leaves the button before the release is no click.
    driver.AnswerNextModal([&](TCustomForm*) {
        // The button shows Pressed while the mouse is down over it. Releasing at (-20,-20),
        // outside it, leaves ModalResult at mrNone and OnClick unfired, so clicks stays 1.
        driver.MouseDown(ok, mbLeft);
        EXPECT_TRUE(ok->Pressed());
        driver.MoveMouse(ok, TPoint(-20, -20));
        driver.MouseUp(ok, mbLeft, TPoint(-20, -20));
        EXPECT_EQ(form->ModalResult, mrNone);
        driver.Click(cancel);
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(clicks, 1);
}

TEST_F(StdCtrlsTest, CheckBoxFiresOnClickForUserAndCodeChanges) {
    auto* box = Place<TCheckBox>(u"chk_case", TRect(10, 10, 150, 27));
    box->Caption = u"Match case";
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    ShowForm();
    driver.Click(box);
    EXPECT_TRUE(box->Checked);
    EXPECT_EQ(clicks, 1);
    // Code changes fire OnClick only when the value actually changes, and never while
    // ClicksDisabled is set.
    box->Checked = true;  // no change, no event
    EXPECT_EQ(clicks, 1);
    box->Checked = false;  // loading a saved state from code tells too
    EXPECT_EQ(clicks, 2);
    box->ClicksDisabled = true;
    box->Checked = true;
    EXPECT_EQ(clicks, 2);
    box->ClicksDisabled = false;
    // With AllowGrayed, Space steps unchecked, grayed, checked.
    box->AllowGrayed = true;
    box->Checked = false;
    driver.PressKey(VK_SPACE);
    EXPECT_EQ(box->State.Get(), cbGrayed);
    driver.PressKey(VK_SPACE);
    EXPECT_EQ(box->State.Get(), cbChecked);
    // A press released outside changes nothing.
    driver.MouseDown(box, mbLeft);
    driver.MoveMouse(box, TPoint(-30, 5));
    driver.MouseUp(box, mbLeft, TPoint(-30, 5));
    EXPECT_EQ(box->State.Get(), cbChecked);
}

TEST_F(StdCtrlsTest, RadioButtonsAndSpeedButtonGroupsAreExclusive) {
    auto* a = Place<TRadioButton>(u"rb_all", TRect(10, 10, 120, 27));
    auto* b = Place<TRadioButton>(u"rb_visible", TRect(10, 30, 120, 47));
    ShowForm();
    // Both radio buttons sit on the same form, so checking b unchecks a.
    driver.Click(a);
    driver.Click(b);
    EXPECT_FALSE(a->Checked);
    EXPECT_TRUE(b->Checked);

    auto* s1 = Place<TSpeedButton>(u"sb_one", TRect(10, 60, 33, 82));
    auto* s2 = Place<TSpeedButton>(u"sb_two", TRect(40, 60, 63, 82));
    // Sharing GroupIndex 1 makes the speed buttons exclusive. Clicking s2 raises s1, and s2's
    // first click fires OnClick once.
    s1->GroupIndex = s2->GroupIndex = 1;
    s1->Flat = s2->Flat = true;
    int clicks = 0;
    s2->OnClick = [&](TObject*) { ++clicks; };
    driver.Click(s1);
    EXPECT_TRUE(s1->Down);
    driver.Click(s2);
    EXPECT_TRUE(s2->Down);
    EXPECT_FALSE(s1->Down);
    EXPECT_EQ(clicks, 1);
    // Without AllowAllUp, a click on the down button of a group keeps it down; with AllowAllUp the
    // same click raises it.
    driver.Click(s2);  // without AllowAllUp the down one stays down
    EXPECT_TRUE(s2->Down);
    s2->AllowAllUp = true;
    driver.Click(s2);
    EXPECT_FALSE(s2->Down);
    // MouseInControl follows the pointer: moving onto s2 clears it for s1.
    driver.MoveMouse(s1);
    EXPECT_TRUE(s1->MouseInControl());
    driver.MoveMouse(s2);
    EXPECT_FALSE(s1->MouseInControl());
}

TEST(DrawFrameTest, EdgesAndFrameControlsDrawTheirSidesAndAdjust) {
    TBitmap bmp(40, 40);
    TCanvas* c = bmp.Canvas;
    c->Brush->Color = clWhite;
    c->FillRect(TRect(0, 0, 40, 40));
    TRect r(0, 0, 20, 20);
    // EDGE_SUNKEN is two pixels wide on each side. BF_ADJUST shrinks the rectangle by that much,
    // so (0,0,20,20) becomes (2,2,18,18).
    ASSERT_TRUE(DrawEdge(c, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST));
    EXPECT_EQ(r, TRect(2, 2, 18, 18));
    EXPECT_EQ(ColorToRGB(bmp.GetPixel(0, 5)), ColorToRGB(clBtnShadow));       // outer top-left
    EXPECT_EQ(ColorToRGB(bmp.GetPixel(19, 5)), ColorToRGB(clBtnHighlight));   // outer bottom-right
    EXPECT_EQ(ColorToRGB(bmp.GetPixel(10, 10)), ColorToRGB(clWhite));          // no middle asked for
    TRect top(20, 0, 40, 20);
    // BF_TOP draws only the top side, so the bottom row of that rectangle (y 19) stays white.
    DrawEdge(c, &top, EDGE_RAISED, BF_TOP);
    EXPECT_EQ(ColorToRGB(bmp.GetPixel(30, 19)), ColorToRGB(clWhite));  // only the top side
    TRect button(0, 20, 17, 40);
    // The inactive combo-box scroll button is filled with the button face colour inside its frame.
    ASSERT_TRUE(DrawFrameControl(c, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_INACTIVE));
    EXPECT_EQ(ColorToRGB(bmp.GetPixel(4, 24)), ColorToRGB(clBtnFace));
}

}  // namespace
