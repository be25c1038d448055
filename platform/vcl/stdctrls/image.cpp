/*
 * TPicture holds an optional bitmap, created on first use by Bitmap(), and reports every change
 * through OnChange. TImage hooks that event in its constructor so that each change resizes the
 * control (when AutoSize is on) and repaints it. Paint takes a destination rectangle from
 * DestRect, then draws the bitmap directly when the sizes match, or samples nearest pixels
 * otherwise.
 */
#include "platform/vcl/stdctrls/image.h"

#include <algorithm>

#include "platform/vcl/stdctrls/std_draw.h"

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

TBitmap* TPicture::Bitmap() {
    if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
    return bitmap_.get();
}

void TPicture::Assign(const TPersistent* Source) {
    if (auto* p = dynamic_cast<const TPicture*>(Source)) {
        // A source picture without a bitmap empties this one.
        if (p->bitmap_) Bitmap()->Assign(p->bitmap_.get());
        else bitmap_.reset();
    } else if (auto* b = dynamic_cast<const TBitmap*>(Source)) {
        Bitmap()->Assign(b);
    } else if (!Source) {
        bitmap_.reset();
    } else {
        TPersistent::Assign(Source);
    }
    Changed();
}

void TPicture::LoadFromFile(const UnicodeString& FileName) {
    auto b = std::make_unique<TBitmap>();
    b->LoadFromFile(FileName);
    // The old bitmap is replaced only after the load call returns.
    bitmap_ = std::move(b);
    Changed();
}

void TPicture::Clear() {
    bitmap_.reset();
    Changed();
}

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), Picture(new TPicture), picture_(Picture) {
    SetBounds(GetLeft(), GetTop(), 105, 105);
    Picture->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() { Destroying(); }

void TImage::PictureChanged() {
    if (GetAutoSize() && !Picture->Empty()) SetBounds(GetLeft(), GetTop(), Picture->Width(), Picture->Height());
    Invalidate();
}

bool TImage::CanAutoSize(int& NewWidth, int& NewHeight) {
    if (Picture->Empty()) return false;
    NewWidth = Picture->Width();
    NewHeight = Picture->Height();
    return true;
}

TRect TImage::DestRect() const {
    int w = picture_->Width(), h = picture_->Height();
    int cw = GetClientWidth(), ch = GetClientHeight();
    // Proportional scaling fits the whole picture: a 200x100 picture in a 100x100 client gives s =
    // min(0.5, 1.0) = 0.5, so it is drawn at 100x50.
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        if (proportional_ && w > 0 && h > 0) {
            double s = std::min(static_cast<double>(cw) / w, static_cast<double>(ch) / h);
            w = static_cast<int>(w * s);
            h = static_cast<int>(h * s);
        } else {
            w = cw;
            h = ch;
        }
    }
    // Centering can give negative offsets when an unscaled picture is larger than the client.
    int x = center_ ? (cw - w) / 2 : 0, y = center_ ? (ch - h) / 2 : 0;
    return TRect(x, y, x + w, y + h);
}

void TImage::Paint() {
    if (picture_->Empty()) return;
    TBitmap* b = picture_->Bitmap();
    TRect d = DestRect();
    if (d.Width() == b->GetWidth() && d.Height() == b->GetHeight()) {
        // With no transparent colour set, the bottom-left pixel serves as the key.
        if (transparent_) Canvas->DrawTransparent(d.Left, d.Top, b, b->EffectiveTransparentColor() == clNone ? b->GetPixel(0, b->GetHeight() - 1) : b->EffectiveTransparentColor());
        else Canvas->Draw(d.Left, d.Top, b);
        return;
    }
    // Stretched: nearest pixel (pictures on forms are small).
    for (int y = d.Top; y < d.Bottom; ++y)
        for (int x = d.Left; x < d.Right; ++x) {
            // Example: with a destination 210 wide and a bitmap 105 wide, x offset 209 maps to
            // 209*105/210 = 104, the last source column.
            int sx = (x - d.Left) * b->GetWidth() / std::max(1, d.Width());
            int sy = (y - d.Top) * b->GetHeight() / std::max(1, d.Height());
            Canvas->SetPixel(x, y, b->GetPixel(sx, sy));
        }
}
