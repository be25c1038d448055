#pragma once
// TFramedControl: a self-drawn windowed control with the classic border (BorderStyle bsSingle:
// a sunken 3D edge, or a one-pixel frame without Ctl3D) and the standard horizontal and vertical
// scroll bars in its non-client area. A press on a scroll bar scrolls by line or page, dragging the
// thumb tracks; each step reaches the control as WM_VSCROLL / WM_HSCROLL with the SB_* code, as
// the window system sends them. Memos, list boxes, list views and grids are framed controls.
#include "platform/vcl/custom_control.h"
#include "platform/vcl/form.h"
#include "platform/vcl/scroll_bar_model.h"

class TFramedControl : public TCustomControl {
public:
    explicit TFramedControl(TComponent* AOwner);

    TBorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v);
    TProperty<TFramedControl, TBorderStyle, &TFramedControl::GetBorderStyle, &TFramedControl::SetBorderStyle> BorderStyle{this};

    // The standard scroll bars (SB_HORZ, SB_VERT): shown or not, range, page and position.
    TScrollBarModel& ScrollBarModel(int bar) { return bar == SB_HORZ ? horz_ : vert_; }
    const TScrollBarModel& ScrollBarModel(int bar) const { return bar == SB_HORZ ? horz_ : vert_; }
    bool ScrollBarVisible(int bar) const { return bar == SB_HORZ ? horzVisible_ : vertVisible_; }
    // SB_HORZ, SB_VERT or SB_BOTH.
    void ShowScrollBar(int bar, bool show);
    // Range and page of a bar; the position is kept inside. Repaints the bar.
    void SetScrollInfo(int bar, int min, int max, int page, int pos);
    int GetScrollPos(int bar) const { return ScrollBarModel(bar).Position; }
    // The thumb position a WM_VSCROLL / WM_HSCROLL of this bar stands for: the message's 16-bit word,
    // or the full position while the bar's thumb is being dragged (the window system's track position).
    int ScrollTrackPos(int bar, WPARAM WParam) const;
    // The bar's rectangle in window coordinates (empty when hidden).
    TRect ScrollBarRect(int bar) const;

protected:
    TRect FrameInsets() const override;
    void WMNCPaint(TMessage& Message) override;
    void WndProc(TMessage& Message) override;
    // The width of the border alone (0, 1 or 2).
    int BorderSize() const;
    // Shows or hides both bars with one change of the client area.
    void SetScrollBarsVisible(bool horz, bool vert);

private:
    bool ScrollMouse(TMessage& Message);
    // The box between the two bars when both are shown, in window coordinates.
    TRect SizeBoxRect() const;
    // Marks a part of the window (window coordinates, such as a bar) for repainting.
    void InvalidateWindowPart(const TRect& r);
    TBorderStyle borderStyle_ = bsSingle;
    TScrollBarModel horz_{false};
    TScrollBarModel vert_{true};
    bool horzVisible_ = false;
    bool vertVisible_ = false;
    int trackBar_ = -1;
    TScrollTracking tracking_;
};
