#pragma once
// VO_custom_button: a tool-bar speed button with an image from a list, a caption, an optional
// drop-down part that opens the popup menu rebuilt from a menu item's sub-items, separator mode,
// automatic width, and a background drawn by three drawing hooks the application supplies.
#include <cstdint>
#include <functional>

#include "platform/graphics/image_list.h"
#include "platform/vcl/menus/menu_item.h"
#include "platform/vcl/stdctrls/speed_button.h"

enum VO_BUTTON_POS : std::uint8_t { BP_NONE, BP_LEFT, BP_CENTER, BP_RIGHT };

class VO_custom_button;
using custom_button_draw_hook = std::function<void(VO_custom_button* button, TCanvas* canvas)>;

class VO_custom_button : public TSpeedButton {
public:
    explicit VO_custom_button(TComponent* AOwner);

    // The background of every custom button in one state (null: none drawn).
    static custom_button_draw_hook m_draw_normal;
    static custom_button_draw_hook m_draw_hover;
    static custom_button_draw_hook m_draw_down;

    bool Vertical = false;
    bool DownWhenDisabled = true;
    int DropDownWidth = 10;
    bool WholeBtnDropDown = false;
    VO_BUTTON_POS Position = BP_NONE;  // for the drawing hooks

    void setImageList(TImageList* list);
    void setImageIndex(int index);
    void setMenuItem(TMenuItem* item);
    void setSeparator(bool value);
    void setShowCaption(bool value);
    void set_selected(bool value);
    TImageList* ImageList() const { return image_list_; }
    int ImageIndex() const { return image_index_; }
    TMenuItem* MenuItem() const { return menu_item_; }
    bool Separator() const { return separator_; }
    bool ShowCaption() const { return show_caption_; }
    bool Selected() const { return selected_; }
    bool drop_down_hot() const { return drop_down_hot_; }

    bool canDrawCaption() const;
    bool hasAnyImage();
    TRect getImageRect();
    TRect getCaptionRect();
    void AdjustSize() override;
    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;
    void drawBackground();
    void drawImage();
    void drawCaption();
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // Within DropDownWidth of the right edge (the bottom edge when Vertical).
    bool in_drop_down_part(int X, int Y) const;
    void rebuild_menu();
    void drop_down();
    bool drop_down_hot_ = false;
    bool selected_ = false;
    TImageList* image_list_ = nullptr;  // not owned
    TMenuItem* menu_item_ = nullptr;    // not owned; free notification
    int image_index_ = -1;
    bool separator_ = false;
    bool show_caption_ = true;
};
