// Framed controls side by side: a grid, a memo and a list box have one border and one scroll bar,
// pixel for pixel (the picture is saved as gallery/scroll_bars.png in the build folder), and what
// they repaint after scrolling (the cells, a bar) leaves the window as a full repaint would.
#include <filesystem>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/vcl/grids/string_grid.h"
#include "platform/vcl/stdctrls/list_box.h"
#include "platform/vcl/stdctrls/memo.h"
#include "tests/platform/vcl/vcl_test_support.h"

namespace {

class FramedControlTest : public VclTest {
protected:
    TForm* form = nullptr;
    TStringGrid* grid = nullptr;
    TMemo* memo = nullptr;
    TListBox* list = nullptr;

    // The three in a row, 150 x 160 each, all with more to show than fits.
    void SetUp() override {
        form = NewForm(500, 190);
        auto place = [&](TFramedControl* c, const char16_t* name, int left) {
            c->SetName(name);
            c->BoundsRect = TRect(left, 10, left + 150, 170);
            c->Parent = form;
        };
        grid = new TStringGrid(form);
        grid->ColCount = 6;
        grid->RowCount = 40;
        grid->DefaultColWidth = 40;
        grid->DefaultRowHeight = 18;
        for (int r = 1; r < 40; ++r) grid->Cells[1][r] = Utf8ToUtf16("Wall " + std::to_string(r));
        place(grid, u"grd_objects", 10);
        memo = new TMemo(form);
        place(memo, u"mem_notes", 175);
        memo->ScrollBars = ssBoth;
        memo->WordWrap = false;
        memo->Lines->Add(u"A note line longer than the memo is wide");
        for (int i = 2; i < 30; ++i) memo->Lines->Add(Utf8ToUtf16("Note line " + std::to_string(i)));
        list = new TListBox(form);
        place(list, u"lst_names", 340);
        for (int i = 1; i < 40; ++i) list->Items->Add(Utf8ToUtf16("IfcWall " + std::to_string(i)));
        form->Show();
        driver.ProcessMessages();
    }

    // A point on a control's window (border included) in its client coordinates, for the driver.
    static TPoint OnWindow(TFramedControl* c, int x, int y) {
        const TRect ins = c->NonClientInsets();
        return TPoint(x - ins.Left, y - ins.Top);
    }
};

TEST_F(FramedControlTest, GridMemoAndListBoxShareOneBorderAndOneScrollBar) {
    const std::string dir = std::string(ARDV_BINARY_DIR) + "/gallery";
    std::filesystem::create_directories(dir);
    driver.SaveSnapshotPng(form, dir + "/scroll_bars.png");

    for (TFramedControl* c : {static_cast<TFramedControl*>(grid), static_cast<TFramedControl*>(memo)}) {
        ASSERT_TRUE(c->ScrollBarVisible(SB_VERT)) << NameOf(c);
        ASSERT_TRUE(c->ScrollBarVisible(SB_HORZ)) << NameOf(c);
    }
    ASSERT_TRUE(list->ScrollBarVisible(SB_VERT));
    auto shot = driver.Snapshot(form);
    // A control's pixel at a point of its window (border included).
    auto px = [&](TFramedControl* c, int x, int y) {
        const TPoint o = c->SurfaceOrigin(false);
        return ColorToRGB(shot->GetPixel(o.X + x, o.Y + y));
    };
    // Whether a square of two controls' windows looks the same.
    auto sameSquare = [&](TFramedControl* a, TPoint pa, TFramedControl* b, TPoint pb, int size) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (px(a, pa.X + x, pa.Y + y) != px(b, pb.X + x, pb.Y + y)) return false;
        return true;
    };
    for (TFramedControl* c : {static_cast<TFramedControl*>(memo), static_cast<TFramedControl*>(list)}) {
        SCOPED_TRACE(NameOf(c));
        // The sunken border, the up arrow, and the track just above the down arrow.
        EXPECT_TRUE(sameSquare(grid, TPoint(0, 0), c, TPoint(0, 0), 2));
        EXPECT_TRUE(sameSquare(grid, TPoint(0, 80), c, TPoint(0, 80), 2));
        const TRect gv = grid->ScrollBarRect(SB_VERT), v = c->ScrollBarRect(SB_VERT);
        EXPECT_EQ(gv.Width(), kScrollBarSize);
        EXPECT_EQ(v.Width(), kScrollBarSize);
        EXPECT_TRUE(sameSquare(grid, gv.TopLeft(), c, v.TopLeft(), kScrollBarSize));
        EXPECT_EQ(px(grid, gv.Left + 8, gv.Bottom - kScrollBarSize - 1), px(c, v.Left + 8, v.Bottom - kScrollBarSize - 1));
    }
    // The horizontal bars' left arrows and the box between the bars.
    const TRect gh = grid->ScrollBarRect(SB_HORZ), mh = memo->ScrollBarRect(SB_HORZ);
    EXPECT_TRUE(sameSquare(grid, gh.TopLeft(), memo, mh.TopLeft(), kScrollBarSize));
    EXPECT_EQ(px(grid, gh.Right + 8, gh.Top + 8), ColorToRGB(clBtnFace));
    EXPECT_EQ(px(memo, mh.Right + 8, mh.Top + 8), ColorToRGB(clBtnFace));
}

TEST_F(FramedControlTest, ScrollingRepaintsAsMuchAsAFullRepaintWould) {
    auto sameAsFullRepaint = [&](const char* step) {
        driver.ProcessMessages();
        auto part = driver.Snapshot(form);
        form->Invalidate();
        driver.ProcessMessages();
        auto full = driver.Snapshot(form);
        int differing = 0;
        for (int y = 0; y < full->GetHeight(); ++y)
            for (int x = 0; x < full->GetWidth(); ++x)
                if (part->GetPixel(x, y) != full->GetPixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << step;
    };
    grid->TopRow = 20;
    sameAsFullRepaint("grid rows");
    grid->LeftCol = 2;
    sameAsFullRepaint("grid columns");
    grid->RowCount = 4;  // the vertical bar goes
    sameAsFullRepaint("grid bar hidden");
    grid->RowCount = 400;
    grid->TopRow = 390;
    sameAsFullRepaint("grid bar back");
    // Arrows pressed with the mouse: shown pressed while held, released after.
    const TRect mv = memo->ScrollBarRect(SB_VERT);
    driver.MouseDown(memo, mbLeft, OnWindow(memo, mv.Left + 8, mv.Bottom - 4));
    sameAsFullRepaint("memo arrow held");
    driver.MouseUp(memo, mbLeft, OnWindow(memo, mv.Left + 8, mv.Bottom - 4));
    sameAsFullRepaint("memo arrow released");
    const TRect lv = list->ScrollBarRect(SB_VERT);
    const TRect thumb = list->ScrollBarModel(SB_VERT).ThumbRect(lv);
    driver.MouseDown(list, mbLeft, OnWindow(list, lv.Left + 8, thumb.Top + 2));
    driver.MoveMouse(list, OnWindow(list, lv.Left + 8, thumb.Top + 40));
    sameAsFullRepaint("list thumb dragged");
    driver.MouseUp(list, mbLeft, OnWindow(list, lv.Left + 8, thumb.Top + 40));
    EXPECT_GT(list->TopIndex.Get(), 5);
    sameAsFullRepaint("list thumb released");
    grid->Enabled = false;
    sameAsFullRepaint("grid disabled");
}

}  // namespace
