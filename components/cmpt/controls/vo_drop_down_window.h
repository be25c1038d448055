#pragma once
// VO_drop_down_window: the borderless top-most window in which the combo edit shows its list. It
// holds one control (its content) filling it. When it is activated (a click into it) it asks the
// edit it belongs to for the focus back (message 2011); a cancel-mode notice from any control other
// than the content hides it.
#include "platform/vcl/hint_window.h"

// Posted by the drop-down window to its edit when the window is activated.
constexpr UINT VO_MSG_DROP_DOWN_ACTIVATED = 2011;

class VO_drop_down_window : public THintWindow {
public:
    // The owner is the edit the window belongs to; it frees the window.
    explicit VO_drop_down_window(TWinControl* edit);

    // The control shown in the window; null after construction.
    TWinControl* content = nullptr;

    // The content fills the window and shows, then the window.
    virtual void Show();

protected:
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void Paint() override {}

private:
    TWinControl* const edit_;
};
