#pragma once
// TColumnDialog: the schedule chart's column dialog. A list of the chart's columns whose state
// images tick them visible or hidden (the first column is fixed: always in its place, never
// toggled), buttons to move the chosen column up and down and to restore the default set, and
// OK / Cancel. Nothing reaches the columns before apply(), the default widths included.
#include "components/cmpt/controls/sizeform.h"
#include "platform/graphics/image_list.h"
#include "platform/vcl/stdctrls/list_view.h"

class TButton;
class VO_custom_button;

namespace VO {

class TColumn;
class TColumns;

class TColumnDialog : public TSizeForm {
public:
    TColumnDialog();

    // Shows the dialog modally; true when it was closed with OK.
    bool execute();
    void setImages(TCustomImageList* list);
    void setStateImages(TCustomImageList* list);
    // Lists the columns in collection order and sizes the form to them.
    void load(TColumns* columns);
    // The list's order becomes the columns' order, the states their visibility; after
    // restoreDefaults the columns also take their default widths.
    void apply();
    // Index -1 appends; state 1 for a visible column, 0 for a hidden one.
    TListItem* addItem(TColumn* column, int index);
    void moveItemUp();
    void moveItemDown();
    // Collection order and the default visibility in the list; the default widths wait for apply.
    void restoreDefaults();
    void updateButtons(TListItem* item);
    // The item of the column this item's column is linked to, or null.
    TListItem* linkedItem(TListItem* item) const;
    static TColumn* columnOf(const TListItem* item) { return static_cast<TColumn*>(item->Data); }

    TListView* listView = nullptr;
    VO_custom_button* upButton = nullptr;
    VO_custom_button* downButton = nullptr;
    VO_custom_button* defaultsButton = nullptr;
    TButton* okButton = nullptr;
    TButton* cancelButton = nullptr;
    TListItem* pressedItem = nullptr;  // the item whose state image the left button went down on

protected:
    void doShowHook() override;

private:
    void listMouseDown(TMouseButton Button, int X, int Y);
    void listMouseUp(TMouseButton Button, int X, int Y);
    // Moves the selected item by delta places, keeping its state.
    void moveItem(int delta);
    bool onStateIcon(int X, int Y) const;
    TCustomImageList* images_ = nullptr;
    TCustomImageList* stateImages_ = nullptr;
    bool defaultWidths_ = false;
};

}  // namespace VO
