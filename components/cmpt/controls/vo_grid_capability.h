#pragma once
// VO_grid_capability: the companion object every in-cell editor of the library embeds. It holds the
// link to the editors grid and turns the keys that end an edit (Tab, Enter, Esc, Up, Down) into a
// hand-over: the key is remembered and grid_editor_exit_message is posted to the grid, which takes
// the focus once the key handling is done; the editor's exit then calls do_exit, which hides the
// editor, tells the grid how the edit ended and replays an arrow key into the grid.
//
// Hosting contract: construct it with the control; when bound, the control's destructor calls the
// grid's RemoveEditor first; KeyDown calls key_down after the inherited handling, KeyPress calls
// key_press, and DoExit calls do_exit when the exit is allowed.
#include "components/cmpt/controls/grid_editor.h"

class VO_grid_capability {
public:
    explicit VO_grid_capability(TWinControl* control);
    ~VO_grid_capability();
    VO_grid_capability(const VO_grid_capability&) = delete;
    VO_grid_capability& operator=(const VO_grid_capability&) = delete;

    // Rings the default beep when Enter is typed into an editor (nothing in the library sets it).
    static bool BeepOnEnter;

    // Binds the control to a grid and readies it for in-cell use (a combo box goes onto the grid's
    // parent, any other editor into the grid; no 3-D border; no tab stop); null only unbinds.
    void set_grid(grid_editor_host* grid);
    grid_editor_host* get_grid() const { return grid_; }
    TWinControl* get_control() const { return control_; }
    WORD get_last_key() const { return lastKey_; }

    // Flat border for the library's edits and the framework's edit; others keep theirs.
    static void remove_Ctl3D(TWinControl* control);
    // Tab, Enter, Esc, Up and Down of a bound editor: remembered and handed over to the grid (true).
    // Any other key forgets the remembered one (false); an unbound capability takes nothing.
    bool key_down(WORD& key, TShiftState shift);
    // Enter never reaches the control's window (bound or not). Always false.
    bool key_press(char16_t& key);
    // The editor's exit: the grid learns how the edit ended and moves on.
    void do_exit();

private:
    grid_editor_host* grid_ = nullptr;
    TWinControl* const control_;
    WORD lastKey_ = 0;
    TShiftState lastShift_;
};
