#pragma once
// VO_sum_panel: a caption panel with the glass-like gradient of selected cells, as wide as its
// caption (MinWidth at least). Its caption, font and colour set are its own. Painting waits while
// updates are suspended (BeginUpdate .. EndUpdate, nested), and the panel paints itself where its
// background would be erased, except while a dialog is being sized.
#include "components/cmpt/controls/vo_colors.h"
#include "platform/vcl/stdctrls/panel.h"

class VO_sum_panel : public TCustomPanel {
public:
    explicit VO_sum_panel(TComponent* AOwner);
    ~VO_sum_panel() override;

    // The caption font and the colour set (their values may be set, the objects are not replaced).
    // Font hides the control's font.
    TFont* const Font;
    VO_Colors* const Colors;
    int MinWidth = 0;
    // Stored; the panel's own drawing does not read it.
    bool HilightBackground = true;

    UnicodeString get_caption() const { return caption_; }
    void set_caption(UnicodeString caption);
    TProperty<VO_sum_panel, UnicodeString, &VO_sum_panel::get_caption, &VO_sum_panel::set_caption> Caption{this};
    // Copies the font, then sizes the panel.
    void set_font(TFont* font);
    // Copies the colours without repainting.
    void set_colors(VO_Colors* colors);
    int get_update_count() const { return updateCount_; }

    // Width = the larger of MinWidth and the caption with two spaces plus the border on both sides.
    void update_width();
    void BeginUpdate();
    // The outermost one repaints.
    void EndUpdate();
    // The height the caption needs at the panel's width (bevels included).
    int GetPanelTextSize();

    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;

private:
    unsigned text_flags() const;
    UnicodeString caption_;
    int updateCount_ = 0;
};
