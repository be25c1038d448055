#pragma once
// VO_splitter: the framework's splitter drawing its own grip in two colours: a lowered or raised
// double line along its length, diagonal stripes, or a row of dots across its middle. Without
// Beveled it draws nothing of its own (OnPaint still fires). Dragging resizes the neighbour as the
// framework's splitter does.
#include <memory>

#include "platform/vcl/stdctrls/splitter.h"

class TBitmap;

enum TBevelType { bvtLowered, bvtRaised, bvtStripes, bvtDots };

class VO_splitter : public TSplitter {
public:
    explicit VO_splitter(TComponent* AOwner);
    ~VO_splitter() override;

    // Each setter stores only a new value, then updates the look.
    TColor getColorBorderLo() const { return colorBorderLo_; }
    void setColorBorderLo(TColor value);
    TColor getColorBorderHi() const { return colorBorderHi_; }
    void setColorBorderHi(TColor value);
    TBevelType getBevelType() const { return bevelType_; }
    void setBevelType(TBevelType value);
    int getDotCount() const { return dotCount_; }
    void setDotCount(int value);
    TProperty<VO_splitter, TColor, &VO_splitter::getColorBorderLo, &VO_splitter::setColorBorderLo> ColorBorderLo{this};
    TProperty<VO_splitter, TColor, &VO_splitter::getColorBorderHi, &VO_splitter::setColorBorderHi> ColorBorderHi{this};
    TProperty<VO_splitter, TBevelType, &VO_splitter::getBevelType, &VO_splitter::setBevelType> BevelType{this};
    TProperty<VO_splitter, int, &VO_splitter::getDotCount, &VO_splitter::setDotCount> DotCount{this};

    // Rebuilds the stripes' tile when they show, then repaints.
    void update();
    void Loaded() override;

protected:
    void Paint() override;
    // A one-pixel frame inside r in the colour.
    void drawFrameRect(const TRect& r, TColor color);
    // The stripes are drawn on the splitter's own colour: a new colour makes a new tile.
    void CMColorChanged(TMessage& Message) override;

private:
    template <class T>
    void set_field(T& field, T value);
    void createStripesPattern();
    void drawStripes();
    void drawBeveled();
    void drawDots();
    TColor colorBorderLo_ = clBtnShadow;
    TColor colorBorderHi_ = clBtnHighlight;
    TBevelType bevelType_ = bvtLowered;
    int dotCount_ = 5;
    std::unique_ptr<TBitmap> pattern_;  // one 4 x 4 tile of the stripes
};
