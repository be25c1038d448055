#pragma once
// The "3D view": a quiet stand-in for the viewer's drawing that says what it would show: how many
// objects are shown, hidden, see-through and selected, and what a plug-in last zoomed to (the
// object by name, or the selection by count) inside a zoom frame. Its screen rectangle is what
// plug-ins get as the view rectangle. Scripts read its lines as a grid of one column.
#include <functional>
#include <vector>

#include "platform/vcl/custom_control.h"
#include "platform/vcl/grids/cell_text_source.h"

namespace viewer_app {

class TViewPane : public TCustomControl, public ICellTextSource {
public:
    explicit TViewPane(TComponent* owner) : TCustomControl(owner) {}
    std::function<void()> on_resize;
    // The title, the counts and the zoom line, as shown (the counts and zoom only with a model).
    std::vector<UnicodeString> lines() const;

    int CellTextColCount() override { return 1; }
    int CellTextRowCount() override { return static_cast<int>(lines().size()); }
    UnicodeString CellText(int, int row) override;

protected:
    void Paint() override;
    void Resize() override;
};

}  // namespace viewer_app
