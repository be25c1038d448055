#pragma once
// TPen: the line style of a canvas. psDot draws single pixels alternating with single gaps (the
// look of the one-pixel geometric dotted pen the controls use for tree lines and separators).
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_object.h"
#include "platform/rtl/property.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// Raster operations of a pen: pmCopy draws the pen colour, pmXor xors the destination with it,
// pmNot inverts the destination, pmNotXor xors with the inverted colour, pmBlack/pmWhite draw
// that colour and pmNop leaves the destination alone.
enum TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmXor, pmNotXor };

struct TPenData {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    friend bool operator==(const TPenData&, const TPenData&) = default;
};

class TPen : public TGraphicsObject {
public:
    TPen() = default;
    void Assign(const TPersistent* Source) override;

    TColor GetColor() const { return data_.Color; }
    void SetColor(TColor v);
    int GetWidth() const { return data_.Width; }
    void SetWidth(int v);
    TPenStyle GetStyle() const { return data_.Style; }
    void SetStyle(TPenStyle v);
    TPenMode GetMode() const { return data_.Mode; }
    void SetMode(TPenMode v);

    const TPenData& Data() const { return data_; }
    void SetData(const TPenData& d);

    TProperty<TPen, TColor, &TPen::GetColor, &TPen::SetColor> Color{this};
    TProperty<TPen, int, &TPen::GetWidth, &TPen::SetWidth> Width{this};
    TProperty<TPen, TPenStyle, &TPen::GetStyle, &TPen::SetStyle> Style{this};
    TProperty<TPen, TPenMode, &TPen::GetMode, &TPen::SetMode> Mode{this};

private:
    TPenData data_;
};
