#include "components/cmpt/grids/dlg_cols_images.h"

#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_list.h"

namespace {
constexpr TColor transparent = 0xFF00FF;

// A bitmap of size x size filled with the transparent colour.
std::unique_ptr<TBitmap> blank(int size) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(size, size);
    b->Canvas->Brush->Color = transparent;
    b->Canvas->FillRect(TRect(0, 0, size, size));
    return b;
}

// A check box: a white box with a frame, ticked when shown; grey for a column that cannot change.
void add_state(TImageList& list, bool shown, bool fixed) {
    auto b = blank(13);
    TCanvas* c = b->Canvas;
    const TColor ink = fixed ? 0x808080 : 0x000000;
    c->Brush->Color = fixed ? 0xE8E8E8 : 0xFFFFFF;
    c->Pen->Color = fixed ? 0xA0A0A0 : 0x707070;
    c->Rectangle(0, 0, 13, 13);
    if (shown) {
        c->Pen->Color = ink;
        for (int dy = 0; dy < 2; ++dy) {
            c->MoveTo(3, 5 + dy);
            c->LineTo(5, 7 + dy);
            c->LineTo(10, 2 + dy);
        }
    }
    list.AddMasked(b.get(), transparent);
}

// A filled triangle pointing up or down, centred in 16 x 16.
void add_arrow(TImageList& list, bool up) {
    auto b = blank(16);
    TCanvas* c = b->Canvas;
    c->Pen->Color = 0x404040;
    c->Brush->Color = 0x404040;
    const std::vector<TPoint> pts = up ? std::vector<TPoint>{{3, 10}, {12, 10}, {8, 5}, {7, 5}}
                                       : std::vector<TPoint>{{3, 5}, {12, 5}, {8, 10}, {7, 10}};
    c->Polygon(pts);
    list.AddMasked(b.get(), transparent);
}

// The defaults: a small table of three rows.
void add_defaults(TImageList& list) {
    auto b = blank(16);
    TCanvas* c = b->Canvas;
    c->Pen->Color = 0x404040;
    c->Brush->Color = 0xFFFFFF;
    c->Rectangle(2, 3, 14, 13);
    c->Brush->Color = 0xC0C0C0;
    c->FillRect(TRect(3, 4, 13, 6));
    for (int y : {8, 10}) {
        c->MoveTo(3, y);
        c->LineTo(13, y);
    }
    c->MoveTo(6, 6);
    c->LineTo(6, 12);
    list.AddMasked(b.get(), transparent);
}
}  // namespace

std::unique_ptr<TImageList> make_column_state_images() {
    auto list = std::make_unique<TImageList>(13, 13);
    for (bool fixed : {false, true})
        for (bool shown : {false, true}) add_state(*list, shown, fixed);
    return list;
}

std::unique_ptr<TImageList> make_column_button_images() {
    auto list = std::make_unique<TImageList>(16, 16);
    add_defaults(*list);
    add_arrow(*list, true);
    add_arrow(*list, false);
    return list;
}
