#pragma once
// VO_item_group: what the check group and the label group share: items laid out in rows whose
// height follows the font (the text height of "Wy" plus a gap of the group's own), laid out again
// on every resize and font change, and with AutoSize as high as the rows need.
#include "components/cmpt/controls/vo_group_box.h"

class VO_item_group : public VO_GroupBox {
public:
    int row_height() const { return rowHeight_; }
    void fontChangedHandler();
    void WndProc(TMessage& Message) override;

protected:
    VO_item_group(TComponent* AOwner, int rowGap);
    void Resize() override;
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    // Places the items (nothing before they exist) and the height that takes.
    virtual void layout_items() = 0;
    virtual int items_height() const = 0;

private:
    const int rowGap_;
    int rowHeight_ = 0;
};
