// Layout: Align in the framework's order with margins, anchors on resize, constraints, AutoSize.
#include "tests/platform/vcl/vcl_test_support.h"

namespace {

using LayoutTest = VclTest;

// Align is set last, after Parent, so the given bounds are the starting size that aligning works
// from: a top box keeps its height and a left box keeps its width.
TControl* Box(TForm* f, TWinControl* parent, const char* name, TAlign align, TRect bounds) {
    auto* c = new TCustomControl(f);
    c->Name = Utf8ToUtf16(name);
    c->BoundsRect = bounds;
    c->Parent = parent;
    c->Align = align;
    return c;
}

TEST_F(LayoutTest, AlignPlacesTopBottomLeftRightThenClient) {
    TForm* f = NewForm(400, 300);
    // Created in an order that differs from the layout order on purpose.
    TControl* client = Box(f, f, "client", alClient, TRect(0, 0, 10, 10));
    TControl* right = Box(f, f, "right", alRight, TRect(0, 0, 50, 10));
    TControl* left = Box(f, f, "left", alLeft, TRect(0, 0, 60, 10));
    TControl* bottom = Box(f, f, "bottom", alBottom, TRect(0, 0, 10, 30));
    TControl* top = Box(f, f, "top", alTop, TRect(0, 0, 10, 20));
    // Top takes its 20 pixels across the full 400 width. Bottom takes its 30 pixels from y 270.
    // Left (60 wide) and right (50 wide, at 350) fill the band between y 20 and 270. The client
    // gets what is left, 60 to 350 by 20 to 270.
    EXPECT_EQ(top->BoundsRect(), TRect(0, 0, 400, 20));
    EXPECT_EQ(bottom->BoundsRect(), TRect(0, 270, 400, 300));
    EXPECT_EQ(left->BoundsRect(), TRect(0, 20, 60, 270));
    EXPECT_EQ(right->BoundsRect(), TRect(350, 20, 400, 270));
    EXPECT_EQ(client->BoundsRect(), TRect(60, 20, 350, 270));

    // At 500 by 200, bottom moves up to 170 and the client widens to 450, while top, left and
    // right keep their sizes.
    f->SetClientSize(500, 200);
    EXPECT_EQ(bottom->BoundsRect(), TRect(0, 170, 500, 200));
    EXPECT_EQ(client->BoundsRect(), TRect(60, 20, 450, 170));
}

TEST_F(LayoutTest, TwoTopPanelsKeepTheirOrderAndMarginsAreKept) {
    TForm* f = NewForm(200, 200);
    // Placed as a designer stores them: aligning waits until everything is in place.
    f->DisableAlign();
    TControl* second = Box(f, f, "second", alTop, TRect(0, 50, 10, 80));
    TControl* first = Box(f, f, "first", alTop, TRect(0, 0, 10, 20));
    // While aligning is held off, both boxes are placed first. Then the one with the smaller Top
    // (first, at 0) goes above the other, whatever the order of creation.
    f->EnableAlign();
    EXPECT_EQ(first->Top, 0);
    EXPECT_EQ(second->Top, 20);
    second->AlignWithMargins = true;
    second->Margins->SetBounds(5, 4, 6, 2);
    // Margins are left 5, top 4, right 6 and bottom 2: the left edge is 5, the top is 20 + 4 = 24,
    // the right edge is 200 − 6 = 194, and the kept height of 30 gives a bottom of 54.
    EXPECT_EQ(second->BoundsRect(), TRect(5, 24, 194, 54));
    TControl* client = Box(f, f, "client", alClient, TRect());
    // The client starts below second's bottom margin: 54 + 2 = 56.
    EXPECT_EQ(client->Top, 56);
}

TEST_F(LayoutTest, BorderWidthAndNestedAlignment) {
    TForm* f = NewForm(200, 100);
    auto* panel = new TCustomControl(f);
    panel->Parent = f;
    panel->Align = alClient;
    panel->BorderWidth = 4;
    TControl* inner = Box(f, panel, "inner", alClient, TRect());
    // BorderWidth 4 takes 4 pixels from each side: 200 − 8 = 192 wide and 100 − 8 = 92 high, with
    // the inner box's origin at the form's client point (4, 4).
    EXPECT_EQ(panel->ClientWidth, 192);
    EXPECT_EQ(inner->BoundsRect(), TRect(0, 0, 192, 92));
    EXPECT_EQ(inner->ClientToScreen(TPoint(0, 0)), f->ClientToScreen(TPoint(4, 4)));
}

struct AnchorCase {
    TAnchors anchors;
    TRect expected;  // after the parent grows from 200 x 100 to 300 x 160
};

// The parent grows by 100 across and 60 down. A right anchor moves that edge 100 (70 becomes 170).
// Left plus right stretches the box. Top alone, with no horizontal anchor, shifts the box by half
// the growth, 50.
TEST_F(LayoutTest, AnchorsKeepTheirDistancesWhenTheParentResizes) {
    const std::vector<AnchorCase> cases = {
        {TAnchors{akLeft, akTop}, TRect(20, 10, 70, 30)},
        {TAnchors{akRight, akBottom}, TRect(120, 70, 170, 90)},
        {TAnchors{akLeft, akTop, akRight}, TRect(20, 10, 170, 30)},
        {TAnchors{akLeft, akTop, akRight, akBottom}, TRect(20, 10, 170, 90)},
        {TAnchors{akTop}, TRect(70, 10, 120, 30)},
    };
    for (const AnchorCase& c : cases) {
        TForm* f = NewForm(200, 100);
        TControl* box = Box(f, f, "box", alNone, TRect(20, 10, 70, 30));
        box->Anchors = c.anchors;
        f->SetClientSize(300, 160);
        EXPECT_EQ(box->BoundsRect(), c.expected) << "anchors " << c.anchors.Bits();
    }
}

TEST_F(LayoutTest, ConstraintsLimitSizesAlsoWhenAligned) {
    TForm* f = NewForm(300, 200);
    TControl* left = Box(f, f, "left", alNone, TRect(0, 0, 10, 10));
    // MinWidth takes effect as soon as it is assigned and widens the 10-pixel box to 40.
    left->Constraints->MinWidth = 40;
    left->Constraints->MaxHeight = 50;
    EXPECT_EQ(left->Width, 40);
    left->Height = 80;
    EXPECT_EQ(left->Height, 50);
    // Aligned left, the box would stretch to the parent's 200-pixel height, but MaxHeight still
    // holds it at 50.
    left->Align = alLeft;  // the aligned height is held at the maximum
    EXPECT_EQ(left->Height, 50);
    TControl* client = Box(f, f, "client", alClient, TRect());
    // The client starts at the left box's width after the constraint, 40.
    EXPECT_EQ(client->Left, 40);
    f->Constraints->MinWidth = 250;
    f->Width = 100;
    EXPECT_EQ(f->Width, 250);
}

TEST_F(LayoutTest, AutoSizeWrapsTheChildren) {
    TForm* f = NewForm(300, 200);
    auto* panel = new TCustomControl(f);
    panel->Parent = f;
    panel->BoundsRect = TRect(5, 5, 300, 300);
    Box(f, panel, "a", alNone, TRect(10, 10, 60, 40));
    Box(f, panel, "b", alNone, TRect(30, 50, 90, 70));
    // AutoSize shrinks the panel to the children's extent measured from its own client origin: b
    // reaches x 90 and y 70. The empty strip at the top-left is kept.
    panel->AutoSize = true;
    EXPECT_EQ(panel->Width, 90);
    EXPECT_EQ(panel->Height, 70);
}

}  // namespace
