// TGraphicsObject, TPen, TBrush and TFont: stored values with change notification.
#include <cmath>

#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/graphics/graphics_object.h"
#include "platform/graphics/pen.h"

// Runs only after a value was actually stored. Setters that get their current value return first,
// so assigning an equal value fires nothing.
void TGraphicsObject::Changed() {
    if (OnChange) OnChange(this);
}


// ---- TPen ---------------------------------------------------------------------------------

void TPen::Assign(const TPersistent* Source) {
    // Copies through SetData: the whole record is compared once, so OnChange fires at most once
    // however many fields differ.
    const auto* other = dynamic_cast<const TPen*>(Source);
    if (!other) AssignError(Source);
    SetData(other->data_);
}

void TPen::SetData(const TPenData& d) {
    if (d == data_) return;
    data_ = d;
    Changed();
}

void TPen::SetColor(TColor v) {
    if (v == data_.Color) return;
    data_.Color = v;
    Changed();
}

void TPen::SetWidth(int v) {
    // A negative width is ignored and the old width stays; 0 is stored.
    if (v < 0 || v == data_.Width) return;
    data_.Width = v;
    Changed();
}

void TPen::SetStyle(TPenStyle v) {
    if (v == data_.Style) return;
    data_.Style = v;
    Changed();
}

void TPen::SetMode(TPenMode v) {
    if (v == data_.Mode) return;
    data_.Mode = v;
    Changed();
}

// ---- TBrush -------------------------------------------------------------------------------

void TBrush::Assign(const TPersistent* Source) {
    const auto* other = dynamic_cast<const TBrush*>(Source);
    if (!other) AssignError(Source);
    SetData(other->data_);
}

void TBrush::SetData(const TBrushData& d) {
    if (d == data_) return;
    data_ = d;
    Changed();
}

void TBrush::SetColor(TColor v) {
    // On a clear brush any colour counts as a change, even the current one. The brush then becomes
    // solid so the colour shows.
    if (v == data_.Color && data_.Style != bsClear) return;
    data_.Color = v;
    if (data_.Style == bsClear) data_.Style = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle v) {
    if (v == data_.Style) return;
    data_.Style = v;
    Changed();
}

void TBrush::SetBitmap(TBitmap* v) {
    if (v == data_.Bitmap) return;
    data_.Bitmap = v;
    Changed();
}

// ---- TFont --------------------------------------------------------------------------------

void TFont::Assign(const TPersistent* Source) {
    const auto* other = dynamic_cast<const TFont*>(Source);
    if (!other) AssignError(Source);
    SetData(other->data_);
}

void TFont::SetData(const TFontData& d) {
    if (d == data_) return;
    data_ = d;
    Changed();
}

void TFont::SetName(UnicodeString v) {
    // An empty name is ignored and the current name stays.
    if (v.empty() || v == data_.Name) return;
    data_.Name = std::move(v);
    Changed();
}

void TFont::SetHeight(int v) {
    if (v == data_.Height) return;
    data_.Height = v;
    Changed();
}

int TFont::GetSize() const {
    const int h = data_.Height < 0 ? -data_.Height : data_.Height;
    // A negative height gives a positive size and a positive height a negative one. For example
    // Height -16 at 96 pixels per inch gives lround(16 * 72 / 96) = 12.
    return static_cast<int>(std::lround(h * 72.0 / PixelsPerInch)) * (data_.Height < 0 ? 1 : -1);
}

// At 96 pixels per inch SetSize(12) stores Height -16, a negative height, which GetSize turns back
// into a positive size.
void TFont::SetSize(int v) {
    // Height = -MulDiv(Size, 96, 72): rounded to the nearest pixel.
    SetHeight(-static_cast<int>(std::lround(v * static_cast<double>(PixelsPerInch) / 72.0)));
}

void TFont::SetStyle(TFontStyles v) {
    if (v == data_.Style) return;
    data_.Style = v;
    Changed();
}

void TFont::SetColor(TColor v) {
    if (v == data_.Color) return;
    data_.Color = v;
    Changed();
}

void TFont::SetCharset(TFontCharset v) {
    if (v == data_.Charset) return;
    data_.Charset = v;
    Changed();
}

void TFont::SetPitch(TFontPitch v) {
    if (v == data_.Pitch) return;
    data_.Pitch = v;
    Changed();
}

void TFont::SetOrientation(int v) {
    if (v == data_.Orientation) return;
    data_.Orientation = v;
    Changed();
}
