/*
 * Keeps an image list as a vector of owned bitmaps, each exactly Width x Height, cut out of the
 * bitmaps handed in. Add, AddMasked and AddFromPngFile all go through Cut, which copies the pixels
 * and clears the alpha byte of those that should be transparent; Draw and GetBitmap read images
 * back by index. Each call that changes the list fires OnChange once, after the change; a null
 * image, an out-of-range Delete or Clear on an empty list fire nothing. Assign copies every
 * bitmap, so two lists never share images.
 */
#include "platform/graphics/image_list.h"

#include <algorithm>

TImageList::TImageList() = default;

TImageList::TImageList(int width, int height) : Width(width), Height(height) {}

TImageList::~TImageList() = default;

void TImageList::Assign(const TPersistent* Source) {
    const auto* other = dynamic_cast<const TImageList*>(Source);
    if (!other) AssignError(Source);
    // Returning here matters: clearing images_ first would empty the very list being copied.
    if (other == this) return;
    Width = other->Width;
    Height = other->Height;
    images_.clear();
    for (const auto& img : other->images_) {
        auto copy = std::make_unique<TBitmap>();
        copy->Assign(img.get());
        images_.push_back(std::move(copy));
    }
    if (OnChange) OnChange(this);
}

namespace {

// Cuts a Width x Height image out of source at (sx, 0); pixels outside the source stay transparent.
std::unique_ptr<TBitmap> Cut(TBitmap* source, int sx, int width, int height, TBitmap* mask, TColor maskColor) {
    auto img = std::make_unique<TBitmap>(width, height);
    std::uint32_t* dst = img->Canvas->Pixels();
    // With clNone no colour is keyed; the key value is then never compared.
    const COLORREF key = maskColor == clNone ? 0 : ColorToColorRef(maskColor);
    // The COLORREF channels are rearranged into the 0xRRGGBB order of canvas pixels so they can be
    // compared with a pixel's low 24 bits.
    const std::uint32_t keyPx = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Cells beyond the source start as white with zero alpha, so a source smaller than the
            // cell is padded with transparency.
            std::uint32_t p = 0x00FFFFFFu;
            if (sx + x < source->GetWidth() && y < source->GetHeight()) {
                p = source->Canvas->RawPixel(sx + x, y);
                // Clearing the alpha byte keeps the colour but marks the pixel transparent; only
                // colour is compared, so pixels of any alpha match the key.
                if (maskColor != clNone && (p & 0xFFFFFFu) == keyPx) p &= 0x00FFFFFFu;
                // A mask bitmap: white (non-black) mask pixels are transparent.
                if (mask && sx + x < mask->GetWidth() && y < mask->GetHeight() &&
                    (mask->Canvas->RawPixel(sx + x, y) & 0xFFFFFFu) != 0)
                    p &= 0x00FFFFFFu;
            }
            dst[static_cast<size_t>(y) * width + x] = p;
        }
    }
    return img;
}

} // namespace

int TImageList::Add(TBitmap* image, TBitmap* mask) {
    if (!image) return -1;
    images_.push_back(Cut(image, 0, Width, Height, mask, clNone));
    if (OnChange) OnChange(this);
    return Count() - 1;
}

int TImageList::AddMasked(TBitmap* image, TColor maskColor) {
    if (!image) return -1;
    const int first = Count();
    // One image per full Width columns: a 48-pixel strip with Width 16 gives 3 images, a 40-pixel
    // one gives 2 and drops its last 8 columns, and a strip narrower than Width still gives 1,
    // padded.
    const int n = std::max(1, image->GetWidth() / std::max(1, Width));
    for (int i = 0; i < n; ++i) images_.push_back(Cut(image, i * Width, Width, Height, nullptr, maskColor));
    if (OnChange) OnChange(this);
    return first;
}

int TImageList::AddFromPngFile(const std::string& path) {
    TBitmap strip;
    strip.LoadFromPngFile(path);
    // clNone keys no colour, so only the alpha loaded from the PNG marks transparency.
    return AddMasked(&strip, clNone);
}

void TImageList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    images_.erase(images_.begin() + index);
    if (OnChange) OnChange(this);
}

void TImageList::Clear() {
    if (images_.empty()) return;
    images_.clear();
    if (OnChange) OnChange(this);
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool Enabled) const {
    if (!canvas || index < 0 || index >= Count()) return;
    TBitmap* img = images_[static_cast<size_t>(index)].get();
    // No key colour is passed; transparency rests on the alpha byte Cut left in each pixel.
    if (Enabled) canvas->DrawTransparent(x, y, img, clNone);
    else canvas->DrawGrayed(x, y, img, clNone);
}

bool TImageList::GetBitmap(int index, TBitmap* bitmap) const {
    if (!bitmap || index < 0 || index >= Count()) return false;
    // Assign copies the stored image, so later drawing on bitmap does not reach the list.
    bitmap->Assign(images_[static_cast<size_t>(index)].get());
    return true;
}
