/*
 * Implements the capability. Binding moves the control into the grid and readies it for in-cell
 * use. key_down records the ending key and posts the exit message to the grid's window, so the
 * grid acts only after the current key handling has finished. do_exit then runs from the editor's
 * exit and hands the recorded key to the grid.
 */
#include "components/cmpt/controls/vo_grid_capability.h"

#include <initializer_list>

#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/memo.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_api.h"

bool VO_grid_capability::BeepOnEnter = false;

// The dynamic_cast gives null for controls that are not grid editors.
grid_editor* as_grid_editor(TWinControl* control) { return dynamic_cast<grid_editor*>(control); }

namespace {
bool is_kind(TWinControl* control, std::initializer_list<grid_editor_kind> kinds) {
    const grid_editor* editor = as_grid_editor(control);
    if (!editor) return false;
    for (grid_editor_kind k : kinds)
        if (editor->editor_kind() == k) return true;
    return false;
}
}  // namespace

VO_grid_capability::VO_grid_capability(TWinControl* control) : control_(control) {}

VO_grid_capability::~VO_grid_capability() {
    if (grid_ && control_) grid_->RemoveEditor(control_);
}

void VO_grid_capability::set_grid(grid_editor_host* grid) {
    grid_ = grid;
    if (!grid) return;
    TWinControl* g = grid->editor_grid_control();
    control_->Parent = is_kind(control_, {grid_editor_kind::combo}) ? g->GetParent() : g;
    remove_Ctl3D(control_);
    // A multi-line editor loses its scroll bars in a cell.
    if (auto* memo = dynamic_cast<TCustomMemo*>(control_); memo && is_kind(control_, {grid_editor_kind::multi_edit}))
        memo->SetScrollBars(ssNone);
    control_->TabStop = false;
}

void VO_grid_capability::remove_Ctl3D(TWinControl* control) {
    using k = grid_editor_kind;
    // The framework's edit is matched by type and the library's edits by kind; combos and other
    // controls keep their border.
    if (dynamic_cast<TEdit*>(control) || is_kind(control, {k::standard_edit, k::number_edit, k::multi_edit}))
        control->Ctl3D = false;
}

bool VO_grid_capability::key_down(WORD& key, TShiftState shift) {
    if (!grid_) return false;
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_UP:
    case VK_DOWN:
        // The shift state is kept so that Up and Down can be replayed later; true tells the caller
        // the key was handled.
        lastKey_ = key;
        lastShift_ = shift;
        PostMessage(grid_->editor_grid_control()->Handle(), grid_editor_exit_message, 0, 0);
        return true;
    default:
        // Forgetting the key makes an exit by any other means report 0 to the grid.
        lastKey_ = 0;
        return false;
    }
}

bool VO_grid_capability::key_press(char16_t& key) {
    // Enter is cleared even when unbound; the result is false either way.
    if (key == u'\r') {
        key = 0;
        if (BeepOnEnter) MessageBeep(0);
    }
    return false;
}

void VO_grid_capability::do_exit() {
    if (grid_) {
        // The editor is hidden before the grid takes over.
        control_->Hide();
        // The key is passed before editor_exit, so the grid has it while it finishes the edit.
        grid_->set_last_pressed_key(lastKey_);
        grid_->editor_exit();
        grid_->update_current_row_height();
        // The grid may have let go of the editor meanwhile.
        if (grid_ && (lastKey_ == VK_UP || lastKey_ == VK_DOWN)) grid_->replay_key(lastKey_, lastShift_);
    }
    // The key is cleared in every case, so a later exit does not reuse it.
    lastKey_ = 0;
}
