/*
 * TCustomControl paints through Paint, called from PaintWindow. TGraphicControl owns its own
 * control canvas: PaintGraphic binds it to the target with TPaintScope, and WM_PAINT then reaches
 * Paint through Dispatch and WMPaint.
 */
#include "platform/vcl/custom_control.h"

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), Canvas(ClientCanvas()) {}

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(TCanvas*) { Paint(); }

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), Canvas(new TControlCanvas(this)), canvas_(static_cast<TControlCanvas*>(Canvas)) {}

TGraphicControl::~TGraphicControl() { Destroying(); }

void TGraphicControl::PaintGraphic(const TCanvasTarget& Target) {
    TPaintScope scope(canvas_.get(), Target);
    Perform(WM_PAINT);
}

void TGraphicControl::Paint() {}

void TGraphicControl::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_PAINT) WMPaint(Message);
    else TControl::Dispatch(Message);
}

void TGraphicControl::WMPaint(TMessage&) { Paint(); }
