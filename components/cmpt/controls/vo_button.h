#pragma once
// VO_Button: a large gradient button made of a panel: an image centred above its caption, an
// optional icon in the lower-left corner and a check image. All VO_Buttons on one parent form a
// radio group: pressing one checks it and unchecks the others.
#include <cstdint>

#include "components/cmpt/controls/vo_colors.h"
#include "platform/graphics/image_list.h"
#include "platform/vcl/stdctrls/panel.h"

enum BUTTON_TYPE : std::uint8_t { bt_BUTTON = 0, bt_RADIO_BUTTON = 1 };
enum ALIGN_TYPE : std::uint8_t { at_TOP = 0, at_CENTER = 1, at_BOTTOM = 2 };

class VO_Button : public TPanel {
public:
    explicit VO_Button(TComponent* AOwner);
    ~VO_Button() override;

    // The caption font and the colour set are the button's own (their values may be set, the
    // objects are not replaced). Font hides the control's font: the caption is drawn with this one.
    TFont* const Font;
    VO_Colors* const Colors;
    BUTTON_TYPE Type = bt_BUTTON;
    // Starts at at_CENTER; a stored form omits at_TOP (the stored default) and reads back at_CENTER.
    ALIGN_TYPE ImageAlign = at_CENTER;

    void set_checked(bool value);
    bool get_checked() const { return checked_; }
    void set_img_list(TImageList* list);
    void set_icon_list(TImageList* list);
    void set_img_i(int index);
    void set_check_i(int index);
    void set_icon_i(int index);
    bool get_enabled() const { return GetEnabled(); }
    void set_enabled(bool value);
    // The radio-button theme state: checked 5 (6 with the mouse inside, 8 disabled), unchecked 1
    // (2 with the mouse inside, 4 disabled).
    int get_btn_state() const;
    void change_colors(TObject* Sender);
    bool mouse_inside() const { return mouse_inside_ != 0; }

    TProperty<VO_Button, bool, &VO_Button::get_checked, &VO_Button::set_checked> Checked{this};
    TImageList* ImageList() const { return image_list_; }
    TImageList* IconList() const { return icon_list_; }
    int ImageIndex() const { return image_index_; }
    int ImageCheckIndex() const { return check_index_; }
    int IconIndex() const { return icon_index_; }

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    int mouse_inside_ = 0;
    bool checked_ = false;
    TImageList* image_list_ = nullptr;  // not owned
    TImageList* icon_list_ = nullptr;   // not owned
    int image_index_ = -1;
    int check_index_ = -1;
    int icon_index_ = -1;
};
