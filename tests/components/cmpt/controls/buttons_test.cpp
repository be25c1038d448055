// Buttons: VO_Button's radio group, theme states and images; the custom button's drawing hooks,
// rectangles, automatic width and its drop-down menu (rebuilt from the menu item, chosen by the
// driver, the capture given back); the edit button on both paths (visual styles and classic
// frames) and the styles' load and unload; a gallery picture of the buttons in their states.
#include "components/cmpt/controls/vo_button.h"
#include "components/cmpt/controls/vo_custom_button.h"
#include "components/cmpt/controls/vo_edit_button.h"

#include "components/cmpt/controls/cmpt_gradient.h"
#include "platform/automation/menu_choice.h"
#include "platform/vcl/form.h"
#include "platform/vcl/menus/popup_menu.h"
#include "platform/vcl/stdctrls/draw_frame.h"
#include "platform/vcl/system_parameters.h"
#include "tests/components/cmpt/controls/dialog_fixture.h"

namespace {

// An image list of solid squares in the given colours.
std::unique_ptr<TImageList> solid_images(int size, std::initializer_list<TColor> colors) {
    // Each bitmap is added with fuchsia as its mask colour, so squares of any other colour stay
    // opaque; image indexes follow the order of the colours.
    auto list = std::make_unique<TImageList>(size, size);
    for (TColor c : colors) {
        TBitmap b;
        b.SetSize(size, size);
        b.Canvas->Brush->Color = c;
        b.Canvas->FillRect(TRect(0, 0, size, size));
        list->AddMasked(&b, clFuchsia);
    }
    return list;
}

struct ButtonTest : DialogTest {
    void SetUp() override {
        DialogTest::SetUp();
        form.SetClientSize(420, 260);
        // A white form, so a pixel no control paints reads clWhite, as the first hook test
        // expects.
        form.SetColor(clWhite);
        form.Show();
    }
    // Snapshot of the control alone, so x and y are client coordinates.
    TColor pixel(TControl* c, int x, int y) { return driver.Snapshot(c)->Canvas->GetPixel(x, y); }
    // A radio VO_Button with a main image (index 0 of images), a corner icon (0) and a check
    // image (1 of icons).
    VO_Button* image_button(TImageList* images, TImageList* icons, TRect bounds) {
        auto* b = new VO_Button(&form);
        b->SetParent(&form);
        b->SetBoundsRect(bounds);
        b->set_img_list(images);
        b->set_img_i(0);
        b->set_icon_list(icons);
        b->set_icon_i(0);
        b->set_check_i(1);
        // Radio type, so a checked button shows its check image at (10, 10), as the disabled-image
        // test reads it.
        b->Type = bt_RADIO_BUTTON;
        return b;
    }
    TForm form{nullptr, 0};
};

TEST_F(ButtonTest, VoButtonsOnOneParentAreARadioGroup) {
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 400, 100);
    VO_Button* b[3];
    for (int i = 0; i < 3; ++i) {
        b[i] = new VO_Button(&form);
        b[i]->SetParent(panel);
        b[i]->SetBounds(10 + 110 * i, 10, 100, 80);
    }
    auto* elsewhere = new VO_Button(&form);
    elsewhere->SetParent(&form);
    elsewhere->SetBounds(10, 120, 100, 80);
    // A checked button on another parent, which clicks on the panel's buttons must leave alone.
    elsewhere->Checked = true;

    driver.Click(b[1]);
    EXPECT_TRUE(b[1]->Checked);
    driver.Click(b[2]);
    EXPECT_FALSE(b[1]->Checked);
    EXPECT_TRUE(b[2]->Checked);
    driver.Click(b[2]);
    EXPECT_TRUE(b[2]->Checked) << "pressing it again keeps it checked";
    EXPECT_FALSE(b[0]->Checked);
    EXPECT_TRUE(elsewhere->Checked) << "another parent, another group";
    // Checking in code also clears the checked sibling, as a click does.
    b[0]->set_checked(true);
    EXPECT_FALSE(b[2]->Checked);
}

TEST_F(ButtonTest, TheThemeStateFollowsCheckMouseAndEnabled) {
    auto* b = new VO_Button(&form);
    b->SetParent(&form);
    b->SetBounds(10, 10, 100, 80);
    int entered = 0, left = 0;
    b->OnMouseEnter = [&](TObject*) { ++entered; };
    b->OnMouseLeave = [&](TObject*) { ++left; };
    // The expected codes are those get_btn_state reports after each change; every combination of
    // hover, check and enabled met here gives a different one.
    EXPECT_EQ(b->get_btn_state(), 1);
    driver.MoveMouse(b);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(b->get_btn_state(), 2);
    b->Checked = true;
    EXPECT_EQ(b->get_btn_state(), 6);
    // A screen point well outside the form, so the mouse leaves the button and OnMouseLeave fires
    // once.
    driver.MoveMouseToScreen(TPoint(1200, 1000));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(b->get_btn_state(), 5);
    b->set_enabled(false);
    EXPECT_EQ(b->get_btn_state(), 8);
    b->Checked = false;
    EXPECT_EQ(b->get_btn_state(), 4);
}

TEST_F(ButtonTest, ADisabledButtonShowsItsCornerIconButNotItsImage) {
    auto images = solid_images(16, {clBlue});
    auto icons = solid_images(8, {clRed, clGreen});
    VO_Button* b = image_button(images.get(), icons.get(), TRect(10, 10, 110, 90));
    b->Checked = true;
    // In the 100 x 80 button the 16-pixel image is centred, so (50, 40) lies inside it.
    EXPECT_EQ(pixel(b, 50, 40), clBlue) << "centred image";
    EXPECT_EQ(pixel(b, 18, 60), clRed) << "corner icon at (15, height - 15 - 8)";
    EXPECT_EQ(pixel(b, 13, 13), clGreen) << "check image at (10, 10)";
    b->set_enabled(false);
    // Disabled: the image pixel is no longer blue, while the corner icon stays.
    EXPECT_NE(pixel(b, 50, 40), clBlue);
    EXPECT_EQ(pixel(b, 18, 60), clRed);
    b->ImageAlign = at_TOP;
    b->set_enabled(true);
    // Top alignment puts the image at the top edge, so row 2 is inside it once the button is
    // enabled again.
    EXPECT_EQ(pixel(b, 50, 2), clBlue);
    b->ImageAlign = at_BOTTOM;
    b->Invalidate();
    // With height 80 the bottom-aligned image spans rows 59..74, so row 70 lies inside it.
    EXPECT_EQ(pixel(b, 50, 70), clBlue) << "bottom: height - 16 - 5";
}

struct ButtonHookLog {
    // The hooks are static members of VO_custom_button, shared by every instance, and calls is
    // static as well, so both outlive a single test and are reset in SetUp and TearDown.
    static inline std::vector<std::string> calls;
    static void install() {
        VO_custom_button::m_draw_normal = [](VO_custom_button*, TCanvas* c) { record(c, "normal", clSilver); };
        VO_custom_button::m_draw_hover = [](VO_custom_button*, TCanvas* c) { record(c, "hover", clYellow); };
        VO_custom_button::m_draw_down = [](VO_custom_button*, TCanvas* c) { record(c, "down", clTeal); };
    }
    static void remove() {
        VO_custom_button::m_draw_normal = nullptr;
        VO_custom_button::m_draw_hover = nullptr;
        VO_custom_button::m_draw_down = nullptr;
    }
    // Each hook fills the top-left 4 x 4 corner with its own colour, so pixel (1, 1) shows which
    // hook drew last, and calls keeps the order of the hooks.
    static void record(TCanvas* c, const char* what, TColor color) {
        calls.emplace_back(what);
        c->Brush->Color = color;
        c->FillRect(TRect(0, 0, 4, 4));
    }
};

struct CustomButtonTest : ButtonTest {
    void SetUp() override {
        ButtonTest::SetUp();
        b = new VO_custom_button(&form);
        b->SetParent(&form);
        b->SetBounds(10, 10, 120, 24);
        b->SetText(u"Kolumny");
        // The log is static, so entries from earlier tests are cleared here.
        ButtonHookLog::calls.clear();
    }
    void TearDown() override {
        // Removing the hooks keeps later tests on the no-hook path that the first check of the
        // hook test depends on.
        ButtonHookLog::remove();
        ButtonTest::TearDown();
    }
    VO_custom_button* b = nullptr;
};

TEST_F(CustomButtonTest, TheHooksDrawTheBackgroundOfEachState) {
    EXPECT_EQ(pixel(b, 1, 1), clWhite) << "no hooks: no background";
    ButtonHookLog::install();
    b->Invalidate();
    EXPECT_EQ(pixel(b, 1, 1), clSilver);
    // Hover calls the hover hook, a pressed button the down hook.
    driver.MoveMouse(b, TPoint(30, 10));
    EXPECT_EQ(pixel(b, 1, 1), clYellow);
    driver.MouseDown(b, mbLeft, TPoint(30, 10));
    EXPECT_EQ(pixel(b, 1, 1), clTeal);
    driver.MouseUp(b, mbLeft, TPoint(30, 10));
    driver.MoveMouseToScreen(TPoint(1200, 1000));
    b->set_selected(true);
    // A selected button, with the mouse elsewhere, still draws through the hover hook.
    EXPECT_EQ(pixel(b, 1, 1), clYellow) << "selected looks hot";
    b->set_selected(false);
    ButtonHookLog::calls.clear();
    b->SetEnabled(false);
    pixel(b, 1, 1);
    // While disabled, one paint calls the normal hook exactly once.
    EXPECT_EQ(ButtonHookLog::calls, (std::vector<std::string>{"normal"})) << "once over image and caption";
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    b->SetDown(true);  // down and DownWhenDisabled: its background, not the veil
    ButtonHookLog::calls.clear();
    pixel(b, 1, 1);
    EXPECT_EQ(ButtonHookLog::calls, (std::vector<std::string>{"normal"}));
    // Down but not drawn down when disabled: the paint still calls only the normal hook.
    b->DownWhenDisabled = false;
    ButtonHookLog::calls.clear();
    b->Invalidate();
    pixel(b, 1, 1);
    EXPECT_EQ(ButtonHookLog::calls, (std::vector<std::string>{"normal"})) << "only the veil";
}

TEST_F(CustomButtonTest, RectanglesAndAutomaticWidth) {
    TPopupMenu menu(nullptr);
    auto images = solid_images(16, {clBlue});
    struct Case {
        bool image, caption, popup, vertical;
        TRect imageRect, captionRect;
    };
    // All cases use a 120 x 24 button. With a caption the image rect is 24 x 24 and the caption
    // starts at 24; a drop-down takes the last 10 pixels (right 110); without a caption the image
    // rect runs to 110; vertical, the drop-down takes the last 10 rows instead (bottom 14).
    const Case cases[] = {
        {false, true, false, false, {0, 0, 24, 24}, {0, 0, 120, 24}},
        {true, true, false, false, {0, 0, 24, 24}, {24, 0, 120, 24}},
        {true, true, true, false, {0, 0, 24, 24}, {24, 0, 110, 24}},
        {true, false, true, false, {0, 0, 110, 24}, {24, 0, 110, 24}},
        {true, false, true, true, {0, 0, 120, 14}, {24, 0, 120, 14}},
    };
    for (const Case& c : cases) {
        b->setImageList(c.image ? images.get() : nullptr);
        b->setImageIndex(c.image ? 0 : -1);
        b->setShowCaption(c.caption);
        b->SetPopupMenu(c.popup ? &menu : nullptr);
        b->Vertical = c.vertical;
        // The bounds are set again after each change, and the rects are read for 120 x 24.
        b->SetBounds(10, 10, 120, 24);
        EXPECT_EQ(b->getImageRect(), c.imageRect) << c.image << c.caption << c.popup << c.vertical;
        EXPECT_EQ(b->getCaptionRect(), c.captionRect) << c.image << c.caption << c.popup << c.vertical;
    }
    b->SetPopupMenu(nullptr);
    b->Vertical = false;
    b->setShowCaption(true);
    b->setImageList(nullptr);
    b->setImageIndex(-1);
    b->SetText(u"OK");
    b->SetAutoSize(true);
    // The canvas measures with the button's own font, so w is the width the auto-size works with.
    b->Canvas->Font->Assign(b->Font);
    const int w = b->Canvas->TextWidth(u"OK");
    b->AdjustSize();
    // Caption alone: its text width plus 12.
    EXPECT_EQ(b->GetWidth(), w + 12);
    b->setImageList(images.get());
    b->setImageIndex(0);  // 16 + (24 - 16) * 3 / 2
    // The width is read right after setImageIndex, with no AdjustSize call in between.
    EXPECT_EQ(b->GetWidth(), w + 28);
    b->SetPopupMenu(&menu);
    b->AdjustSize();
    // The drop-down part adds another 12.
    EXPECT_EQ(b->GetWidth(), w + 28 + 12);
    b->setSeparator(true);
    // A separator is 8 pixels wide whatever its image, caption or drop-down.
    EXPECT_EQ(b->GetWidth(), 8);
    b->SetPopupMenu(nullptr);
}

TEST_F(CustomButtonTest, TheDropDownPartOpensTheRebuiltMenuAndGivesTheCaptureBack) {
    TPopupMenu menu(nullptr);
    TMenuItem source(nullptr);
    std::vector<std::string> chosen;
    auto add = [&](const char16_t* caption) {
        auto* item = new TMenuItem(&source);
        item->SetCaption(caption);
        // The tag is the count before Add plus one, so the items get 1, 2, 3 in order.
        item->Tag = static_cast<NativeInt>(source.Count()) + 1;
        // The caption comes from the source item and the tag from the sender, so the recorded text
        // shows that both reach the item the shown menu clicks.
        item->OnClick = [&chosen, item](TObject* sender) {
            chosen.push_back(Utf16ToUtf8(item->GetCaption()) + " tag " +
                             std::to_string(static_cast<TMenuItem*>(sender)->Tag));
        };
        source.Add(item);
    };
    add(u"Pierwsza");
    add(u"Druga");
    b->SetPopupMenu(&menu);
    b->setMenuItem(&source);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };

    TPoint shownAt;
    // The answer runs while the menu is shown: it checks the rebuilt item count and picks the
    // second item.
    driver.AnswerNextPopup([&](TPopupMenu* m) {
        shownAt = m->PopupPoint;
        EXPECT_EQ(m->Items->Count(), 2);
        ClickMenuItem(driver, m->Items->Items(1));
    });
    // x = 115 lies in the last 10 pixels of the 120-wide button, the drop-down part, so pressing
    // there opens the menu and chooses within this call.
    driver.MouseDown(b, mbLeft, TPoint(115, 12));
    EXPECT_EQ(GetCapture(), nullptr) << "the capture ends with the menu";
    EXPECT_EQ(GetCaptureControl(), nullptr);
    driver.MouseUp(b, mbLeft, TPoint(115, 12));
    EXPECT_EQ(chosen, (std::vector<std::string>{"Druga tag 2"}));
    // Choosing from the menu does not fire the button's OnClick.
    EXPECT_EQ(clicks, 0);
    // The menu opens at the button's bottom-left corner, in screen coordinates.
    EXPECT_EQ(shownAt, b->ClientToScreen(TPoint(0, 24)));
    EXPECT_EQ(b->State(), bsUp);

    // A third source item after the first opening; the next menu has three items.
    add(u"Trzecia");  // rebuilt on every opening
    driver.AnswerNextPopup([&](TPopupMenu* m) {
        EXPECT_EQ(m->Items->Count(), 3);
        ClickMenuItem(driver, m->Items->Items(2));
    });
    // x = 112 is still in the drop-down part, so a whole click opens the menu as well.
    driver.Click(b, TPoint(112, 12));
    EXPECT_EQ(chosen.back(), "Trzecia tag 3");
    // x = 40 is in the caption part.
    driver.Click(b, TPoint(40, 12));
    EXPECT_EQ(clicks, 1) << "elsewhere: a click";
    // Every queued answer was used, so the plain click opened no menu.
    EXPECT_FALSE(HasPopupAnswer());
}

struct EditButtonTest : ButtonTest {
    void TearDown() override {
        // Visual styles are a global setting that these tests switch off, so it is restored for
        // later tests.
        SetVisualStylesEnabled(true);
        ButtonTest::TearDown();
    }
    // The button as it shows now against the reference drawing.
    void expect_drawn_as(VO_edit_button* b, const std::function<void(TCanvas*, TRect)>& reference, const char* what) {
        auto shot = driver.Snapshot(b);
        TBitmap ref;
        ref.SetSize(b->GetWidth(), b->GetHeight());
        // The reference starts white, like the form behind the button, and any differing pixel
        // counts as a failure.
        ref.Canvas->Brush->Color = clWhite;
        ref.Canvas->FillRect(TRect(0, 0, b->GetWidth(), b->GetHeight()));
        reference(ref.Canvas, TRect(0, 0, b->GetWidth(), b->GetHeight()));
        int diff = 0;
        for (int y = 0; y < b->GetHeight(); ++y)
            for (int x = 0; x < b->GetWidth(); ++x) diff += shot->Canvas->GetPixel(x, y) != ref.Canvas->GetPixel(x, y);
        EXPECT_EQ(diff, 0) << what;
    }
};

TEST_F(EditButtonTest, TheStylesLiveFromTheFirstButtonToTheLast) {
    auto* edit = new TPanel(&form);
    edit->SetParent(&form);
    const int loads = VisualStylesLoadCount();
    auto* a = new VO_edit_button(edit);
    auto* b = new VO_edit_button(edit);
    // Two buttons load the styles only once.
    EXPECT_EQ(VisualStylesLoadCount(), loads + 1);
    EXPECT_TRUE(a->get_visual_styles_enabled());
    EXPECT_EQ(a->GetParent(), edit);
    EXPECT_EQ(a->GetWidth(), GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(a->GetHint(), u"Wysuń menu (F4)");
    a->set_type(EBT_IMAGE);
    a->SetHint(u"x");
    // The type is set again after the hint changes, to show that setting the image type does not
    // bring back the default hint.
    a->set_type(EBT_IMAGE);
    EXPECT_EQ(a->GetHint(), u"x") << "an image button keeps its hint";
    delete a;
    delete b;
    // Deleting the last button unloads the styles and clears the shared combo theme.
    EXPECT_FALSE(VisualStylesLoaded());
    EXPECT_EQ(VO_edit_button::hThemeCombo, nullptr);
    auto* c = new VO_edit_button(edit);
    EXPECT_EQ(VisualStylesLoadCount(), loads + 2) << "loaded again";
    EXPECT_TRUE(c->get_visual_styles_enabled());
    delete c;

    // With styles switched off, a new button reports them as not enabled.
    SetVisualStylesEnabled(false);
    auto* classic = new VO_edit_button(edit);
    EXPECT_FALSE(classic->get_visual_styles_enabled());
    delete classic;
}

TEST_F(EditButtonTest, StatesOnBothPaths) {
    auto* edit = new TPanel(&form);
    edit->SetParent(&form);
    edit->SetBounds(10, 10, 200, 24);
    // No bevel on the panel, so nothing but the button's own drawing shows in its bounds.
    edit->SetBevelOuter(bvNone);
    for (bool styles : {true, false}) {
        SetVisualStylesEnabled(styles);
        for (EDIT_BUTTON_type type : {EBT_COMBO, EBT_IMAGE}) {
            auto* b = new VO_edit_button(edit);
            b->SetBounds(100, 2, 17, 20);
            b->set_type(type);
            auto themed = [&](int state) {
                return [=](TCanvas* c, TRect r) {
                    // LoadVisualStyles is paired with FreeVisualStyles inside the reference, so
                    // drawing it leaves the load count unchanged.
                    const TVisualStylesApi* api = LoadVisualStyles();
                    HTHEME t = api->OpenThemeData(nullptr, type == EBT_COMBO ? u"combobox" : u"button");
                    // The image type's reference rect is one pixel wider on the left and one
                    // taller at the top and bottom.
                    if (type == EBT_IMAGE) r = TRect(r.Left - 1, r.Top - 1, r.Right, r.Bottom + 1);
                    api->DrawThemeBackground(t, c, 1, state, &r, nullptr);
                    api->CloseThemeData(t);
                    FreeVisualStyles();
                };
            };
            auto classic = [=](UINT state) {
                return [=](TCanvas* c, TRect r) {
                    DrawFrameControl(c, &r, type == EBT_COMBO ? DFC_SCROLL : DFC_BUTTON,
                                     (type == EBT_COMBO ? DFCS_SCROLLCOMBOBOX : DFCS_BUTTONPUSH) | state);
                };
            };
            // The theme state is used with visual styles and the frame flags without, matching the
            // path the button takes.
            auto look = [&](int state, UINT flags) {
                return styles ? std::function<void(TCanvas*, TRect)>(themed(state))
                              : std::function<void(TCanvas*, TRect)>(classic(flags));
            };
            expect_drawn_as(b, look(1, 0), "normal");
            driver.MoveMouse(b);
            expect_drawn_as(b, look(2, 0), "hot");
            driver.MouseDown(b, mbLeft);
            expect_drawn_as(b, look(3, DFCS_PUSHED | DFCS_FLAT), "pressed");
            driver.MouseUp(b, mbLeft);
            b->SetEnabled(false);
            expect_drawn_as(b, look(4, DFCS_INACTIVE), "disabled");
            // The mouse is moved away before the button is deleted, so the next button starts
            // unhovered.
            driver.MoveMouseToScreen(TPoint(1200, 1000));
            delete b;
        }
    }
}

TEST_F(ButtonTest, Gallery) {
    form.SetColor(clBtnFace);
    auto images = solid_images(16, {RGB(40, 120, 200)});
    auto icons = solid_images(8, {clRed, RGB(0, 160, 0)});
    const char16_t* names[] = {u"zwykły", u"zaznaczony", u"wyłączony"};
    for (int i = 0; i < 3; ++i) {
        VO_Button* b = image_button(images.get(), icons.get(), TRect(10 + 110 * i, 10, 110 + 110 * i, 90));
        b->SetText(names[i]);
        b->Colors->GradientHi = RGB(255, 255, 255);
        b->Colors->GradientLo = RGB(200, 215, 240);
        if (i == 1) b->Checked = true;
        if (i == 2) b->set_enabled(false);
    }
    // Counts the hook calls; the hooks capture it by reference.
    int painted = 0;
    auto face = [&painted](TColor top, TColor bottom) {
        return [&painted, top, bottom](VO_custom_button* b, TCanvas* c) {
            ++painted;
            const TRect r = b->ClientRect();
            fillGradient(c, &r, top, bottom);
            c->Brush->Color = RGB(120, 140, 170);
            c->FrameRect(r);
        };
    };
    VO_custom_button::m_draw_normal = face(RGB(250, 250, 250), RGB(225, 225, 225));
    VO_custom_button::m_draw_hover = face(RGB(255, 248, 220), RGB(250, 220, 140));
    VO_custom_button::m_draw_down = face(RGB(250, 210, 120), RGB(245, 180, 80));
    const char16_t* states[] = {u"zwykły", u"wskazany", u"wyłączony"};
    for (int i = 0; i < 3; ++i) {
        auto* c = new VO_custom_button(&form);
        c->SetParent(&form);
        c->SetBounds(10 + 110 * i, 100, 100, 24);
        c->SetText(states[i]);
        if (i == 1) c->set_selected(true);
        if (i == 2) c->SetEnabled(false);
    }
    auto* edit = new TPanel(&form);
    edit->SetParent(&form);
    edit->SetBounds(10, 140, 400, 60);
    edit->SetBevelOuter(bvNone);
    for (bool styles : {true, false}) {
        SetVisualStylesEnabled(styles);
        for (int t = 0; t < 2; ++t) {
            for (int s = 0; s < 2; ++s) {
                auto* e = new VO_edit_button(edit);
                // Styled buttons go in the top row (y 4), classic ones below (y 32); x steps 24
                // pixels per type and state pair.
                e->SetBounds(10 + (t * 2 + s) * 24, styles ? 4 : 32, 17, 20);
                e->set_type(t ? EBT_IMAGE : EBT_COMBO);
                if (s) e->SetEnabled(false);
            }
        }
    }
    // ButtonTest has no teardown of its own for this setting, so the test restores it.
    SetVisualStylesEnabled(true);
    driver.SaveSnapshotPng(&form, gallery("buttons.png"));
    // The hooks capture the local counter, so they are removed before it goes out of scope.
    ButtonHookLog::remove();
    // Each of the three custom buttons has been painted at least once through a hook.
    EXPECT_GE(painted, 3);
}

}  // namespace
