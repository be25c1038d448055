#pragma once
// A thin progress bar for the viewer's status line (the platform has no such control): a track
// filled from the left by the share done.
#include "platform/rtl/property.h"
#include "platform/vcl/custom_control.h"

namespace viewer_app {

class TProgressBar : public TGraphicControl {
public:
    explicit TProgressBar(TComponent* owner);

    // The share done, 0 to 100.
    int GetPosition() const { return position_; }
    void SetPosition(int value);
    TProperty<TProgressBar, int, &TProgressBar::GetPosition, &TProgressBar::SetPosition> Position{this};
    TColor track = clBtnFace, fill = clHighlight, frame = clBtnShadow;

protected:
    void Paint() override;

private:
    int position_ = 0;
};

}  // namespace viewer_app
