#pragma once
// THint: the chart's cell hint window: white, without the window border, a plain rectangle in the
// current pen and brush with the text centred on one line.
#include "platform/vcl/hint_window.h"

namespace VO {

class THint : public THintWindow {
public:
    explicit THint(TComponent* AOwner);

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
};

}  // namespace VO
