#pragma once
// VO_CaptionPanel: a group panel with a caption bar in the selection gradient of its colour set, an
// optional state image, and a click on the bar that collapses it to the bar or expands it again
// (OnCollapse and OnExpand may refuse). Collapsing keeps the height and AutoSize for the way back.
#include <functional>
#include <memory>

#include "components/cmpt/controls/fixed_index_property.h"
#include "components/cmpt/controls/vo_colors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_list.h"
#include "platform/vcl/stdctrls/panel.h"

using TExpandEvent = std::function<void(TObject* Sender, bool& Allow)>;

class VO_CaptionPanel : public TPanel {
public:
    explicit VO_CaptionPanel(TComponent* AOwner);
    ~VO_CaptionPanel() override;

    int get_caption_height() const { return caption_height_; }
    void set_caption_height(int value);
    TColor get_caption_color() const { return caption_color_; }
    void set_caption_color(TColor value);
    bool get_expanded() const { return expanded_; }
    void set_expanded(bool value);
    int get_image(int index) const { return index == 0 ? collapsed_image_ : expanded_image_; }
    void set_image(int index, int value);
    void set_caption_font(const TFont* font);
    void set_colors(const VO_Colors* colors);

    TProperty<VO_CaptionPanel, int, &VO_CaptionPanel::get_caption_height, &VO_CaptionPanel::set_caption_height> CaptionHeight{this};
    TProperty<VO_CaptionPanel, TColor, &VO_CaptionPanel::get_caption_color, &VO_CaptionPanel::set_caption_color> CaptionColor{this};
    TProperty<VO_CaptionPanel, bool, &VO_CaptionPanel::get_expanded, &VO_CaptionPanel::set_expanded> Expanded{this};
    TFont* const CaptionFont;  // owned
    VO_Colors* const Colors;   // owned
    TImageList* Images = nullptr;  // not owned
    fixed_index_property<VO_CaptionPanel, int, 0, &VO_CaptionPanel::get_image, &VO_CaptionPanel::set_image> CollapsedImage{this};
    fixed_index_property<VO_CaptionPanel, int, 1, &VO_CaptionPanel::get_image, &VO_CaptionPanel::set_image> ExpandedImage{this};
    bool QuickRepaint = true;
    TExpandEvent OnExpand;
    TExpandEvent OnCollapse;

    void Loaded() override;
    void WndProc(TMessage& Message) override;
    void Click() override;
    // The bar bitmap (width: client width - 2, at least 1).
    const TBitmap* caption_bitmap() const { return bar_.get(); }

protected:
    void Paint() override;
    void AdjustClientRect(TRect& Rect) override;

private:
    void resize_bar();
    int caption_height_ = 22;
    TColor caption_color_ = clActiveCaption;
    bool expanded_ = true;
    int collapsed_image_ = -1;
    int expanded_image_ = -1;
    int saved_height_ = 0;
    bool saved_auto_size_ = false;
    std::unique_ptr<TBitmap> bar_;
};
