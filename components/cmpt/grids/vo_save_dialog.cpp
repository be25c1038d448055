/*
 * A save dialog that asks before overwriting and carries a check box. Its open_in_default_program
 * flag and the box's state are copied both ways, so the choice carries over to the next time the
 * dialog opens.
 */
#include "components/cmpt/grids/vo_save_dialog.h"

#include "components/cmpt/controls/vo_localization.h"

VO_save_dialog::VO_save_dialog(TComponent* AOwner) : TSaveDialog(AOwner) {
    Template = u"VO_SAVE_DIALOG";
    Options = Options + TOpenOptions{ofOverwritePrompt};
    CheckBoxCaption = u"Otwórz w domyślnym programie";
}

void VO_save_dialog::WndProc(TMessage& Message) {
    TSaveDialog::WndProc(Message);
    // When the dialog appears with the flag set, the box is ticked and given the localized
    // caption.
    if (Message.Msg == WM_SHOWWINDOW && open_in_default_program) {
        CheckBoxChecked = true;
        CheckBoxCaption = localizedText(LT_OPEN_OPEN_IN_DEFAULT_APP);
    } else if (Message.Msg == WM_COMMAND) {
        // Each command reads the box state back, so the flag ends up holding the user's last
        // choice.
        open_in_default_program = CheckBoxChecked;
    }
}
