#pragma once
// VO_HintWindow: the borderless white hint window the common grids show the full text of a
// clipped cell in; one line centred, or wrapped when the text is wider than the screen.
#include "platform/vcl/hint_window.h"

class VO_HintWindow : public THintWindow {
public:
    explicit VO_HintWindow(TComponent* AOwner);
    bool wordWrap = false;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
};
