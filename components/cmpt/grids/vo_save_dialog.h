#pragma once
// VO_save_dialog: the save dialog of the grid export, with one extra check box "open in the
// default program". The box starts checked (with the localized caption) while the flag is set, and
// the flag follows the box when the user confirms, so once unchecked later dialogs start unchecked
// with the box's own caption. One dialog is shared by all grids (VO_column_grid::SaveDialog).
#include "platform/vcl/dialogs/file_dialog.h"

class VO_save_dialog : public TSaveDialog {
public:
    explicit VO_save_dialog(TComponent* AOwner);
    void WndProc(TMessage& Message) override;

    bool open_in_default_program = true;
};
