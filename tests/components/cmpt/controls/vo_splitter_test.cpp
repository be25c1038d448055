// The splitter: dragging it resizes its neighbour within the minimum sizes, and its grip in each
// style, pixel by pixel; the styles side by side go to the build folder's gallery.
#include <filesystem>
#include <string>

#include "components/cmpt/controls/vo_splitter.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/stdctrls/panel.h"
#include "tests/components/cmpt/controls/form_fixture.h"

namespace {

// Fixed colours for the background, low border and high border, so each grip pixel can be compared
// exactly.
constexpr TColor kBack = 0xC0C0C0;
constexpr TColor kLo = 0x000080;
constexpr TColor kHi = 0xFFFFFF;

using VoSplitterTest = ControlFormTest;

TEST_F(VoSplitterTest, DraggingResizesTheNeighbourWithinTheMinimumSizes) {
    form->SetClientSize(300, 300);
    auto* top = Place<TPanel>(u"pnl_top", TRect(0, 0, 300, 100));
    top->Align = alTop;
    auto* splitter = Place<VO_splitter>(u"splitter", TRect(0, 100, 300, 104));
    splitter->Align = alTop;
    splitter->Height = 4;  // the framework's splitter starts upright
    auto* rest = Place<TPanel>(u"pnl_rest", TRect(0, 104, 300, 300));
    rest->Align = alClient;
    ShowForm();
    // Presses at the middle of the 4-pixel splitter, moves by dy and releases it there.
    auto drag = [&](int dy) {
        driver.MouseDown(splitter, mbLeft, TPoint(150, 2));
        driver.MoveMouse(splitter, TPoint(150, 2 + dy));
        driver.MouseUp(splitter, mbLeft, TPoint(150, 2 + dy));
    };
    drag(40);
    // 100 + 40 gives a top panel 140 high, the splitter at 140 and the rest starting 4 pixels
    // lower, at 144.
    EXPECT_EQ(top->GetHeight(), 140);
    EXPECT_EQ(splitter->GetTop(), 140);
    EXPECT_EQ(rest->GetTop(), 144);
    // A drag far past either end stops once the panel on that side reaches MinSize.
    drag(-500);
    EXPECT_EQ(top->GetHeight(), splitter->MinSize);
    drag(500);
    EXPECT_EQ(rest->GetHeight(), splitter->MinSize);
}

TEST_F(VoSplitterTest, EachStyleDrawsItsGrip) {
    form->Color = clWhite;
    form->SetClientSize(200, 100);
    ShowForm();
    struct look_case {
        const char* name;
        TAlign align;
        TBevelType type;
        int dots;
        bool beveled;
        // Points of the splitter and the colour each must have.
        std::vector<std::pair<TPoint, TColor>> pixels;
    };
    // Sample pixels per style: across a 4-pixel splitter, lowered has rows 0 and 1 low and rows 2
    // and 3 high, raised has the reverse; the dot samples check points inside and outside the dot
    // run, and an unbeveled splitter shows the white form beneath it.
    const look_case cases[] = {
        {"lowered, across", alTop, bvtLowered, 5, true,
         {{{0, 0}, kLo}, {{50, 1}, kLo}, {{50, 2}, kHi}, {{199, 3}, kHi}}},
        {"raised, across", alTop, bvtRaised, 5, true, {{{50, 0}, kHi}, {{50, 1}, kHi}, {{50, 2}, kLo}, {{50, 3}, kLo}}},
        {"lowered, along", alLeft, bvtLowered, 5, true, {{{0, 50}, kLo}, {{1, 0}, kLo}, {{2, 50}, kHi}, {{3, 99}, kHi}}},
        {"dots", alLeft, bvtDots, 5, true,
         {{{1, 39}, kLo}, {{2, 40}, kLo}, {{1, 41}, kBack}, {{1, 43}, kLo}, {{1, 55}, kLo}, {{2, 56}, kLo},
          {{1, 57}, kBack}, {{1, 37}, kBack}, {{0, 39}, kBack}, {{3, 39}, kBack}}},
        {"no dots", alLeft, bvtDots, 0, true, {{{1, 49}, kBack}, {{2, 50}, kBack}}},
        {"stripes", alTop, bvtStripes, 5, true,
         {{{0, 0}, kLo}, {{1, 1}, kLo}, {{5, 1}, kLo}, {{1, 0}, kHi}, {{0, 3}, kHi}, {{2, 0}, kBack}}},
        {"not beveled", alTop, bvtDots, 5, false, {{{100, 1}, clWhite}, {{0, 0}, clWhite}}},
    };
    // Each case gets a fresh splitter, which is deleted at the end so the next case is placed
    // alone in the same spot.
    for (const look_case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = Place<VO_splitter>(u"splitter", TRect(0, 0, 4, 100));
        s->Align = c.align;
        s->Color = kBack;
        s->ColorBorderLo = kLo;
        s->ColorBorderHi = kHi;
        s->BevelType = c.type;
        s->DotCount = c.dots;
        s->Beveled = c.beveled;
        int painted = 0;
        // Counts paints so that the check confirms OnPaint is called while the grip is drawn.
        s->OnPaint = [&](TObject*) { ++painted; };
        // The bounds are set after Align so that the splitter is 200 by 4 when it lies across and
        // 4 by 100 when it stands upright.
        if (c.align == alTop)
            s->SetBounds(0, 0, 200, 4);
        else
            s->SetBounds(0, 0, 4, 100);
        auto picture = driver.Snapshot(s);
        EXPECT_GT(painted, 0);
        for (const auto& [p, colour] : c.pixels)
            EXPECT_EQ(picture->GetPixel(p.X, p.Y), colour) << "at " << p.X << ", " << p.Y;
        delete s;
    }
}

TEST_F(VoSplitterTest, StripesFollowEveryNewColour) {
    auto* s = Place<VO_splitter>(u"splitter", TRect(0, 0, 200, 4));
    s->Align = alTop;
    s->Height = 4;
    s->Beveled = true;
    s->BevelType = bvtStripes;
    s->Color = kBack;
    ShowForm();
    // Pixel (2, 0) is background between the stripes; changing Color must repaint it, and changing
    // ColorBorderLo must recolour stripe pixel (1, 1).
    EXPECT_EQ(driver.Snapshot(s)->GetPixel(2, 0), kBack);
    s->Color = clYellow;  // the background of the stripes as well
    EXPECT_EQ(driver.Snapshot(s)->GetPixel(2, 0), clYellow);
    s->ColorBorderLo = kLo;
    EXPECT_EQ(driver.Snapshot(s)->GetPixel(1, 1), kLo);
}

TEST_F(VoSplitterTest, TheStylesSideBySideInTheGallery) {
    form->SetClientSize(260, 120);
    form->Color = clBtnFace;
    // Each style twice: upright on the left of a panel and lying along its top.
    const TBevelType types[] = {bvtLowered, bvtRaised, bvtStripes, bvtDots};
    for (int i = 0; i < 4; ++i) {
        auto* panel = Place<TPanel>(u"", TRect(10 + 60 * i, 10, 60 + 60 * i, 110));
        for (TAlign align : {alLeft, alTop}) {
            // Each splitter is given its panel as Parent, so its alignment works inside that
            // panel; the 6 by 6 bounds are only a starting size that Align then stretches.
            auto* s = new VO_splitter(form.get());
            s->Align = align;
            s->SetBounds(0, 0, 6, 6);
            s->Parent = panel;
            s->Beveled = true;
            s->BevelType = types[i];
            s->ColorBorderLo = kLo;
        }
    }
    ShowForm();
    // The picture goes to a gallery folder under the build directory, which is created if missing,
    // and the test checks that the file exists.
    const std::filesystem::path dir = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
    std::filesystem::create_directories(dir);
    driver.SaveSnapshotPng(form.get(), (dir / "splitters.png").string());
    EXPECT_TRUE(std::filesystem::exists(dir / "splitters.png"));
}

}  // namespace
