/*
 * Keeps the one shared Static set in a function-local unique_ptr with a reference count beside it,
 * both reached through functions, so they exist whenever Unit_lifetime's constructor first calls
 * Initialize. Initialize and get() create the set; Finalize frees it when the count drops back to
 * 0. The destructor deletes only the four pens the constructor created, not the two stock objects.
 */
#include "components/cmpt/controls/cmpt_static.h"

#include "components/cmpt/controls/cmpt_color_math.h"

namespace {

std::unique_ptr<Static>& instance() {
    static std::unique_ptr<Static> set;
    return set;
}

int& init_count() {
    static int count = 0;
    return count;
}

HPEN dotted_pen(COLORREF color) {
    const LOGBRUSH brush{BS_SOLID, color, 0};
    return ExtCreatePen(PS_GEOMETRIC | PS_DOT, 1, &brush, 0, nullptr);
}

// Two 9 x 9 squares in a silver frame, '+' in the left one, '-' in the right one, both in gray.
std::unique_ptr<TBitmap> make_tree_button() {
    const int n = Static::tree_button_size;
    auto bitmap = std::make_unique<TBitmap>(2 * n, n);
    TCanvas* c = bitmap->Canvas;
    c->Pen->Color = clSilver;
    c->Brush->Color = clWhite;
    c->Rectangle(0, 0, n, n);
    c->Rectangle(n, 0, 2 * n, n);
    c->Pen->Color = clGray;
    c->MoveTo(2, 4);
    // LineTo leaves out its end point, so the bar covers x 2 to 6 and is centred on pixel 4 of the
    // 9-pixel square.
    c->LineTo(7, 4);
    c->MoveTo(4, 2);
    c->LineTo(4, 7);
    c->MoveTo(n + 2, 4);
    c->LineTo(n + 7, 4);
    return bitmap;
}

// The library's load and unload.
struct Unit_lifetime {
    Unit_lifetime() { Static::Initialize(); }
    ~Unit_lifetime() { Static::Finalize(); }
} unit_lifetime;

} // namespace

Static::Static()
    : dotted_silver_pen(dotted_pen(RGB(0xC0, 0xC0, 0xC0))),
      dotted_gray_pen(dotted_pen(RGB(0x80, 0x80, 0x80))),
      dotted_orange_pen(dotted_pen(static_cast<COLORREF>(shadeColor(0x42AEFE, -10)))),
      solid_gray_pen(CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80))),
      black_pen(GetStockObject(BLACK_PEN)),
      white_brush(GetStockObject(WHITE_BRUSH)),
      tree_button(make_tree_button()) {}

Static::~Static() {
    for (HPEN pen : {dotted_silver_pen, dotted_gray_pen, dotted_orange_pen, solid_gray_pen}) DeleteObject(pen);
}

void Static::Initialize() {
    if (init_count()++ == 0) instance().reset(new Static());
}

void Static::Finalize() {
    // Surplus calls are ignored, so the count never goes below 0.
    if (init_count() == 0) return;
    if (--init_count() == 0) instance().reset();
}

Static& Static::get() {
    if (!instance()) Initialize();
    return *instance();
}

bool Static::exists() { return instance() != nullptr; }
