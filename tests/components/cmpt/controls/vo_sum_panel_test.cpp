// The sum panel: its width follows its caption (MinWidth at least), painting waits for the
// outermost EndUpdate, and the caption's height; with the fixed-metric text engine (7 pixels a
// character, lines 13 high).
#include <algorithm>

#include "components/cmpt/controls/sizeform.h"
#include "components/cmpt/controls/vo_sum_panel.h"
#include "tests/components/cmpt/controls/form_fixture.h"

namespace {

// Counts its paints.
class CountingSumPanel : public VO_sum_panel {
public:
    using VO_sum_panel::VO_sum_panel;
    int paints = 0;

protected:
    void Paint() override {
        ++paints;
        VO_sum_panel::Paint();
    }
};

class VoSumPanelTest : public ControlFormTest {
protected:
    CountingSumPanel* panel = nullptr;
    void SetUp() override {
        ControlFormTest::SetUp();
        panel = Place<CountingSumPanel>(u"pnl_sum", TRect(10, 10, 110, 40));
        ShowForm();
    }
};

TEST_F(VoSumPanelTest, TheWidthFollowsTheCaptionAndMinWidth) {
    struct Case {
        const char16_t* caption;
        int minWidth, borderWidth, expected;
    };
    const Case cases[] = {
        {u"Sum: 12", 0, 0, 9 * 7},          // the caption and two spaces
        {u"Sum: 12", 200, 0, 200},          // narrower than MinWidth
        {u"Sum: 12", 0, 3, 9 * 7 + 6},      // the border on both sides
        {u"Suma: 1 234 567,89", 100, 2, 20 * 7 + 4},
        {u"", 0, 0, 2 * 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.caption));
        panel->MinWidth = c.minWidth;
        panel->BorderWidth = c.borderWidth;
        panel->Caption = c.caption;
        EXPECT_EQ(panel->GetWidth(), c.expected);
    }
    // A font of its own, copied.
    TFont wide;
    wide.Assign(panel->Font);
    wide.Size = 20;
    panel->BorderWidth = 0;
    panel->MinWidth = 0;
    panel->set_font(&wide);
    EXPECT_EQ(panel->Font->Size.Get(), 20);
    EXPECT_NE(panel->Font, &wide);
}

TEST_F(VoSumPanelTest, NothingIsPaintedUntilTheOutermostEndUpdate) {
    driver.ProcessMessages();
    panel->paints = 0;
    panel->BeginUpdate();
    panel->BeginUpdate();
    panel->Caption = u"A longer caption";
    EXPECT_EQ(panel->GetWidth(), 18 * 7);  // the width changes at once
    panel->Invalidate();
    driver.ProcessMessages();
    EXPECT_EQ(panel->paints, 0);
    panel->EndUpdate();
    driver.ProcessMessages();
    EXPECT_EQ(panel->paints, 0);
    EXPECT_EQ(panel->get_update_count(), 1);
    panel->EndUpdate();
    driver.ProcessMessages();
    EXPECT_GT(panel->paints, 0);
    // An EndUpdate too many suspends painting until a BeginUpdate brings the counter back.
    panel->EndUpdate();
    panel->paints = 0;
    panel->Invalidate();
    driver.ProcessMessages();
    EXPECT_EQ(panel->paints, 0);
    panel->BeginUpdate();
    panel->Invalidate();
    driver.ProcessMessages();
    EXPECT_GT(panel->paints, 0);
}

TEST_F(VoSumPanelTest, PaintsOnEraseExceptWhileADialogIsSized) {
    driver.ProcessMessages();
    panel->paints = 0;
    TMessage erase{WM_ERASEBKGND, 0, 0, 0};
    panel->WndProc(erase);
    EXPECT_EQ(erase.Result, 1);
    EXPECT_EQ(panel->paints, 1);
    inSizeMove = true;
    panel->WndProc(erase);
    inSizeMove = false;
    EXPECT_EQ(panel->paints, 1);
}

TEST_F(VoSumPanelTest, TheCaptionHeightIncludesTheDrawersMarginAndTheBevels) {
    panel->Caption = u"Sum";
    EXPECT_EQ(panel->GetPanelTextSize(), 13 + 4 + 2);
    panel->BevelWidth = 3;
    EXPECT_EQ(panel->GetPanelTextSize(), 13 + 4 + 6);
}

TEST_F(VoSumPanelTest, TheGlassGradientFillsBothHalvesInsideTheBevels) {
    panel->Colors->SelGradientHi = clWhite;
    panel->Colors->SelGradientMid = clBlue;
    panel->Colors->SelGradientLo = clNavy;
    panel->Colors->BorderHi = clYellow;
    panel->Colors->BorderLo = clMaroon;
    panel->MinWidth = 100;
    panel->Caption = u" ";
    panel->Height = 60;  // halves of more than the gradient's 14 steps: each starts with its own colour
    struct bevel_case {
        TBevelCut outer;
        int width;
        TColor corner;  // the pixel at (0, 0)
    };
    const bevel_case cases[] = {{bvNone, 1, clWhite}, {bvRaised, 1, clYellow}, {bvLowered, 2, clMaroon}};
    for (const bevel_case& c : cases) {
        SCOPED_TRACE(c.outer);
        panel->BevelOuter = c.outer;
        panel->BevelWidth = c.width;
        auto shot = driver.Snapshot(panel);
        const int inside = c.outer == bvNone ? 0 : c.width;
        EXPECT_EQ(shot->GetPixel(0, 0), ColorToRGB(c.corner));
        EXPECT_EQ(shot->GetPixel(50, std::max(inside - 1, 0)), ColorToRGB(c.corner));
        EXPECT_EQ(shot->GetPixel(50, inside), ColorToRGB(clWhite)) << "the gradient starts inside the bevel";
        const int middle = panel->ClientHeight() / 2;  // the bevels are alike above and below
        EXPECT_EQ(shot->GetPixel(50, middle), ColorToRGB(clBlue));
    }
}

}  // namespace
