#pragma once
// TPicture (the picture a TImage shows: a bitmap, loaded from a PNG or BMP file or assigned) and
// TImage (shows it at the top-left, centred or stretched; AutoSize takes the picture's size;
// Transparent leaves the picture's transparent colour to the parent).
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/vcl/custom_control.h"

class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    void Assign(const TPersistent* Source) override;
    // The bitmap (made empty on first use).
    TBitmap* Bitmap();
    bool Empty() const { return !bitmap_ || bitmap_->Empty(); }
    int Width() const { return bitmap_ ? bitmap_->GetWidth() : 0; }
    int Height() const { return bitmap_ ? bitmap_->GetHeight() : 0; }
    void LoadFromFile(const UnicodeString& FileName);
    void Clear();
    // Tell the picture its bitmap was changed in place.
    void Changed();
    TNotifyEvent OnChange;

private:
    std::unique_ptr<TBitmap> bitmap_;
};

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* const Picture;
    bool GetCenter() const { return center_; }
    void SetCenter(bool v) { center_ = v; Invalidate(); }
    bool GetStretch() const { return stretch_; }
    void SetStretch(bool v) { stretch_ = v; Invalidate(); }
    bool GetTransparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v; Invalidate(); }
    bool GetProportional() const { return proportional_; }
    void SetProportional(bool v) { proportional_ = v; Invalidate(); }
    TProperty<TImage, bool, &TImage::GetCenter, &TImage::SetCenter> Center{this};
    TProperty<TImage, bool, &TImage::GetStretch, &TImage::SetStretch> Stretch{this};
    TProperty<TImage, bool, &TImage::GetTransparent, &TImage::SetTransparent> Transparent{this};
    TProperty<TImage, bool, &TImage::GetProportional, &TImage::SetProportional> Proportional{this};
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    // Where the picture is drawn inside the client area.
    TRect DestRect() const;

protected:
    void Paint() override;

private:
    void PictureChanged();
    std::unique_ptr<TPicture> picture_;
    bool center_ = false;
    bool stretch_ = false;
    bool transparent_ = false;
    bool proportional_ = false;
};
