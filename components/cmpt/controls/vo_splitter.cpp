/*
 * Splitter that paints its own grip. The setters pass through set_field, which ignores an equal
 * value and otherwise calls update. update rebuilds the 4 by 4 stripes tile when stripes are
 * chosen, then repaints. Loaded and a colour change also call update, so the tile matches the
 * final properties and colour.
 */
#include "components/cmpt/controls/vo_splitter.h"

#include "components/cmpt/controls/cmpt_lines.h"
#include "platform/graphics/bitmap.h"

VO_splitter::VO_splitter(TComponent* AOwner) : TSplitter(AOwner), pattern_(std::make_unique<TBitmap>()) {}

VO_splitter::~VO_splitter() = default;

template <class T>
void VO_splitter::set_field(T& field, T value) {
    if (field == value) return;
    field = value;
    update();
}

void VO_splitter::setColorBorderLo(TColor value) { set_field(colorBorderLo_, value); }
void VO_splitter::setColorBorderHi(TColor value) { set_field(colorBorderHi_, value); }
void VO_splitter::setBevelType(TBevelType value) { set_field(bevelType_, value); }
void VO_splitter::setDotCount(int value) { set_field(dotCount_, value); }

void VO_splitter::update() {
    // The other grip types leave the tile as it was; choosing stripes later rebuilds it through
    // setBevelType.
    if (bevelType_ == bvtStripes) createStripesPattern();
    Invalidate();
}

void VO_splitter::Loaded() {
    TSplitter::Loaded();
    update();
}

void VO_splitter::CMColorChanged(TMessage& Message) {
    TSplitter::CMColorChanged(Message);
    update();
}

void VO_splitter::Paint() {
    if (Beveled) {
        switch (bevelType_) {
        case bvtLowered:
        case bvtRaised: drawBeveled(); break;
        case bvtStripes: drawStripes(); break;
        case bvtDots: drawDots(); break;
        }
    }
    if (OnPaint) OnPaint(this);
}

void VO_splitter::drawFrameRect(const TRect& r, TColor color) {
    // FrameRect draws with the brush, so the brush is saved and restored around it.
    const TBrushData saved = Canvas->Brush->Data();
    Canvas->Brush->Color = ColorToRGB(color);
    Canvas->FrameRect(r);
    Canvas->Brush->SetData(saved);
}

// A tile of the background with a shadow diagonal and a highlight beside it: repeated, the tiles
// make diagonal stripes.
void VO_splitter::createStripesPattern() {
    pattern_->SetSize(4, 4);
    TCanvas* c = pattern_->Canvas;
    c->Brush->Color = ColorToRGB(GetColor());
    c->FillRect(TRect(0, 0, 4, 4));
    c->Pen->Color = ColorToRGB(colorBorderLo_);
    // LineTo leaves out its end point. The shadow covers (0,0) to (3,3); the highlight covers
    // (1,0), (2,1), (3,2) and the wrapped-round (0,3).
    c->MoveTo(0, 0);
    c->LineTo(4, 4);
    c->Pen->Color = ColorToRGB(colorBorderHi_);
    c->MoveTo(1, 0);
    c->LineTo(4, 3);
    c->MoveTo(0, 3);
    c->LineTo(1, 4);
}

void VO_splitter::drawStripes() {
    Canvas->Brush->Bitmap = pattern_.get();
    Canvas->FillRect(ClientRect());
    // The tile is detached so that later fills on this canvas are plain.
    Canvas->Brush->Bitmap = nullptr;
}

// The frame runs past the control's ends along its length, so only the two long edges show: one
// pixel line of each colour on either side.
void VO_splitter::drawBeveled() {
    TRect r = ClientRect();
    fillSolidRectOnCanvas(Canvas, &r, GetColor());
    const bool lowered = bevelType_ == bvtLowered;
    const TColor first = lowered ? colorBorderHi_ : colorBorderLo_;
    const TColor second = lowered ? colorBorderLo_ : colorBorderHi_;
    // Example: a vertical splitter 5 wide gets r from 1 to 4 across, running 2 pixels past each
    // end.
    if (Vertical())
        r = TRect(r.Left + 1, r.Top - 2, r.Right - 1, r.Bottom + 2);
    else
        r = TRect(r.Left - 2, r.Top + 1, r.Right + 2, r.Bottom - 1);
    TRect a = r;
    a.Offset(1, 1);
    // The second frame, shifted the other way, is drawn last and wins where the two overlap.
    drawFrameRect(a, first);
    TRect b = r;
    b.Offset(-1, -1);
    drawFrameRect(b, second);
}

void VO_splitter::drawDots() {
    const TRect client = ClientRect();
    fillSolidRectOnCanvas(Canvas, &client, GetColor());
    // Dots are 2 by 2 and placed every 4 pixels, starting 2 * dotCount_ before the middle: a
    // height of 100 with 5 dots puts them at y 39, 43, 47, 51 and 55.
    int x = (GetWidth() - 2) / 2, y = (GetHeight() - 2) / 2;
    const bool vertical = Vertical();
    if (vertical)
        y -= 2 * dotCount_;
    else
        x -= 2 * dotCount_;
    for (int i = 0; i < dotCount_; ++i) {
        const TRect dot(x, y, x + 2, y + 2);
        fillSolidRectOnCanvas(Canvas, &dot, colorBorderLo_);
        (vertical ? y : x) += 4;
    }
}
