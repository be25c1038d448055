// The colour set: defaults in published order, change notifications, copying between sets.
#include "components/cmpt/controls/vo_colors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts OnChange calls, checking each comes with the set itself as sender.
struct Counted : VO_Colors {
    int changes = 0;
    Counted() {
        OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, this);
            ++changes;
        };
    }
};

// A new set has no handler. Walking the published table checks both the name order and that each
// entry's default is what its index reads.
TEST(VO_Colors, DefaultsAndPublishedOrder) {
    VO_Colors c;
    EXPECT_FALSE(c.OnChange);
    std::string names;
    for (const VO_Colors::Published& p : VO_Colors::published) {
        names += std::string(p.name) + " ";
        EXPECT_EQ(c.get_by_index(p.index), p.default_color) << p.name;
    }
    EXPECT_EQ(names,
              "BorderHi BorderLo GradientHi GradientLo SelGradientHi SelGradientMid SelGradientLo FocusGradientHi "
              "FocusGradientMid FocusGradientLo FocusedBorder ErrorColor LineColor HeaderBorderLo HeaderBorderHi "
              "Background ");
    // Each property reads its own index.
    EXPECT_EQ(c.BorderHi, clBtnHighlight);
    // These colours have no named constant, so the raw values are checked.
    EXPECT_EQ(c.SelGradientMid, static_cast<TColor>(0x59DAFF));
    EXPECT_EQ(c.FocusGradientMid, static_cast<TColor>(0x42AEFE));
    EXPECT_EQ(c.ErrorColor, clRed);
    EXPECT_EQ(c.Background, clBtnFace);
    // Only indexes 0 to 15 exist, one per published name. One past the end and negative indexes
    // read as clNone.
    EXPECT_EQ(c.get_by_index(16), clNone);
    EXPECT_EQ(c.get_by_index(-1), clNone);
}

TEST(VO_Colors, EverySetNotifiesAndOnlyValidIndexesAreWritten) {
    Counted c;
    c.FocusedBorder = clRed;
    EXPECT_EQ(c.get_by_index(VOC_FOCUSED_BORDER), clRed);
    EXPECT_EQ(c.changes, 1);
    c.SetByIndex(VOC_FOCUSED_BORDER, clRed);  // the same value notifies again
    EXPECT_EQ(c.changes, 2);
    // The colours are snapshotted so that out-of-range writes can be shown to change none of them
    // and to fire no notification.
    std::vector<TColor> before;
    for (int i = 0; i < VOC_COUNT; ++i) before.push_back(c.get_by_index(i));
    for (int index : {-1, 16, 1000}) c.SetByIndex(index, clLime);
    EXPECT_EQ(c.changes, 2);
    for (int i = 0; i < VOC_COUNT; ++i) EXPECT_EQ(c.get_by_index(i), before[static_cast<size_t>(i)]) << i;
}

TEST(VO_Colors, AssignCopiesOnlyFromAColourSetAndAlwaysNotifies) {
    VO_Colors source;
    source.LineColor = clGreen;
    source.Background = clWhite;
    Counted c;
    c.Assign(&source);
    EXPECT_EQ(c.LineColor, clGreen);
    EXPECT_EQ(c.Background, clWhite);
    EXPECT_EQ(c.changes, 1);
    // Neither a plain TPersistent nor null copies anything, yet each call still notifies, taking
    // the count from 1 to 3.
    TPersistent other;
    c.Assign(&other);
    c.Assign(nullptr);
    EXPECT_EQ(c.LineColor, clGreen);
    EXPECT_EQ(c.changes, 3);
    // Only a source of exactly this class is copied, not one derived from it.
    VO_Colors plain;
    plain.Assign(&c);
    // LineColor keeps its default clBtnShadow because the source is a Counted.
    EXPECT_EQ(plain.LineColor, clBtnShadow);
}

} // namespace
