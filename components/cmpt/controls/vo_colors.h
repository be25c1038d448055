#pragma once
// VO_Colors: the set of sixteen indexed colours every grid and caption panel of the library paints
// with (borders, header borders, gradients of normal, selected and focused cells, error, line and
// background colours). Colours are stored as given, so system colours (clBtnFace...) keep their
// identity until they are drawn. Every set and every Assign reports through OnChange.
#include "platform/graphics/colors.h"
#include "platform/rtl/classes.h"

// The indexes of the colours (SetByIndex, get_by_index).
enum VO_ColorIndex : int {
    VOC_BORDER_HI = 0,
    VOC_BORDER_LO = 1,
    VOC_GRADIENT_HI = 2,
    VOC_GRADIENT_LO = 3,
    VOC_SEL_GRADIENT_HI = 4,
    VOC_SEL_GRADIENT_MID = 5,
    VOC_SEL_GRADIENT_LO = 6,
    VOC_FOCUS_GRADIENT_HI = 7,
    VOC_FOCUS_GRADIENT_MID = 8,
    VOC_FOCUS_GRADIENT_LO = 9,
    VOC_ERROR_COLOR = 10,
    VOC_LINE_COLOR = 11,
    VOC_HEADER_BORDER_LO = 12,
    VOC_HEADER_BORDER_HI = 13,
    VOC_FOCUSED_BORDER = 14,
    VOC_BACKGROUND = 15,
    VOC_COUNT = 16
};

class VO_Colors : public TPersistent {
public:
    // One published colour: reads the stored value, writes through SetByIndex.
    template <int Index>
    class Color {
    public:
        explicit Color(VO_Colors* owner) : owner_(owner) {}
        Color(const Color&) = delete;
        operator TColor() const { return owner_->get_by_index(Index); }
        TColor Get() const { return owner_->get_by_index(Index); }
        Color& operator=(TColor value) {
            owner_->SetByIndex(Index, value);
            return *this;
        }
        Color& operator=(const Color& other) { return *this = other.Get(); }

    private:
        VO_Colors* owner_;
    };

    // A published colour's name, index and default, in published order.
    struct Published {
        const char* name;
        int index;
        TColor default_color;
    };
    static const Published published[VOC_COUNT];

    VO_Colors();
    ~VO_Colors() override;
    VO_Colors(const VO_Colors&) = delete;
    VO_Colors& operator=(const VO_Colors&) = delete;

    // Copies all sixteen colours from another VO_Colors; any other source copies nothing and
    // raises nothing. OnChange fires in both cases.
    void Assign(const TPersistent* Source) override;
    // Stores the colour of index 0..15 and fires OnChange (also when the value does not change).
    // Any other index changes nothing and fires nothing.
    void SetByIndex(int index, TColor color);
    // The stored colour of index 0..15; clNone for any other index.
    TColor get_by_index(int index) const;

    TNotifyEvent OnChange;  // not published; null after construction

    // Published colours, in published order (note: FocusedBorder, index 14, before ErrorColor).
    Color<VOC_BORDER_HI> BorderHi{this};
    Color<VOC_BORDER_LO> BorderLo{this};
    Color<VOC_GRADIENT_HI> GradientHi{this};
    Color<VOC_GRADIENT_LO> GradientLo{this};
    Color<VOC_SEL_GRADIENT_HI> SelGradientHi{this};
    Color<VOC_SEL_GRADIENT_MID> SelGradientMid{this};
    Color<VOC_SEL_GRADIENT_LO> SelGradientLo{this};
    Color<VOC_FOCUS_GRADIENT_HI> FocusGradientHi{this};
    Color<VOC_FOCUS_GRADIENT_MID> FocusGradientMid{this};
    Color<VOC_FOCUS_GRADIENT_LO> FocusGradientLo{this};
    Color<VOC_FOCUSED_BORDER> FocusedBorder{this};
    Color<VOC_ERROR_COLOR> ErrorColor{this};
    Color<VOC_LINE_COLOR> LineColor{this};
    Color<VOC_HEADER_BORDER_LO> HeaderBorderLo{this};
    Color<VOC_HEADER_BORDER_HI> HeaderBorderHi{this};
    Color<VOC_BACKGROUND> Background{this};

private:
    void changed();
    TColor colors_[VOC_COUNT];
};
