#pragma once
// TBrush: the fill of a canvas. Hatch brushes draw their lines in Color on an 8 x 8 grid aligned to
// the device origin; the gaps are filled with the canvas's background colour when the background
// mode is opaque. A pattern brush (Bitmap set) tiles the bitmap from the device origin.
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_object.h"
#include "platform/rtl/property.h"

class TBitmap;

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

struct TBrushData {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    TBitmap* Bitmap = nullptr;  // not owned; when set the brush tiles it
    friend bool operator==(const TBrushData&, const TBrushData&) = default;
};

class TBrush : public TGraphicsObject {
public:
    TBrush() = default;
    void Assign(const TPersistent* Source) override;

    TColor GetColor() const { return data_.Color; }
    void SetColor(TColor v);  // a solid colour: the style becomes bsSolid when it was bsClear
    TBrushStyle GetStyle() const { return data_.Style; }
    void SetStyle(TBrushStyle v);
    TBitmap* GetBitmap() const { return data_.Bitmap; }
    void SetBitmap(TBitmap* v);

    const TBrushData& Data() const { return data_; }
    void SetData(const TBrushData& d);

    TProperty<TBrush, TColor, &TBrush::GetColor, &TBrush::SetColor> Color{this};
    TProperty<TBrush, TBrushStyle, &TBrush::GetStyle, &TBrush::SetStyle> Style{this};
    TProperty<TBrush, TBitmap*, &TBrush::GetBitmap, &TBrush::SetBitmap> Bitmap{this};

private:
    TBrushData data_;
};
