#pragma once
// TTopLevelWindow: the backend window of a control without a parent (a form, a popup, a hint), its
// invalid region and the paint pass that brings the surface up to date.
#include <vector>

#include "platform/backend/backend.h"
#include "platform/graphics/region.h"

class TWinControl;

class TTopLevelWindow {
public:
    TTopLevelWindow(TWinControl* control, const BackendWindowParams& params);
    ~TTopLevelWindow();
    TTopLevelWindow(const TTopLevelWindow&) = delete;
    TTopLevelWindow& operator=(const TTopLevelWindow&) = delete;

    TWinControl* Control() const { return control_; }
    BackendWindow Id() const { return id_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible, bool activate);
    // Input to a window disabled by a modal loop is ignored.
    bool InputDisabled() const { return disabledCount_ > 0; }
    void DisableInput() { ++disabledCount_; }
    void EnableInput() { if (disabledCount_ > 0) --disabledCount_; }

    // Marks a part of the surface (client coordinates of the top-level control) for painting.
    void Invalidate(const TRect& r);
    void InvalidateAll();
    // Takes a part out of the invalid region.
    void Validate(const TRect& r);
    bool NeedsPaint() const { return visible_ && !invalid_.IsEmpty(); }
    const TRegion& InvalidRegion() const { return invalid_; }
    // Paints the invalid region now (parents before children) and presents it.
    void Paint();
    TImageCanvas* Surface() const;

    // The smallest client size the window system may size the window to.
    void SetMinClientSize(TSize size);
    // Follows the control's bounds (client area on the screen).
    void UpdateBounds();

    // Every top-level window of the process, in creation order.
    static const std::vector<TTopLevelWindow*>& All();
    static TTopLevelWindow* Find(BackendWindow id);
    // Paints every window with an invalid region; true when something was painted.
    static bool PaintAllPending();

private:
    TWinControl* control_;
    BackendWindow id_ = 0;
    bool visible_ = false;
    int disabledCount_ = 0;
    TRegion invalid_;
    TRect lastBounds_;
};
