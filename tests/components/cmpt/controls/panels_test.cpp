// Panels: VO_Panel's face (plain, gradient) and its transparency rule; the caption panel's
// collapse and expand with refusals, the saved height and AutoSize, clicks on and below the bar,
// the bar bitmap's width, a stored collapsed state; gallery pictures of a caption panel.
#include "components/cmpt/controls/vo_caption_panel.h"
#include "components/cmpt/controls/vo_panel.h"

#include "platform/vcl/form.h"
#include "platform/vcl/stdctrls/label.h"
#include "tests/components/cmpt/controls/dialog_fixture.h"

namespace {

// PanelTest gives each test a 300 x 200 red form, so any pixel reading clRed through a panel shows
// the form behind it.
struct PanelTest : DialogTest {
    void SetUp() override {
        DialogTest::SetUp();
        form.SetClientSize(300, 200);
        form.SetColor(clRed);
    }
    // Each call takes a fresh snapshot, so the pixel reflects property changes made since the last
    // read. The coordinates are in the control's own space.
    TColor pixel(TControl* c, int x, int y) {
        auto shot = driver.Snapshot(c);
        return shot->Canvas->GetPixel(x, y);
    }
    // The form has no owner and lives as a fixture member, so it goes away with the fixture,
    // together with the controls it owns.
    TForm form{nullptr, 0};
};

TEST_F(PanelTest, TheFaceIsPlainOrAGradientFromTheHighColour) {
    auto* p = new VO_Panel(&form);
    p->SetParent(&form);
    p->SetBounds(10, 10, 100, 60);
    p->SetBevelOuter(bvNone);
    p->SetColor(clLime);
    form.Show();
    EXPECT_EQ(pixel(p, 50, 30), clLime);

    // Setting only ColorGradientHi leaves ColorGradientLo at 0, which is black. The face then runs
    // from blue at the top to nearly black at the bottom, so at y 58 of 60 the blue channel must
    // be under 40.
    p->ColorGradientHi = clBlue;  // to black: the bottom band is nearly black
    EXPECT_EQ(p->ColorGradientLo, 0);
    EXPECT_EQ(pixel(p, 50, 1), clBlue);
    EXPECT_LT(GetBValue(static_cast<COLORREF>(pixel(p, 50, 58))), 40);

    // Index 0 of set_colors sets ColorBorderLo. An index outside the range, such as 7, changes
    // nothing, so ColorBorderHi keeps clBtnHighlight.
    p->set_colors(0, clYellow);
    p->set_colors(7, clWhite);  // ignored
    EXPECT_EQ(p->ColorBorderLo, clYellow);
    EXPECT_EQ(p->ColorBorderHi, clBtnHighlight);
    p->SetBevelOuter(bvLowered);
    EXPECT_EQ(pixel(p, 0, 0), clYellow) << "a lowered bevel: ColorBorderLo at the top-left";
}

// The label is a graphic control of the form lying under the panel. A transparent panel shows its
// parent's face and that label only once its bevel is gone, so with the default raised bevel it
// still paints lime.
TEST_F(PanelTest, TransparencyAppliesOnlyWithoutBevels) {
    auto* under = new TLabel(&form);  // a graphic control of the parent, under the panel
    under->SetParent(&form);
    under->SetAutoSize(false);
    under->SetBounds(40, 40, 20, 20);
    under->SetTransparent(false);
    under->SetColor(clAqua);
    auto* p = new VO_Panel(&form);
    p->SetParent(&form);
    p->SetBounds(30, 30, 100, 60);
    p->SetColor(clLime);
    p->Transparent = true;
    form.Show();
    EXPECT_EQ(pixel(p, 50, 30), clLime) << "raised bevel: painted as usual";
    p->SetBevelOuter(bvNone);
    EXPECT_EQ(pixel(p, 50, 30), clRed) << "the parent's face";
    // Panel point (15,15) of a panel at (30,30) is form point (45,45), inside the label's 40..60
    // square, so it must read aqua.
    EXPECT_EQ(pixel(p, 15, 15), clAqua) << "and its graphic controls";
    EXPECT_EQ(pixel(&form, 50, 50), clAqua);
}

// Every caption-panel test starts with an expanded 200 x 150 panel holding one client-aligned
// child panel, with the form already shown.
struct CaptionPanelTest : PanelTest {
    void SetUp() override {
        PanelTest::SetUp();
        cp = new VO_CaptionPanel(&form);
        cp->SetParent(&form);
        cp->SetBounds(10, 10, 200, 150);
        cp->SetText(u"Opcje");
        child = new VO_Panel(&form);
        child->SetParent(cp);
        child->SetAlign(alClient);
        form.Show();
    }
    VO_CaptionPanel* cp = nullptr;
    VO_Panel* child = nullptr;
};

// Collapsing shrinks the panel to its 23-pixel bar, pins MinHeight there and hides the children.
// Expanding restores the saved height of 150, clears MinHeight, shows the children and fires
// OnResize at least once. The child's rectangle (1,23)-(199,149) leaves a one-pixel border below
// the bar.
TEST_F(CaptionPanelTest, CollapseAndExpandRestoreHeightAutoSizeAndChildren) {
    int resized = 0;
    cp->OnResize = [&](TObject*) { ++resized; };
    cp->Expanded = false;
    EXPECT_FALSE(cp->Expanded);
    EXPECT_EQ(cp->GetHeight(), 23);
    EXPECT_EQ(cp->Constraints->GetMinHeight(), 23);
    EXPECT_FALSE(child->GetVisible());
    resized = 0;
    cp->Expanded = true;
    EXPECT_EQ(cp->GetHeight(), 150);
    EXPECT_EQ(cp->Constraints->GetMinHeight(), 0);
    EXPECT_TRUE(child->GetVisible());
    EXPECT_GE(resized, 1);
    EXPECT_EQ(child->GetBoundsRect(), TRect(1, 23, 199, 149)) << "the client area below the bar";
}

// OnCollapse and OnExpand refuse by setting their flag to false, and a refusal leaves Expanded,
// the height and the children as they were. Setting Expanded to the value it already has asks no
// handler, so exactly three questions are counted.
TEST_F(CaptionPanelTest, ARefusalChangesNothing) {
    bool allow = false;
    int asked = 0;
    cp->OnCollapse = [&](TObject*, bool& a) { ++asked, a = allow; };
    cp->OnExpand = [&](TObject*, bool& a) { ++asked, a = allow; };
    cp->Expanded = false;
    EXPECT_TRUE(cp->Expanded);
    EXPECT_EQ(cp->GetHeight(), 150);
    EXPECT_TRUE(child->GetVisible());
    allow = true;
    cp->Expanded = false;
    allow = false;
    cp->Expanded = true;
    EXPECT_FALSE(cp->Expanded);
    EXPECT_EQ(cp->GetHeight(), 23);
    cp->Expanded = false;  // no change: not asked
    EXPECT_EQ(asked, 3);
}

// The child is unaligned so it covers only part of the client area. The click at y 80 lies below
// the 23-pixel bar: it fires the panel's OnClick but does not toggle. The child's own click does
// not reach the panel. Only clicks at y 10, on the bar, toggle the panel.
TEST_F(CaptionPanelTest, OnlyAClickOnTheBarToggles) {
    int clicks = 0;
    cp->OnClick = [&](TObject*) { ++clicks; };
    child->SetAlign(alNone);
    child->SetBounds(1, 23, 40, 40);
    driver.Click(cp, TPoint(100, 80));
    EXPECT_TRUE(cp->Expanded);
    driver.Click(child, TPoint(10, 10));  // the child takes its own clicks
    EXPECT_EQ(clicks, 1);
    driver.Click(cp, TPoint(100, 10));
    EXPECT_FALSE(cp->Expanded);
    EXPECT_EQ(clicks, 2);
    driver.Click(cp, TPoint(100, 10));
    EXPECT_TRUE(cp->Expanded);
}

// Collapsing turns AutoSize off so that the bar's fixed height holds, and expanding turns it back
// on. The bar bitmap is two pixels narrower than the panel (width 120 gives 118) but never
// narrower than one pixel (width 2 gives 1).
TEST_F(CaptionPanelTest, AutoSizeComesBackAndTheBarFollowsTheWidth) {
    cp->SetAutoSize(true);
    cp->Expanded = false;
    EXPECT_FALSE(cp->GetAutoSize());
    cp->Expanded = true;
    EXPECT_TRUE(cp->GetAutoSize());
    cp->SetAutoSize(false);
    cp->SetWidth(120);
    EXPECT_EQ(cp->caption_bitmap()->GetWidth(), 118);
    cp->SetWidth(2);
    EXPECT_EQ(cp->caption_bitmap()->GetWidth(), 1);
}

// While csLoading is set, Expanded = false is only stored: the height stays 90 and OnCollapse is
// not called. Loaded then applies it, asking once and collapsing to 23. Expanding afterwards
// brings back the stored 90.
TEST_F(PanelTest, AStoredCollapsedPanelComesUpCollapsed) {
    auto* cp = new VO_CaptionPanel(&form);
    cp->SetParent(&form);
    cp->SetBounds(0, 0, 100, 90);
    int collapses = 0;
    cp->OnCollapse = [&](TObject*, bool&) { ++collapses; };
    cp->ComponentState << csLoading;
    cp->Expanded = false;  // read from a stream: stored only
    EXPECT_EQ(cp->GetHeight(), 90);
    cp->Loaded();
    EXPECT_EQ(collapses, 1);
    EXPECT_EQ(cp->GetHeight(), 23);
    cp->Expanded = true;
    EXPECT_EQ(cp->GetHeight(), 90);
}

TEST_F(CaptionPanelTest, GalleryOpenAndClosed) {
    cp->Colors->SelGradientHi = RGB(250, 250, 255);
    cp->Colors->SelGradientMid = RGB(200, 215, 245);
    cp->Colors->SelGradientLo = RGB(170, 190, 235);
    child->SetText(u"zawartość");
    child->SetColor(clWindow);
    driver.SaveSnapshotPng(&form, gallery("caption_panel_open.png"));
    // The bar must paint its own face rather than the form's red. After collapsing, form point
    // (100,80) lies below the 23-pixel bar and shows the form.
    const TColor bar = pixel(cp, 100, 3);
    EXPECT_NE(bar, clRed);
    cp->Expanded = false;
    driver.SaveSnapshotPng(&form, gallery("caption_panel_closed.png"));
    EXPECT_EQ(pixel(&form, 100, 80), clRed) << "the form shows below a closed panel";
}

}  // namespace
