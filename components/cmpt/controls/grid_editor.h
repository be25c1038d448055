#pragma once
// The contract between the library's data-entry controls and the editors grid that uses them as
// in-cell editors. Each editor control implements grid_editor (its capability, its kind, its text,
// font and placement) and embeds a VO_grid_capability; the grid implements grid_editor_host, which
// is all the capability needs of it. The grid raises its "wrong editor type" exception for any
// control that is not a grid_editor.
#include "platform/graphics/types.h"
#include "platform/rtl/unicode_string.h"
#include "platform/vcl/control_types.h"
#include "platform/win/messages.h"

class TFont;
class TWinControl;
class VO_grid_capability;

// Posted by an editor's capability to its grid on a key that ends the edit; the grid then takes the
// focus, which runs the editor's exit.
constexpr UINT grid_editor_exit_message = WM_USER + 100;

// The editor classes the grid tells apart.
enum class grid_editor_kind { standard_edit, number_edit, multi_edit, combo, date_picker };

// What an editor's capability asks of the grid it is bound to.
class grid_editor_host {
public:
    // The grid as a control: its window gets the hand-back message; its parent holds combo editors.
    virtual TWinControl* editor_grid_control() = 0;
    // Unbinds every list entry equal to the control (the editor is going away).
    virtual void RemoveEditor(TWinControl* editor) = 0;
    // The edit ended: editor mode off, and the grid moves on by the key that ended it.
    virtual void editor_exit() = 0;
    // The key that ended the edit, read by editor_exit (the grid's lastKey).
    virtual void set_last_pressed_key(WORD key) = 0;
    // The current row is measured again for what the cells hold now.
    virtual void update_current_row_height() = 0;
    // The same while the editor is open: the row grows or shrinks with the text being typed.
    virtual void update_editor_row_height() = 0;
    // An arrow key that ended the edit, handled by the grid as if pressed on it.
    virtual void replay_key(WORD key, TShiftState shift) = 0;

protected:
    ~grid_editor_host() = default;
};

// Implemented by every in-cell editor control of the library.
class grid_editor {
public:
    virtual VO_grid_capability& grid_capability() = 0;
    virtual grid_editor_kind editor_kind() const = 0;
    // The text being edited (the cell shows it while the editor is open).
    virtual UnicodeString editor_text() const = 0;
    // Fills the editor from the cell's text before it opens.
    virtual void set_editor_text(const UnicodeString& text) = 0;
    virtual void set_editor_font(TFont* font) = 0;
    // Places the editor over its cell; r is in the editor's parent's client coordinates.
    virtual void place_editor(const TRect& r) = 0;

protected:
    ~grid_editor() = default;
};

// The editor interface of a control, or null when it has none.
grid_editor* as_grid_editor(TWinControl* control);
