/*
 * Builds the search window's sixteen-pixel button images from the platform's image files, together
 * with grey copies for the disabled looks. image_file loads one picture. greyed copies it pixel by
 * pixel. make_find_images adds them to one list in the order that FindImage's indices name.
 */
#include "plugin/gui/find_images.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/rtl/module_path.h"

namespace {

// The platform's image of that name; an empty one when it cannot be read.
std::unique_ptr<TBitmap> image_file(const char* name) {
    // The bitmap is made at 16 x 16 before loading, so a file that fails to load still leaves an
    // image of the list's size.
    auto image = std::make_unique<TBitmap>(16, 16);
    try {
        image->LoadFromPngFile(PlatformResourcePath(std::string(name) + ".png"));
    } catch (...) {
        image->SetSize(16, 16);
    }
    return image;
}

// The disabled look: grey, lighter, the same shape.
std::unique_ptr<TBitmap> greyed(const TBitmap& source) {
    auto image = std::make_unique<TBitmap>();
    image->Assign(&source);
    for (int y = 0; y < image->GetHeight(); ++y) {
        std::uint32_t* row = image->ScanLine(y);
        for (int x = 0; x < image->GetWidth(); ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Weighted grey, lifted by 96. For pixel 0xFF804020: r=128, g=64, b=32 gives
            // (3840+3776+352)/200 = 39, and 96+39 = 135. White gives 96+127 = 223.
            const std::uint32_t grey = std::min<std::uint32_t>(255, 96 + (r * 30 + g * 59 + b * 11) / 200);
            // The alpha byte of the source pixel is kept, so the outline stays the same.
            row[x] = (p & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
        }
    }
    return image;
}

}  // namespace

std::unique_ptr<TImageList> make_find_images() {
    const auto left = image_file("left"), find = image_file("find"), right = image_file("right"),
               select_all = image_file("select_all"), open = image_file("options_open"),
               closed = image_file("options_closed");
    const auto find_off = greyed(*find), left_off = greyed(*left), right_off = greyed(*right),
               select_all_off = greyed(*select_all);
    auto list = std::make_unique<TImageList>(16, 16);
    // The order of this list is the index order in FindImage. Moving an entry changes which
    // picture every button shows. find is added twice, at 1 and 10.
    for (TBitmap* image : {left.get(), find.get(), find_off.get(), left_off.get(), right_off.get(), select_all.get(),
                           select_all_off.get(), right.get(), open.get(), closed.get(), find.get()})
        list->Add(image, nullptr);
    return list;
}
