// Painting: parents before children into the form's surface, only the invalidated part, canvases
// bound to the control's client area and clipped to it.
#include "tests/platform/vcl/vcl_test_support.h"

#include "platform/backend/headless/headless_backend.h"
#include "platform/vcl/window_functions.h"

namespace {

using PaintTest = VclTest;

// Returns the colour at (x, y) measured from the point SurfaceOrigin(true) gives for the control,
// read from a fresh snapshot of the control's form. Passing the form itself reads form
// coordinates. Each call snapshots again, so it sees whatever the last ProcessMessages painted.
COLORREF PixelAt(TDriver& d, TControl* c, int x, int y) {
    auto bmp = d.Snapshot(GetParentForm(c));
    TPoint p = c->SurfaceOrigin(true);
    return static_cast<COLORREF>(bmp->GetPixel(p.X + x, p.Y + y));
}

// Expected order: the form, then panel, then panel's children. The windowless shape comes before
// the windowed inner control even though inner was created first.
TEST_F(PaintTest, ParentsPaintBeforeChildrenAndGraphicControlsBeforeWindowedSiblings) {
    TForm* f = NewForm(300, 200);
    Log log;
    f->OnPaint = [&](TObject*) { log.push_back("form:paint"); };
    auto* panel = new TLogControl(f, f, "panel", &log, TRect(10, 10, 210, 160));
    new TLogControl(f, panel, "inner", &log, TRect(5, 5, 55, 25));
    // A TGraphicControl has no window of its own, so its parent paints it. That is why it comes
    // ahead of its windowed sibling.
    struct Shape : TGraphicControl {
        Shape(TComponent* o, Log* l) : TGraphicControl(o), log(l) {}
        Log* log;
        void Paint() override { log->push_back("shape:paint"); }
    };
    auto* shape = new Shape(f, &log);
    shape->BoundsRect = TRect(5, 40, 100, 60);
    shape->Parent = panel;
    f->Show();
    driver.ProcessMessages();
    // TLogControl may log other events too, so only the ":paint" entries are kept for the
    // comparison.
    Log paints;
    for (const std::string& e : log)
        if (e.find(":paint") != std::string::npos) paints.push_back(e);
    EXPECT_EQ(paints, (Log{"form:paint", "panel:paint", "shape:paint", "inner:paint"}));
}

TEST_F(PaintTest, OnlyTheInvalidatedPartIsPainted) {
    TForm* f = NewForm(300, 200);
    Log log;
    auto* a = new TLogControl(f, f, "a", &log, TRect(0, 0, 100, 100));
    auto* b = new TLogControl(f, f, "b", &log, TRect(150, 0, 250, 100));
    f->Show();
    driver.ProcessMessages();
    // The first ProcessMessages paints everything; clearing the log leaves only what the
    // invalidation causes.
    log.clear();
    b->Invalidate();
    driver.ProcessMessages();
    // The form paints the part under b, then b; a lies outside the region.
    EXPECT_EQ(log, (Log{"b:paint"}));
    log.clear();
    // A second pass with nothing invalid paints nothing, so the region was emptied by the paint.
    driver.ProcessMessages();
    EXPECT_TRUE(log.empty());
    (void)a;
    // The backend's copy of the top-level window records the last rectangle pushed to it. It must
    // be exactly b's bounds (form coordinates, since b's parent is f), not the whole form.
    const auto* w = driver.Backend().Find(f->TopLevelWindow()->Id());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LastPresented.Bounds(), b->BoundsRect());
}

TEST_F(PaintTest, ACanvasDrawsInClientCoordinatesClippedToTheControl) {
    TForm* f = NewForm(300, 200);
    f->Color = clWhite;
    // The red fill reaches far past the control on every side and the blue one covers its first
    // 2x2 pixels. The pixel checks then show what the clip kept.
    struct Painter : TCustomControl {
        using TCustomControl::TCustomControl;
        TRect clipSeen;
        void Paint() override {
            clipSeen = Canvas->ClipRect();
            Canvas->Brush->Color = clRed;
            Canvas->FillRect(TRect(-50, -50, 500, 500));  // far beyond the control
            Canvas->Brush->Color = clBlue;
            Canvas->FillRect(TRect(0, 0, 2, 2));
        }
    };
    auto* p = new Painter(f);
    p->BoundsRect = TRect(20, 30, 60, 50);
    p->Parent = f;
    f->Show();
    driver.ProcessMessages();
    // Bounds (20,30)-(60,50) give a 40x20 client. (0,0) is blue, and the last pixel (39,19) is red
    // from the oversized fill. The form pixels just left of the control (19,30) and just past its
    // bottom-right corner (60,50) stay white, and the clip seen in Paint is (0,0,40,20).
    EXPECT_EQ(PixelAt(driver, p, 0, 0), static_cast<COLORREF>(clBlue));
    EXPECT_EQ(PixelAt(driver, p, 39, 19), static_cast<COLORREF>(clRed));
    EXPECT_EQ(PixelAt(driver, f, 19, 30), static_cast<COLORREF>(clWhite));
    EXPECT_EQ(PixelAt(driver, f, 60, 50), static_cast<COLORREF>(clWhite));
    EXPECT_EQ(p->clipSeen, TRect(0, 0, 40, 20));
}

TEST_F(PaintTest, BackgroundsAreErasedWithTheControlsColourAndMovesRepaintBothPlaces) {
    TForm* f = NewForm(200, 100);
    f->Color = clWhite;
    // No log is passed, because this test checks only pixels.
    auto* c = new TLogControl(f, f, "c", nullptr, TRect(10, 10, 50, 50));
    c->Color = clLime;
    f->Show();
    driver.ProcessMessages();
    EXPECT_EQ(PixelAt(driver, f, 20, 20), static_cast<COLORREF>(clLime));
    // Moving to Left 100 places the control at x 100..140. The old place at (20,20) must be erased
    // to the form's white, and the new place at (110,20) painted lime.
    c->Left = 100;
    driver.ProcessMessages();
    EXPECT_EQ(PixelAt(driver, f, 20, 20), static_cast<COLORREF>(clWhite));
    EXPECT_EQ(PixelAt(driver, f, 110, 20), static_cast<COLORREF>(clLime));
    // A child that takes its parent's colour follows it.
    c->ParentColor = true;
    driver.ProcessMessages();
    EXPECT_EQ(PixelAt(driver, f, 110, 20), static_cast<COLORREF>(clWhite));
}

TEST_F(PaintTest, ASwallowedInvalidateDoesNotRepaint) {
    // Overriding CMInvalidate to do nothing while quiet shows that an invalidation goes through
    // this message. When the message is swallowed, no region is marked and no paint follows.
    struct Quiet : TLogControl {
        using TLogControl::TLogControl;
        bool quiet = false;
        void CMInvalidate(TMessage& m) override {
            if (!quiet) TLogControl::CMInvalidate(m);
        }
    };
    TForm* f = NewForm(200, 100);
    Log log;
    auto* q = new Quiet(f, f, "q", &log, TRect(0, 0, 50, 50));
    f->Show();
    driver.ProcessMessages();
    log.clear();
    q->quiet = true;
    q->Invalidate();
    driver.ProcessMessages();
    EXPECT_TRUE(log.empty());
    q->quiet = false;
    // Repaint paints at once, so the log holds the paint without another ProcessMessages.
    q->Repaint();  // synchronous
    EXPECT_EQ(log, (Log{"q:paint"}));
}

}  // namespace

namespace {

TEST_F(PaintTest, ValidatingWhilePaintingStopsTheNextPaint) {
    // Each Paint invalidates the control again. With validate set, ValidateRect on the whole
    // handle (null rect) empties the region after that, so exactly one paint happens.
    struct Settling : TCustomControl {
        using TCustomControl::TCustomControl;
        int paints = 0;
        bool validate = false;
        void Paint() override {
            ++paints;
            // Work that invalidates the control while it paints, painted with it.
            Invalidate();
            if (validate) ValidateRect(GetHandle(), nullptr);
        }
    };
    TForm* f = NewForm();
    auto* s = new Settling(f);
    s->BoundsRect = TRect(0, 0, 20, 20);
    s->Parent = f;
    f->Show();
    driver.ProcessMessages();
    s->validate = true;
    s->paints = 0;
    s->Invalidate();
    driver.ProcessMessages();
    EXPECT_EQ(s->paints, 1);
    // Only the part given leaves the region.
    s->validate = false;
    s->paints = 0;
    s->Invalidate();
    // Validating the left half (0,0)-(10,20) of the 20x20 control leaves the right half invalid.
    // The window still needs painting, and a paint follows.
    const TRect half(0, 0, 10, 20);
    ValidateRect(s->GetHandle(), &half);
    EXPECT_TRUE(f->TopLevelWindow()->NeedsPaint());
    driver.ProcessMessages();
    EXPECT_GT(s->paints, 0);
}

TEST_F(PaintTest, AControlThatInvalidatesItselfWhilePaintingDoesNotHangTheLoop) {
    // Each paint invalidates the control again. The message loop must still return, and the bound
    // of 20 allows a few passes but not an endless cycle.
    struct Restless : TCustomControl {
        using TCustomControl::TCustomControl;
        int paints = 0;
        void Paint() override {
            ++paints;
            Invalidate();
        }
    };
    TForm* f = NewForm();
    auto* r = new Restless(f);
    r->BoundsRect = TRect(0, 0, 20, 20);
    r->Parent = f;
    f->Show();
    driver.ProcessMessages();
    EXPECT_GT(r->paints, 0);
    EXPECT_LT(r->paints, 20);
}

}  // namespace

namespace {

TEST_F(PaintTest, FontsFollowTheParentUntilAControlSetsItsOwn) {
    TForm* f = NewForm();
    // The panel follows the form's font and passes it on to child and watch, which both keep
    // ParentFont.
    auto* panel = new TCustomControl(f);
    panel->Parent = f;
    auto* child = new TCustomControl(f);
    child->Parent = panel;
    int changes = 0;
    struct Watch : TCustomControl {
        Watch(TComponent* o, int* n) : TCustomControl(o), n_(n) {}
        int* n_;
        void CMFontChanged(TMessage& m) override {
            ++*n_;
            TCustomControl::CMFontChanged(m);
        }
    };
    auto* watch = new Watch(f, &changes);
    watch->Parent = panel;
    f->Font->Name = u"Arial";
    f->Font->Height = -13;
    EXPECT_EQ(child->Font->Name(), u"Arial");
    EXPECT_EQ(watch->Font->Height(), -13);
    // Setting Name and then Height are two separate changes, and both reach watch through the
    // panel, so it counts at least two.
    EXPECT_GE(changes, 2);
    EXPECT_TRUE(child->ParentFont);
    // Changing any property of the child's own font clears ParentFont. Later form changes then
    // stop at the child (it keeps -13) while watch gets -20.
    child->Font->Style = TFontStyles(fsBold);  // its own font from now on
    EXPECT_FALSE(child->ParentFont);
    f->Font->Height = -20;
    EXPECT_EQ(child->Font->Height(), -13);
    EXPECT_EQ(watch->Font->Height(), -20);
    // Setting ParentFont back copies the parent's current font at once, so the child takes -20
    // without a further change.
    child->ParentFont = true;
    EXPECT_EQ(child->Font->Height(), -20);
}

}  // namespace

namespace {

// Every paint starts from a fresh device state, so the canvas's pen and brush must reach the
// device again even when the code sets them to the values they already had.
TEST_F(PaintTest, PenAndBrushReachEveryPaintEvenWhenUnchanged) {
    TForm* f = NewForm(120, 80);
    // Each Paint sets the same brush and pen colours. The second loop pass checks them after a
    // repaint in which the canvas already held those values.
    struct Swatch : TCustomControl {
        explicit Swatch(TComponent* o) : TCustomControl(o) {}
        void Paint() override {
            Canvas->Brush->Color = clRed;
            Canvas->FillRect(TRect(0, 0, 20, 20));
            Canvas->Pen->Color = clBlue;
            Canvas->MoveTo(0, 30);
            Canvas->LineTo(20, 30);
        }
    };
    auto* s = new Swatch(f);
    s->BoundsRect = TRect(10, 10, 60, 60);
    s->Parent = f;
    f->Show();
    driver.ProcessMessages();
    for (int paint = 0; paint < 2; ++paint) {
        // ColorToRGB turns the colour constants into the RGB value the snapshot holds.
        EXPECT_EQ(PixelAt(driver, s, 5, 5), ColorToRGB(clRed)) << paint;
        EXPECT_EQ(PixelAt(driver, s, 5, 30), ColorToRGB(clBlue)) << paint;
        s->Invalidate();
        driver.ProcessMessages();
    }
}

} // namespace
