/*
 * Declares the panel, group box and bevel controls with their enums. Each panel setting is a
 * property over a private field, so an assignment runs the setter: cuts, widths, kind and border
 * realign and then repaint, while text settings only repaint. TBevel's shape and style setters
 * only repaint.
 */
#pragma once
// TCustomPanel / TPanel (a container with outer and inner bevels and a caption), TGroupBox (an
// etched frame with a caption on its top line) and TBevel (a lowered or raised box or line).
#include "platform/vcl/custom_control.h"
#include "platform/vcl/form.h"
#include "platform/vcl/stdctrls/std_types.h"

// bvNone is the only cut that adds nothing to BevelExtent; bvSpace takes space and is painted with
// the raised colors.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
// In FrameInsets bkFlat takes 1 pixel per side and bkTile and bkSoft take 2. bkTile draws etched
// and bkSoft sunken.
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };

class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* AOwner);

    TBevelCut GetBevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut v);
    TBevelCut GetBevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut v);
    int GetBevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int v);
    TBevelKind GetBevelKind() const { return bevelKind_; }
    void SetBevelKind(TBevelKind v);
    TBorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v);
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TAlignment v);
    TVerticalAlignment GetVerticalAlignment() const { return verticalAlignment_; }
    void SetVerticalAlignment(TVerticalAlignment v);
    bool GetShowCaption() const { return showCaption_; }
    void SetShowCaption(bool v);

    // Reads and writes go through the getters and setters above, so writing a property repaints
    // the panel.
    TProperty<TCustomPanel, TBevelCut, &TCustomPanel::GetBevelOuter, &TCustomPanel::SetBevelOuter> BevelOuter{this};
    TProperty<TCustomPanel, TBevelCut, &TCustomPanel::GetBevelInner, &TCustomPanel::SetBevelInner> BevelInner{this};
    TProperty<TCustomPanel, int, &TCustomPanel::GetBevelWidth, &TCustomPanel::SetBevelWidth> BevelWidth{this};
    TProperty<TCustomPanel, TBevelKind, &TCustomPanel::GetBevelKind, &TCustomPanel::SetBevelKind> BevelKind{this};
    TProperty<TCustomPanel, TBorderStyle, &TCustomPanel::GetBorderStyle, &TCustomPanel::SetBorderStyle> BorderStyle{this};
    TProperty<TCustomPanel, TAlignment, &TCustomPanel::GetAlignment, &TCustomPanel::SetAlignment> Alignment{this};
    TProperty<TCustomPanel, TVerticalAlignment, &TCustomPanel::GetVerticalAlignment, &TCustomPanel::SetVerticalAlignment> VerticalAlignment{this};
    TProperty<TCustomPanel, bool, &TCustomPanel::GetShowCaption, &TCustomPanel::SetShowCaption> ShowCaption{this};
    bool FullRepaint = true;
    bool Locked = false;

protected:
    void Paint() override;
    void AdjustClientRect(TRect& Rect) override;
    // The inset reserved outside the client area for BevelKind and the single border.
    TRect FrameInsets() const override;
    void WMNCPaint(TMessage& Message) override;
    void WMEraseBkgnd(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    // The panel's own bevel band (outer + border width + inner).
    int BevelExtent() const;

private:
    // Defaults: a raised outer bevel 1 pixel wide, no inner bevel, no BevelKind edge and no
    // border, with the caption centered both ways and shown.
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    TBevelKind bevelKind_ = bkNone;
    TBorderStyle borderStyle_ = bsNone;
    TAlignment alignment_ = taCenter;
    TVerticalAlignment verticalAlignment_ = taVerticalCenter;
    bool showCaption_ = true;
};

// Adds only the constructor.
class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* AOwner);
};

class TCustomGroupBox : public TCustomControl {
public:
    explicit TCustomGroupBox(TComponent* AOwner);

protected:
    void Paint() override;
    void AdjustClientRect(TRect& Rect) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
};

class TGroupBox : public TCustomGroupBox {
public:
    explicit TGroupBox(TComponent* AOwner);
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
// bsLowered puts the shadow color on the top and left edges, bsRaised the highlight.
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner);
    TBevelShape GetShape() const { return shape_; }
    // Only repaints; the shape does not affect any layout.
    void SetShape(TBevelShape v) { shape_ = v; Invalidate(); }
    TBevelStyle GetStyle() const { return style_; }
    void SetStyle(TBevelStyle v) { style_ = v; Invalidate(); }
    TProperty<TBevel, TBevelShape, &TBevel::GetShape, &TBevel::SetShape> Shape{this};
    TProperty<TBevel, TBevelStyle, &TBevel::GetStyle, &TBevel::SetStyle> Style{this};

protected:
    void Paint() override;

private:
    // Defaults to a lowered box.
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};
