/*
 * Backs each TBitmap with a TImageCanvas that canvas_ owns and the public Canvas pointer also
 * names. Size, pixel and PNG operations all go through that canvas. Size changes, Assign and PNG
 * loads fire OnChange; SetPixel and writes through ScanLine do not.
 */
#include "platform/graphics/bitmap.h"

#include <cctype>

#include "platform/rtl/module_path.h"

TBitmap::TBitmap() : TBitmap(0, 0) {}

TBitmap::TBitmap(int width, int height)
    : Canvas(new TImageCanvas(width, height)), canvas_(Canvas) {}

TBitmap::~TBitmap() = default;

void TBitmap::Assign(const TPersistent* Source) {
    const auto* other = dynamic_cast<const TBitmap*>(Source);
    if (!other) {
        if (!Source) {  // assigning nothing empties the bitmap
            SetSize(0, 0);
            return;
        }
        AssignError(Source);
    }
    if (other == this) return;
    canvas_->Resize(other->GetWidth(), other->GetHeight());
    // Resizing first leaves the destination exactly width x height pixels, so the rows can be
    // copied as one run.
    std::copy_n(other->Canvas->Pixels(), static_cast<size_t>(GetWidth()) * GetHeight(), canvas_->Pixels());
    Transparent = other->Transparent;
    TransparentColor = other->TransparentColor;
    if (OnChange) OnChange(this);
}

int TBitmap::GetWidth() const { return canvas_->Width(); }
int TBitmap::GetHeight() const { return canvas_->Height(); }
void TBitmap::SetWidth(int v) { SetSize(v, GetHeight()); }
void TBitmap::SetHeight(int v) { SetSize(GetWidth(), v); }

void TBitmap::SetSize(int width, int height) {
    if (width == GetWidth() && height == GetHeight()) return;
    canvas_->Resize(width, height);
    if (OnChange) OnChange(this);
}

TColor TBitmap::EffectiveTransparentColor() const {
    if (!Transparent) return clNone;
    if (TransparentColor != clDefault) return TransparentColor;
    if (Empty()) return clNone;
    // With clDefault the bottom-left pixel is the key: for a 16 x 16 bitmap, the pixel at (0, 15).
    return GetPixel(0, GetHeight() - 1);
}

TColor TBitmap::GetPixel(int x, int y) const {
    COLORREF c = 0;
    if (!canvas_->ReadPixel(x, y, c)) return clNone;
    return static_cast<TColor>(c);
}

void TBitmap::SetPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return;
    const COLORREF v = ColorToColorRef(c);
    // Stored fully opaque as 0xAARRGGBB by reordering the COLORREF channels; points outside are
    // ignored.
    canvas_->Pixels()[static_cast<size_t>(y) * GetWidth() + x] =
        0xFF000000u | (GetRValue(v) << 16) | (GetGValue(v) << 8) | GetBValue(v);
}

std::uint32_t* TBitmap::ScanLine(int y) {
    if (y < 0 || y >= GetHeight()) return nullptr;
    // Rows are contiguous, with a stride equal to the width; widening y before the multiply keeps
    // the offset from overflowing int on large images.
    return canvas_->Pixels() + static_cast<ptrdiff_t>(y) * GetWidth();
}

void TBitmap::LoadFromPngFile(const std::string& path) {
    canvas_->LoadPng(path);
    if (OnChange) OnChange(this);
}

void TBitmap::SavePngFile(const std::string& path) const { canvas_->SavePng(path); }

void TBitmap::LoadFromFile(const UnicodeString& fileName) { LoadFromPngFile(Utf16ToUtf8(fileName)); }

void TBitmap::SaveToFile(const UnicodeString& fileName) const { SavePngFile(Utf16ToUtf8(fileName)); }

void TBitmap::LoadFromResourceName(const UnicodeString& name) {
    std::string file = Utf16ToUtf8(name);
    // Names are lower-cased byte by byte, so "UP" loads up.png.
    for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    LoadFromPngFile(PlatformResourcePath(file + ".png"));
}
