#pragma once
// What the library's single-line and multi-line edits share in how they look: the six state colours
// (published as properties through vo_edit_colors), the flat one-pixel frame in the border colour
// of the state, and the bands around the text area that an edit paints alone while a dialog is
// being sized (so that nothing flickers).
#include <array>

#include "platform/graphics/colors.h"
#include "platform/rtl/property.h"
#include "platform/vcl/control_types.h"

class TCanvas;
class TCustomEdit;

// Indices of the six colours.
enum vo_edit_color : int {
    EC_NORM_FRGR = 0,
    EC_NORM_BKGR = 1,
    EC_ACTV_FRGR = 2,
    EC_ACTV_BKGR = 3,
    EC_NORM_BORDER = 4,
    EC_ACTV_BORDER = 5,
};

// The colours of an edit by index, and their properties. A change calls colors_changed (the edit
// shows its colours again).
class vo_edit_colors {
public:
    TColor get_color(int index) const { return colors_[static_cast<size_t>(index)]; }
    void set_color(int index, TColor color) {
        colors_[static_cast<size_t>(index)] = color;
        colors_changed();
    }
    template <int Index>
    TColor color_at() const { return get_color(Index); }
    template <int Index>
    void set_color_at(TColor color) { set_color(Index, color); }
    TProperty<vo_edit_colors, TColor, &vo_edit_colors::color_at<0>, &vo_edit_colors::set_color_at<0>> ColorNormFrgr{this};
    TProperty<vo_edit_colors, TColor, &vo_edit_colors::color_at<1>, &vo_edit_colors::set_color_at<1>> ColorNormBkgr{this};
    TProperty<vo_edit_colors, TColor, &vo_edit_colors::color_at<2>, &vo_edit_colors::set_color_at<2>> ColorActvFrgr{this};
    TProperty<vo_edit_colors, TColor, &vo_edit_colors::color_at<3>, &vo_edit_colors::set_color_at<3>> ColorActvBkgr{this};
    TProperty<vo_edit_colors, TColor, &vo_edit_colors::color_at<4>, &vo_edit_colors::set_color_at<4>> ColorNormBorder{this};
    TProperty<vo_edit_colors, TColor, &vo_edit_colors::color_at<5>, &vo_edit_colors::set_color_at<5>> ColorActvBorder{this};

protected:
    vo_edit_colors() = default;
    ~vo_edit_colors() = default;
    virtual void colors_changed() = 0;
    // The colours of the state: text, background, border.
    TColor text_color(bool focused) const { return get_color(focused ? EC_ACTV_FRGR : EC_NORM_FRGR); }
    TColor back_color(bool focused) const { return get_color(focused ? EC_ACTV_BKGR : EC_NORM_BKGR); }
    TColor border_color(bool focused) const { return get_color(focused ? EC_ACTV_BORDER : EC_NORM_BORDER); }

private:
    std::array<TColor, 6> colors_{clWindowText, clWindow, clWindowText, clWindow, cl3DDkShadow, cl3DDkShadow};
};

// The edit's font colour and background become those given, each only when it differs.
void show_edit_colors(TCustomEdit& edit, TColor text, TColor back);
// The font colour alone (an edit that takes its parent's colour).
void show_edit_text_color(TCustomEdit& edit, TColor text);

// Fills the outer row and column of rect on every side with color and shrinks rect by one pixel.
void draw_edit_frame(TCanvas* canvas, TRect& rect, TColor color);

// Fills the four bands of outer around inner with color: below, above, right and left of inner.
void fill_edit_bands(TCanvas* canvas, const TRect& outer, const TRect& inner, TColor color);
