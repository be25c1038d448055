#pragma once
// THintWindow: the small top-level window that shows a control's hint. This base places and shows
// the window (ActivateHint) and paints the text; the class the hint machinery creates is
// HintWindowClass, which an application may replace (e.g. with one whose CreateParams clears
// CS_DROPSHADOW).
#include <functional>

#include "platform/vcl/custom_control.h"

class THintWindow : public TCustomControl {
public:
    explicit THintWindow(TComponent* AOwner);

    // Shows the hint text in rect (screen coordinates) on top of every window, without taking the
    // focus or activating it.
    virtual void ActivateHint(TRect Rect, const UnicodeString& AHint);
    virtual void ReleaseHandle();
    // The rectangle a hint text needs (left/top 0), at most MaxWidth wide.
    virtual TRect CalcHintRect(int MaxWidth, const UnicodeString& AHint);

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
};

// Makes the hint window the hint machinery uses.
using THintWindowFactory = std::function<THintWindow*(TComponent* Owner)>;
extern THintWindowFactory HintWindowClass;
