/*
 * The published table gives each colour's name, index and default. The constructor fills the
 * colour array from it by index. Assign copies the whole array from another set, and every change
 * goes through changed, which raises OnChange.
 */
#include "components/cmpt/controls/vo_colors.h"

#include <algorithm>
#include <typeinfo>

// Rows are in published order, not index order: FocusedBorder (index 14) follows FocusGradientLo;
// the index column places each.
const VO_Colors::Published VO_Colors::published[VOC_COUNT] = {
    {"BorderHi", VOC_BORDER_HI, clBtnHighlight},
    {"BorderLo", VOC_BORDER_LO, clBtnShadow},
    {"GradientHi", VOC_GRADIENT_HI, clBtnFace},
    {"GradientLo", VOC_GRADIENT_LO, clBtnFace},
    {"SelGradientHi", VOC_SEL_GRADIENT_HI, 0xEBFDFF},
    {"SelGradientMid", VOC_SEL_GRADIENT_MID, 0x59DAFF},
    {"SelGradientLo", VOC_SEL_GRADIENT_LO, 0xACECFF},
    {"FocusGradientHi", VOC_FOCUS_GRADIENT_HI, 0xAAD9FF},
    {"FocusGradientMid", VOC_FOCUS_GRADIENT_MID, 0x42AEFE},
    {"FocusGradientLo", VOC_FOCUS_GRADIENT_LO, 0x6EBBFF},
    {"FocusedBorder", VOC_FOCUSED_BORDER, clBtnShadow},
    {"ErrorColor", VOC_ERROR_COLOR, 0x0000FF},
    {"LineColor", VOC_LINE_COLOR, clBtnShadow},
    {"HeaderBorderLo", VOC_HEADER_BORDER_LO, clBtnShadow},
    {"HeaderBorderHi", VOC_HEADER_BORDER_HI, clBtnHighlight},
    {"Background", VOC_BACKGROUND, clBtnFace},
};

VO_Colors::VO_Colors() {
    // Stored by p.index, so the table's row order does not matter.
    for (const Published& p : published) colors_[p.index] = p.default_color;
}

VO_Colors::~VO_Colors() = default;

void VO_Colors::Assign(const TPersistent* Source) {
    // Only a set of exactly this class is copied; nothing is raised for any other source.
    if (Source && typeid(*Source) == typeid(VO_Colors)) {
        const auto* from = static_cast<const VO_Colors*>(Source);
        std::copy(std::begin(from->colors_), std::end(from->colors_), std::begin(colors_));
    }
    // Raised whether or not anything was copied.
    changed();
}

void VO_Colors::SetByIndex(int index, TColor color) {
    if (index < 0 || index >= VOC_COUNT) return;
    colors_[index] = color;
    changed();
}

TColor VO_Colors::get_by_index(int index) const {
    if (index < 0 || index >= VOC_COUNT) return clNone;
    return colors_[index];
}

void VO_Colors::changed() {
    if (OnChange) OnChange(this);
}
