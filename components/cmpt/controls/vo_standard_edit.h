#pragma once
// VO_standard_edit: the library's single-line edit. Over the framework's edit it adds the six state
// colours (normal and focused text, background and border), a flat one-pixel frame, an embedded
// button fired by F4, a keyboard character filter (CharRange), overwrite typing (InsertMode off),
// Enter moving to the next control, Esc setting Aborted, and an exit event that can refuse the
// exit. It serves as an in-cell editor of the editors grid through its grid capability. Saving
// the contents on entry and giving them back on Esc is left to the line edit (VO_line_edit).
#include "components/cmpt/controls/vo_edit_core.h"
#include "platform/vcl/stdctrls/edit.h"

class VO_standard_edit : public vo_edit_core<TCustomEdit> {
public:
    explicit VO_standard_edit(TComponent* AOwner);

    // Characters the keyboard may enter; empty: all.
    UnicodeString CharRange;

    // Drops a key that CharRange does not allow (key becomes 0). Control keys below 128 always pass.
    virtual void check_char_range(char16_t& key);
    void SetEditRect() override;
    void Update() override;

    grid_editor_kind editor_kind() const override { return grid_editor_kind::standard_edit; }

protected:
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    // Whether an exit refused by OnExit gives the saved contents back before the focus returns.
    virtual bool returns_on_refused_exit() const { return false; }
    // The exit once it is allowed (the grid is told) or refused (the focus stays).
    void finish_exit(bool allow);
};
