#pragma once
// VO_date_picker: the library's date field. Over the framework's date picker it adds colours for
// the normal and the focused state, Esc restoring the text of entry (and telling so by Aborted),
// Enter moving to the next control, and the grid-editor capability, so that the same control is an
// in-cell editor of the editors grid. Up and Down change the date part and never end an edit; while
// the drop-down calendar is open every key is the calendar's.
#include <array>

#include "components/cmpt/controls/fixed_index_property.h"
#include "components/cmpt/controls/grid_editor.h"
#include "components/cmpt/controls/vo_grid_capability.h"
#include "components/cmpt/controls/winlibvo.h"
#include "platform/vcl/stdctrls/date_picker.h"

class VO_date_picker : public TDateTimePicker, public grid_editor, public insert_mode_control {
public:
    explicit VO_date_picker(TComponent* AOwner);
    ~VO_date_picker() override;

    // Colours by index: 0 ColorNormFrgr, 1 ColorNormBkgr, 2 ColorActvFrgr, 3 ColorActvBkgr. They
    // take effect at the next entry or exit.
    TColor get_color(int index) const { return colors_[static_cast<size_t>(index)]; }
    void set_color(int index, TColor color);
    fixed_index_property<VO_date_picker, TColor, 0, &VO_date_picker::get_color, &VO_date_picker::set_color> ColorNormFrgr{this};
    fixed_index_property<VO_date_picker, TColor, 1, &VO_date_picker::get_color, &VO_date_picker::set_color> ColorNormBkgr{this};
    fixed_index_property<VO_date_picker, TColor, 2, &VO_date_picker::get_color, &VO_date_picker::set_color> ColorActvFrgr{this};
    fixed_index_property<VO_date_picker, TColor, 3, &VO_date_picker::get_color, &VO_date_picker::set_color> ColorActvBkgr{this};

    // Kept for the dialogs' insert-mode handling; a date field has no overwrite typing.
    bool get_insert_mode() const { return insertMode_; }
    void set_insert_mode(bool value) override { insertMode_ = value; }
    TProperty<VO_date_picker, bool, &VO_date_picker::get_insert_mode, &VO_date_picker::set_insert_mode> InsertMode{this};
    // Height of the date field; the editors grid sets it when it places the picker over a cell.
    int get_combo_height() const { return comboHeight_; }
    void set_combo_height(int height);
    TProperty<VO_date_picker, int, &VO_date_picker::get_combo_height, &VO_date_picker::set_combo_height> ComboHeight{this};
    // Esc restored the text of entry since the last entry.
    bool Aborted() const { return aborted_; }

    // Focuses the next control of the form's tab order.
    void select_next();
    virtual void save_contents();
    virtual void return_contents();

    // ---- as an in-cell editor ----
    VO_grid_capability& grid_capability() override { return capability_; }
    grid_editor_kind editor_kind() const override { return grid_editor_kind::date_picker; }
    UnicodeString editor_text() const override { return DateText(); }
    void set_editor_text(const UnicodeString& text) override { SetText(text); }
    void set_editor_font(TFont* font) override;
    void place_editor(const TRect& r) override;

protected:
    void CreateHandle() override;
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void WMGetDlgCode(TMessage& Message) override;

private:
    void show_colors(bool active);
    std::array<TColor, 4> colors_{clWindowText, clWindow, clWindowText, clWindow};
    bool insertMode_ = true;
    bool aborted_ = false;
    int comboHeight_ = 15;
    UnicodeString savedText_;
    VO_grid_capability capability_{this};
};
