/*
 * On exit, sets Modified when the text differs from the saved text.
 */
#include "components/cmpt/controls/vo_line_edit.h"

void VO_line_edit::DoExit() {
    SetModified(TextRef() != savedText_);
    VO_standard_edit::DoExit();
}
