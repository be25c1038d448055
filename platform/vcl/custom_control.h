#pragma once
// TCustomControl (a windowed control that paints itself on its Canvas) and TGraphicControl (a
// control without a window that paints on its parent's window).
#include "platform/vcl/win_control.h"

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    TCanvas* const Canvas;

protected:
    // Draws the control; Canvas is bound to the control's client area, clipped to the part being
    // painted (Canvas->ClipRect()).
    virtual void Paint();
    void PaintWindow(TCanvas* DC) override;
};

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    TCanvas* const Canvas;

    void PaintGraphic(const TCanvasTarget& Target) override;

protected:
    virtual void Paint();
    void Dispatch(TMessage& Message) override;
    virtual void WMPaint(TMessage& Message);

private:
    std::unique_ptr<TControlCanvas> canvas_;
};
