#pragma once
// TSplitter: the bar between two aligned controls that resizes the one before it (the control on
// the same side it is aligned to). Dragging moves the bar (rsUpdate: the neighbour follows at
// once; rsPattern/rsLine: a line shows where it will go, the size changes on release); MinSize
// keeps both sides at least that big; OnCanResize may refuse or change a size, OnMoved follows.
#include <functional>

#include "platform/vcl/custom_control.h"
#include "platform/vcl/stdctrls/std_types.h"

enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
using TCanResizeSplitterEvent = std::function<void(TObject* Sender, int& NewSize, bool& Accept)>;

class TSplitter : public TGraphicControl {
public:
    explicit TSplitter(TComponent* AOwner);

    bool Beveled = false;
    int MinSize = 30;
    bool AutoSnap = false;
    TResizeStyle ResizeStyle = rsPattern;
    TCanResizeSplitterEvent OnCanResize;
    TNotifyEvent OnMoved;
    TNotifyEvent OnPaint;
    // The control the splitter resizes (found on each drag), or null.
    TControl* ResizeControl() const;
    // The position of the drag line while rsPattern/rsLine drags (-1 otherwise), in parent coordinates.
    int DragLine() const { return dragging_ && ResizeStyle != rsUpdate ? linePos_ : -1; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void SetAlign(TAlign v) override;
    bool Vertical() const { return GetAlign() == alLeft || GetAlign() == alRight; }

private:
    int NewSizeFor(int mouseAlong) const;
    void Apply(int size);
    bool dragging_ = false;
    int downAt_ = 0;
    int startSize_ = 0;
    int linePos_ = -1;
    int pendingSize_ = -1;
    TControl* control_ = nullptr;
};
