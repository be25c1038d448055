#pragma once
// VO_GroupBox: a group box that fills itself with its colour and draws an etched frame in two
// colours of its own, with the caption on the frame's top line; without ShowBorder it is only
// filled. It never erases its background. Base of the check group and the label group.
#include "components/cmpt/controls/fixed_index_property.h"
#include "platform/vcl/stdctrls/panel.h"

class VO_GroupBox : public TGroupBox {
public:
    explicit VO_GroupBox(TComponent* AOwner);

    // Index 0: ColorBorderLo, 1: ColorBorderHi; other indexes do nothing.
    void setColors(int index, TColor color);
    TColor getColors(int index) const { return index == 0 ? borderLo_ : borderHi_; }
    void setShowBorder(bool value);
    bool getShowBorder() const { return showBorder_; }
    fixed_index_property<VO_GroupBox, TColor, 0, &VO_GroupBox::getColors, &VO_GroupBox::setColors> ColorBorderLo{this};
    fixed_index_property<VO_GroupBox, TColor, 1, &VO_GroupBox::getColors, &VO_GroupBox::setColors> ColorBorderHi{this};
    TProperty<VO_GroupBox, bool, &VO_GroupBox::getShowBorder, &VO_GroupBox::setShowBorder> ShowBorder{this};

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    // The group's canvas font made the control's font; the height of "text" in it.
    int font_text_height(const UnicodeString& text);

private:
    TColor borderLo_ = clBtnShadow;
    TColor borderHi_ = clBtnHighlight;
    bool showBorder_ = true;
};
