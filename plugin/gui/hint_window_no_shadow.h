#pragma once
// The hint window of the plug-in's windows: the framework's, without the drop shadow. The plug-in
// makes it the framework's hint window class while it is loaded.
#include "platform/vcl/hint_window.h"

class THintWindowNoShadow : public THintWindow {
public:
    using THintWindow::THintWindow;

protected:
    void CreateParams(TCreateParams& Params) override;
};

// Makes THintWindowNoShadow the hint window class and answers the class it replaced.
THintWindowFactory install_hint_window_no_shadow();
// Puts back a class that install_hint_window_no_shadow replaced; the hint window made from the
// plug-in's class goes with it (its code goes when the plug-in is unloaded).
void restore_hint_window_class(THintWindowFactory previous);
