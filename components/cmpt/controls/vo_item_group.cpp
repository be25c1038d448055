#include "components/cmpt/controls/vo_item_group.h"

VO_item_group::VO_item_group(TComponent* AOwner, int rowGap) : VO_GroupBox(AOwner), rowGap_(rowGap) {
    ControlStyle = ControlStyle - TControlStyle(csAcceptsControls);
    // The rows follow the font from the start: a group whose font never changes has rows too.
    rowHeight_ = font_text_height(u"Wy") + rowGap_;
}

void VO_item_group::fontChangedHandler() {
    rowHeight_ = font_text_height(u"Wy") + rowGap_;
    layout_items();
}

void VO_item_group::WndProc(TMessage& Message) {
    VO_GroupBox::WndProc(Message);
    if (Message.Msg == CM_FONTCHANGED) fontChangedHandler();
}

void VO_item_group::Resize() {
    VO_GroupBox::Resize();
    layout_items();
}

bool VO_item_group::CanAutoSize(int&, int& NewHeight) {
    NewHeight = items_height();
    return true;
}
