/*
 * Tells the user about a saved-list change that was not written: a task-modal error box for a save
 * made from the menu, and a line on standard error when the window closes.
 */
#include "plugin/gui/unsaved_list_notice.h"

#include <cstdio>

#include "components/cmpt/controls/messagedialog.h"
#include "components/cmpt/controls/vo_localization.h"
#include "platform/vcl/dialogs/message_box.h"

void tell_list_not_saved(const UnicodeString& text) {
    const UnicodeString message =
        text.empty() ? UnicodeString(u"The list could not be saved. The change is kept and will be written with the "
                                     u"next save or when the plug-in closes.")
                     : text;
    showMessageDialog(message.c_str(), localizedText(LT_WARNING_ERROR), MB_OK | MB_ICONERROR | MB_TASKMODAL, nullptr,
                      nullptr, nullptr);
}

void report_list_not_saved(const UnicodeString& path) {
    // The UTF-16 path is converted to UTF-8 for the narrow stream.
    std::fprintf(stderr, "lorvane: the changes to the saved lists could not be written to %s\n",
                 Utf16ToUtf8(path).c_str());
}
