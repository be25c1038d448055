#pragma once
// VO_edit_button: the small button inside the library's edits (the combo edit's drop-down, an
// image button). It draws the window system's visual styles (the combo box's drop-down part or a
// push button) while they are available, loading them with the first edit button and unloading
// them with the last, and classic frame controls otherwise.
#include <cstdint>

#include "platform/graphics/image_list.h"
#include "platform/graphics/visual_styles.h"
#include "platform/vcl/stdctrls/speed_button.h"

enum EDIT_BUTTON_type : std::uint8_t { EBT_COMBO = 0, EBT_IMAGE = 1 };

class VO_edit_button : public TSpeedButton {
public:
    // The owner is the edit the button sits in (its parent as well).
    explicit VO_edit_button(TWinControl* owner);
    ~VO_edit_button() override;

    // The visual-styles functions and themes shared by all edit buttons (null while unavailable).
    static const TVisualStylesApi* m_styles;
    static int m_ref_count;
    static HTHEME hThemeCombo;
    static HTHEME hThemeButton;

    void set_type(EDIT_BUTTON_type type);
    EDIT_BUTTON_type get_type() const { return type_; }
    void set_images(TImageList* images);
    TImageList* get_images() const { return images_; }
    void set_image_index(int index);
    int get_image_index() const { return image_index_; }
    bool get_visual_styles_enabled() const;

    TProperty<VO_edit_button, EDIT_BUTTON_type, &VO_edit_button::get_type, &VO_edit_button::set_type> Type{this};
    TProperty<VO_edit_button, int, &VO_edit_button::get_image_index, &VO_edit_button::set_image_index> ImageIndex{this};

    void drawThemedButton(bool pressed);

protected:
    void Paint() override;

private:
    EDIT_BUTTON_type type_ = EBT_COMBO;
    TImageList* images_ = nullptr;  // not owned
    int image_index_ = 0;
};
