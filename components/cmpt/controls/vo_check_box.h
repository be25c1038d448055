#pragma once
// VO_check_box: a check box on a transparent background: it answers the static-control colour
// request itself (its font colour, no background fill) and erases its background with what its
// parent paints there, so it shows its parent through.
#include "platform/vcl/stdctrls/check_box.h"

class VO_check_box : public TCheckBox {
public:
    explicit VO_check_box(TComponent* AOwner);
    void WndProc(TMessage& Message) override;
};
