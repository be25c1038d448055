// The window system's metrics and the non-client metrics with their fonts.
#include "platform/vcl/system_parameters.h"

#include <gtest/gtest.h>

#include "platform/vcl/scroll_bar_model.h"
#include "platform/vcl/screen.h"

namespace {

// The scroll-bar metrics equal the shared kScrollBarSize, the screen width comes from Screen, and
// an index the table does not know (999) reads as 0.
TEST(SystemParameters, MetricsFollowTheScreenAndTheScrollBars) {
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), kScrollBarSize);
    EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), kScrollBarSize);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), Screen->Width());
    EXPECT_EQ(GetSystemMetrics(999), 0);
}

TEST(SystemParameters, TheNonClientMetricsNeedTheirOwnSize) {
    NONCLIENTMETRICSW m;
    m.lfMessageFont.lfHeight = 77;
    // The size 504 is refused, and m keeps the 77 set just before, which is how the test sees that
    // nothing was written.
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 504, &m, 0));
    EXPECT_EQ(m.lfMessageFont.lfHeight, 77) << "left as it was";
    // An unknown action code is refused even with the right size.
    EXPECT_FALSE(SystemParametersInfoW(0x1234, sizeof m, &m, 0));
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0));
    // A default TFontData stands for the UI font that the message font must match in name and
    // height.
    const TFontData ui;
    EXPECT_EQ(LogFontToFontData(m.lfMessageFont).Name, ui.Name);
    EXPECT_EQ(m.lfMessageFont.lfHeight, ui.Height);
    EXPECT_EQ(m.lfCaptionFont.lfWeight, FW_BOLD);
    EXPECT_EQ(m.iScrollWidth, kScrollBarSize);
}

}  // namespace
