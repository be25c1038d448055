/*
 * Moves the focus from a control to the next one in its form's tab order that can take it,
 * wrapping past the end of the list.
 */
#include "components/cmpt/controls/tab_walk.h"

#include <algorithm>
#include <vector>

#include "platform/vcl/form.h"

void select_next_control(TWinControl* control) {
    TCustomForm* form = control ? GetParentForm(control) : nullptr;
    if (!form) return;
    std::vector<TWinControl*> list;
    form->GetTabOrderList(list);
    const auto it = std::find(list.begin(), list.end(), control);
    if (it == list.end()) return;
    const size_t n = list.size();
    const size_t at = static_cast<size_t>(it - list.begin());
    // With n = 4 and at = 3 the steps visit 0, 1 and 2, and last 3, the control itself.
    for (size_t step = 1; step <= n; ++step) {
        TWinControl* c = list[(at + step) % n];
        if (c->GetTabStop() && c->CanFocus() && c->GetEnabled() && c->GetVisible()) {
            c->SetFocus();
            return;
        }
    }
}
