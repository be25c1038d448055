#pragma once
// VO_combo: the library's combo box. Over the framework's combo box it adds colours for the normal
// and the focused state, Esc restoring the text the field had when it got the focus, an overwrite
// typing mode, Enter moving to the next control, items drawn by the control (or by its own
// OnDrawItem), and the grid-editor capability, so that the same control serves as an in-cell
// editor of the editors grid. Up and Down stay in the combo: they change the item (or open the list
// with AutoDropDown) and never end an edit.
#include <array>

#include "components/cmpt/controls/grid_editor.h"
#include "components/cmpt/controls/vo_grid_capability.h"
#include "components/cmpt/controls/winlibvo.h"
#include "platform/vcl/stdctrls/combo_box.h"

class VO_combo : public TComboBox, public grid_editor, public insert_mode_control {
public:
    explicit VO_combo(TComponent* AOwner);
    ~VO_combo() override;

    // Colours by index: 0 ColorNormFrgr, 1 ColorNormBkgr, 2 ColorActvFrgr, 3 ColorActvBkgr. They
    // take effect at the next entry or exit.
    TColor get_color(int index) const { return colors_[static_cast<size_t>(index)]; }
    void set_color(int index, TColor color);
    template <int Index>
    TColor color_at() const { return get_color(Index); }
    template <int Index>
    void set_color_at(TColor color) { set_color(Index, color); }
    // Shows the colours of the state the control is in now (focused: between its entry and exit):
    // for a caller that changed the colours, or the system colours under them, while it has the
    // focus.
    void show_state_colors() { show_colors(entered_); }
    TProperty<VO_combo, TColor, &VO_combo::color_at<0>, &VO_combo::set_color_at<0>> ColorNormFrgr{this};
    TProperty<VO_combo, TColor, &VO_combo::color_at<1>, &VO_combo::set_color_at<1>> ColorNormBkgr{this};
    TProperty<VO_combo, TColor, &VO_combo::color_at<2>, &VO_combo::set_color_at<2>> ColorActvFrgr{this};
    TProperty<VO_combo, TColor, &VO_combo::color_at<3>, &VO_combo::set_color_at<3>> ColorActvBkgr{this};

    // false: typed characters overwrite (the dialogs' insert-mode handling calls set_insert_mode).
    bool get_insert_mode() const { return insertMode_; }
    void set_insert_mode(bool value) override { insertMode_ = value; }
    TProperty<VO_combo, bool, &VO_combo::get_insert_mode, &VO_combo::set_insert_mode> InsertMode{this};
    // Height of the selection field; the editors grid sets it when it places the combo over a cell.
    int get_combo_height() const { return comboHeight_; }
    void set_combo_height(int height);
    TProperty<VO_combo, int, &VO_combo::get_combo_height, &VO_combo::set_combo_height> ComboHeight{this};
    // A list at least this wide when the control is narrower.
    void SetDropdownMinWidth(int width);

    // Draws every item when assigned (the framework's own item event is not used).
    TDrawItemEvent OnDrawItem;

    virtual void save_contents();
    virtual void return_contents();

    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;

    // ---- as an in-cell editor ----
    VO_grid_capability& grid_capability() override { return capability_; }
    grid_editor_kind editor_kind() const override { return grid_editor_kind::combo; }
    UnicodeString editor_text() const override { return GetText(); }
    void set_editor_text(const UnicodeString& text) override;
    void set_editor_font(TFont* font) override;
    void place_editor(const TRect& r) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateHandle() override;
    void DoEnter() override;
    void DoExit() override;
    void Change() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void WMGetDlgCode(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;

private:
    void show_colors(bool active);
    std::array<TColor, 4> colors_{clWindowText, clWindow, clWindowText, clWindow};
    bool entered_ = false;  // between DoEnter and DoExit
    bool insertMode_ = true;
    int comboHeight_ = 15;
    UnicodeString savedText_;
    WORD lastKey_ = 0;
    VO_grid_capability capability_{this};
};
