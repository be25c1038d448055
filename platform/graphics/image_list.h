#pragma once
// TImageList: equally sized images (Width x Height, 16 x 16 by default) drawn by index, with the
// disabled look for Draw(..., Enabled = false). Images keep a transparency mask: PNG alpha, or a
// mask colour given to AddMasked.
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/classes.h"

class TImageList : public TPersistent {
public:
    TImageList();
    TImageList(int width, int height);
    ~TImageList() override;
    void Assign(const TPersistent* Source) override;

    int Width = 16;   // change only while the list is empty (as the framework requires)
    int Height = 16;
    int Count() const { return static_cast<int>(images_.size()); }

    // Adds one image (the part that fits Width x Height, from the top-left); mask may be null
    // (then the image's own alpha is the mask). Returns the index, -1 for a null image.
    int Add(TBitmap* image, TBitmap* mask);
    // Adds the image with every pixel of maskColor transparent. A bitmap wider than Width is cut
    // into several images, left to right. Returns the index of the first image added.
    int AddMasked(TBitmap* image, TColor maskColor);
    // Loads a PNG file (a strip of images Width wide); returns the index of the first image.
    // Throws Exception when the file cannot be read.
    int AddFromPngFile(const std::string& path);
    void Delete(int index);
    void Clear();

    // Draws image index at (x, y); Enabled false draws the disabled (grayed) look. Out of range: nothing.
    void Draw(TCanvas* canvas, int x, int y, int index, bool Enabled = true) const;
    // Copies image index into bitmap (resized to Width x Height); false when out of range.
    bool GetBitmap(int index, TBitmap* bitmap) const;

    TNotifyEvent OnChange;

private:
    std::vector<std::unique_ptr<TBitmap>> images_;
};

// The framework's base class name for image lists, as controls declare their image-list fields.
using TCustomImageList = TImageList;
