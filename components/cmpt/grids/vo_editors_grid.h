#pragma once
// VO_editors_grid: a standard grid that edits its cells with the library's own controls instead of
// the framework's in-place edit. Each display column may have one editor control (one of the
// library's editor controls, a grid_editor such as VO_combo); the grid binds it through the
// control's VO_grid_capability, places it over the cell, fills it from the cell record and shows
// and focuses it when the user types into an editable cell, presses Enter, or (with
// DblClickActivateEditor) double-clicks the cell. While it is open the cell shows the control's
// text. When the user leaves the control with Tab, Enter or Esc the grid moves to the next editable
// cell to the right (wrapping to the following rows); Up and Down move the row. Cells with an editor
// are editable, the others read-only, unless OnCellData decides otherwise.
//
// The implementation is spread over files by concern: vo_editors_grid.cpp (construction, the editor
// list, the cell record), editors_grid_editing.cpp (opening, placing and filling an editor, the end
// of an edit and the cell that follows) and editors_grid_input.cpp (typed characters, messages,
// mouse).
#include <functional>
#include <vector>

#include "components/cmpt/controls/grid_editor.h"
#include "components/cmpt/grids/vo_standard_grid.h"

class VO_grid_capability;

// After an edit: (OldCol, OldRow) is the cell the edit ended in, (NewCol, NewRow) the cell the grid
// goes to next, which the handler may change; ExitKey is the key that ended the edit.
using TSelectNextCellEvent =
    std::function<void(TObject* Sender, int OldCol, int OldRow, int& NewCol, int& NewRow, char ExitKey)>;
// false keeps a typed key from opening the editor.
using TCanActivateEditorEvent = std::function<bool(TObject* sender, char16_t key)>;

// The message of an unsupported editor class.
extern const char16_t* const editors_grid_bad_editor;

class VO_editors_grid : public VO_standard_grid, public grid_editor_host {
public:
    explicit VO_editors_grid(TComponent* AOwner);
    ~VO_editors_grid() override;

    // ---- state ----
    std::vector<TWinControl*> columnEditors;  // by display position; null: none; not owned
    bool mouseDown = false;
    // The last character typed on the grid, or the key that ended an edit; 0: none.
    char16_t lastKey = 0;
    // The state bits of the cell whose editor was shown last.
    int editorCellState = 0;

    // ---- properties and events ----
    bool DblClickActivateEditor = false;
    bool UseKeyPress = true;
    TSelectNextCellEvent OnSelectNextCell;
    TCanActivateEditorEvent OnCanActivateEditor;
    TNotifyEvent OnBeforeDblClick;

    // ---- the editor list ----
    TWinControl* getColEditors(int pos) const;
    // Binds the editor to the grid for the column (null: none); the one there before is let go.
    // Exception for a control the grid cannot use; nothing for a position outside the columns.
    void setColEditors(int pos, TWinControl* editor);
    void RemoveEditor(TWinControl* editor) override;
    void clearEditorList();
    // The embedded capability of a supported editor; null for null; Exception for any other control.
    VO_grid_capability* getGridCapability(TWinControl* editor);
    // The editor of the current cell while it is shown, else null.
    TWinControl* getActiveEditor();
    // Right-aligned text for number edits.
    static void update_text_format(TWinControl* editor, long& format);

    // ---- editing (the virtual ones in slot order) ----
    void editor_exit() override;
    virtual void select_next_cell(char exitKey);
    virtual bool showEditor(int col, int row);
    virtual void setEditorRect(TRect r);
    virtual TWinControl* getEditorForCell(int col, int row);
    TRect getEditorRect();
    void updateEditorRect();
    void setEditorValues();
    void setEditorMargins();
    void showAndFocusEditor();
    void sendLastPressedKey();
    // Asks an open editor to finish; false when it refuses to let go.
    bool CheckFinishEditing(TWinControl* editor);
    void postEnterEditorMessage();
    static bool isKeyThatActivateEditor(char16_t key);
    // The grid and every parent up to its form are visible.
    bool isVisible() const;
    bool IsMouseDown() const { return mouseDown; }
    void CancelMouseDown() { mouseDown = false; }

    // ---- the standard grid and the framework ----
    bool CanEditShow() override;
    bool SelectCell(int ACol, int ARow) override;
    bool initCellDrawing(int col, int row, const TRect& rect, TGridDrawState state) override;
    void invokeCellDataEvent() override;
    void setValidData(bool value) override;

    // ---- what the editors' capability asks of the grid ----
    TWinControl* editor_grid_control() override { return this; }
    void set_last_pressed_key(WORD key) override { lastKey = static_cast<char16_t>(key); }
    void update_current_row_height() override { UpdateRowHeight(getRow(), false); }
    void update_editor_row_height() override { UpdateRowHeight(getRow(), true); }
    void replay_key(WORD key, TShiftState shift) override { KeyDown(key, shift); }

protected:
    // Whether the edit may continue in the cell: shown, neither fixed nor read-only, the open editor
    // finished and OnSelectCellEx agreeing. It asks no SelectCell, so probing moves nothing (a grid
    // whose SelectCell moves the current cell or reports it is asked once, for the cell chosen).
    virtual bool can_select_next_cell(int col, int row);

    void WndProc(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void TopLeftChanged() override;
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;

private:
    // The editor interface of a listed control (Exception when it has none).
    static grid_editor& supported_editor(TWinControl* editor);
    static void unbind(TWinControl* editor);
    // Makes the grid the active control of its form; a refusal is ignored.
    void activate();
    void typed_char(TMessage& Message);
    // Set while a key that OnCanActivateEditor refused goes to the grid's own key handling, which
    // must not open the editor either.
    bool keepEditorClosed_ = false;
};
