/*
 * Builds the lines a script's `text` command prints for a control: the quoted text first, then a
 * state line or item lines picked by the control's class, then whether it is enabled.
 */
#include "host/viewer/window/control_text.h"

#include "platform/vcl/stdctrls/check_box.h"
#include "platform/vcl/stdctrls/combo_box.h"
#include "platform/vcl/stdctrls/list_box.h"

namespace viewer_app {

std::string quoted(const UnicodeString& text) { return "\"" + Utf16ToUtf8(text) + "\""; }

namespace {

// Each item becomes one line, and the one at index `chosen` is marked; indexes start at 0, so a
// negative `chosen` marks no line.
void add_items(std::vector<std::string>& lines, const TItemStrings& items, int chosen) {
    for (int i = 0; i < items.Count(); ++i)
        lines.push_back("item " + quoted(items.Strings(i)) + (i == chosen ? " chosen" : ""));
}

}  // namespace

std::vector<std::string> control_text(const TControl* control) {
    std::vector<std::string> lines{"text " + quoted(control->GetText())};
    // The casts are tried in this order and at most one branch runs; a control of none of these
    // classes gets only its text and enabled lines.
    if (const auto* box = dynamic_cast<const TCustomCheckBox*>(control)) {
        const TCheckBoxState state = box->GetState();
        lines.push_back(std::string("state ") + (state == cbChecked ? "checked" : state == cbGrayed ? "grayed" : "unchecked"));
    } else if (const auto* radio = dynamic_cast<const TRadioButton*>(control)) {
        lines.push_back(std::string("state ") + (radio->GetChecked() ? "checked" : "unchecked"));
    } else if (const auto* combo = dynamic_cast<const TCustomComboBox*>(control)) {
        add_items(lines, *combo->Items, combo->GetItemIndex());
    } else if (const auto* list = dynamic_cast<const TCustomListBox*>(control)) {
        add_items(lines, *list->Items, list->GetItemIndex());
    }
    lines.push_back(std::string("enabled ") + (control->GetEnabled() ? "yes" : "no"));
    return lines;
}

}  // namespace viewer_app
