// The pango engine through the platform's own font setup, and byte-identical rendering.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_canvas.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/text_engine.h"
#include "platform/rtl/module_path.h"
#include "platform/rtl/sysutils.h"

namespace {

// Builds the font description that every measurement here uses. Height keeps its sign: most calls
// pass a negative value, and the metrics test shows that a positive one asks for the cell height.
TFontData Font(const char16_t* name, int height, TFontStyles style = TFontStyles()) {
    TFontData f;
    f.Name = name;
    f.Height = height;
    f.Style = style;
    return f;
}

// Tahoma at -11 is the reference width. The other family names are compared against it exactly, so
// any change in how a name maps to an installed face shows up as an inequality.
TEST(PangoText, WindowsFamiliesMapOntoTheInstalledFonts) {
    auto engine = DefaultTextEngine();
    const TSize tahoma = engine->TextExtent(Font(u"Tahoma", -11), u"Hello world");
    EXPECT_GT(tahoma.cx, 40);
    EXPECT_LT(tahoma.cx, 90);
    // A single line's extent is exactly as tall as the font's reported line height, so layout code
    // may use either value.
    EXPECT_EQ(tahoma.cy, engine->GetTextMetrics(Font(u"Tahoma", -11)).tmHeight);
    // The narrow faces share the condensed cut; the wide ones and any other family the normal
    // cut, which is wider.
    for (const char16_t* name : {u"Arial", u"MS Sans Serif", u"MS Shell Dlg"}) {
        EXPECT_EQ(engine->TextExtent(Font(name, -11), u"Hello world"), tahoma) << Utf16ToUtf8(name);
    }
    // Verdana sets the reference for the wider cut, which unknown family names also fall back on.
    const TSize wide = engine->TextExtent(Font(u"Verdana", -11), u"Hello world");
    EXPECT_GT(wide.cx, tahoma.cx);
    for (const char16_t* name : {u"Segoe UI", u"Symbol", u"No Such Family"}) {
        EXPECT_EQ(engine->TextExtent(Font(name, -11), u"Hello world"), wide) << Utf16ToUtf8(name);
    }
    EXPECT_GT(engine->TextExtent(Font(u"Tahoma", -11, fsBold), u"Hello world").cx, tahoma.cx);
    EXPECT_GT(engine->TextExtent(Font(u"Tahoma", -16), u"Hello world").cx, tahoma.cx);
    // A run of narrow letters makes the width depend strongly on the face. Only a difference from
    // Tahoma is checked, not which cut Courier New lands on.
    EXPECT_NE(engine->TextExtent(Font(u"Courier New", -11), u"iiiii").cx, engine->TextExtent(Font(u"Tahoma", -11), u"iiiii").cx);
}

TEST(PangoText, MetricsAreConsistent) {
    auto engine = DefaultTextEngine();
    const TTextMetric tm = engine->GetTextMetrics(Font(u"Tahoma", -11));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 11);
    EXPECT_LE(tm.tmHeight, 16);
    EXPECT_GT(tm.tmAveCharWidth, 3);
    EXPECT_LT(tm.tmAveCharWidth, 11);
    // A positive height asks for the cell height.
    EXPECT_NEAR(engine->GetTextMetrics(Font(u"Tahoma", 20)).tmHeight, 20, 1);
    // Measuring is repeatable (and cached) and additive enough for layout.
    EXPECT_EQ(engine->TextExtent(Font(u"Tahoma", -11), u"abc"), engine->TextExtent(Font(u"Tahoma", -11), u"abc"));
    // An empty string measures zero wide; its height is not checked.
    EXPECT_EQ(engine->TextExtent(Font(u"Tahoma", -11), u"").cx, 0);
}

TEST(PangoText, DrawTextWrapsAndCentresWithRealFonts) {
    TImageCanvas canvas(200, 100);
    TRect r(0, 0, 60, 100);
    // With DT_CALCRECT the call only measures: it returns the wrapped height and may narrow r, but
    // never past 60. Four words in 60 pixels need at least two lines, and the height must be a
    // whole number of lines.
    const int h = canvas.DrawText(u"one two three four", r, DT_WORDBREAK | DT_CALCRECT);
    const int line = canvas.GetTextMetrics().tmHeight;
    EXPECT_GE(h, 2 * line);
    EXPECT_EQ(h % line, 0);
    EXPECT_LE(r.Right, 60);
    // Drawn text leaves ink inside its rectangle and nowhere else.
    canvas.SetTextColor(0x000000);
    TRect box(10, 10, 110, 40);
    // These letters reach both above and below the baseline, so vertical centring must still keep
    // every glyph inside the box.
    canvas.DrawText(u"Ąę Wy", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    int ink = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            COLORREF c = 0;
            canvas.ReadPixel(x, y, c);
            // The test relies on the canvas starting white: any other colour, anti-aliased edges
            // included, counts as ink.
            if (c != 0xFFFFFF) {
                ++ink;
                EXPECT_TRUE(box.Contains(TPoint(x, y))) << x << "," << y;
            }
        }
    }
    // A lower bound, so that a call that drew nothing fails.
    EXPECT_GT(ink, 20);
}

TEST(PangoText, AMissingFontConfigurationIsAClearError) {
    const char* tmp = std::getenv("ARDV_TEST_TMP");
    // The empty folder sits under ARDV_TEST_TMP when that is set, else under /tmp;
    // ForceDirectories creates it if absent.
    const std::string empty = std::string(tmp ? tmp : "/tmp") + "/no_fonts_here";
    ASSERT_TRUE(ForceDirectories(Utf8ToUtf16(empty)));
    setenv("ARDV_PLATFORM_RESOURCES", empty.c_str(), 1);
    // With the resource folder pointing at a folder that holds no font configuration, creating the
    // engine has to throw.
    EXPECT_THROW(CreatePangoTextEngine(), Exception);
    // Cleared so that later tests in this process find resources the usual way. It runs even when
    // the expectation fails, because EXPECT_THROW does not return early.
    unsetenv("ARDV_PLATFORM_RESOURCES");
}

// One picture with text, lines and fills.
std::vector<unsigned char> RenderSample() {
    // A button-face fill, bold Tahoma text over a clear brush and a dotted line put text, fills
    // and pen styles into one small picture.
    TImageCanvas canvas(120, 40);
    canvas.Brush->Color = clBtnFace;
    canvas.FillRect(TRect(0, 0, 120, 40));
    canvas.Font->Name = u"Tahoma";
    canvas.Font->Style = TFontStyles(fsBold);
    canvas.Brush->Style = bsClear;
    canvas.TextOut(4, 4, u"Zażółć gęślą jaźń");
    canvas.Pen->Style = psDot;
    canvas.MoveTo(0, 30);
    canvas.LineTo(120, 30);
    return canvas.EncodePng();
}

// Byte equality, not just equal pixels, is asserted, so the PNG encoding must depend on nothing
// but the drawing calls. The size bound keeps an empty result from passing.
TEST(PangoText, RenderingTheSamePictureTwiceGivesIdenticalPngs) {
    const auto a = RenderSample();
    const auto b = RenderSample();
    EXPECT_GT(a.size(), 100u);
    EXPECT_EQ(a, b);
}

TEST(PlatformResources, AreFoundBesideTheLibraryAndLoad) {
    const std::string dir = PlatformResourceDir();
    // The resource folder is located relative to the library's own folder and must hold the font
    // configuration.
    EXPECT_EQ(dir, PlatformLibraryDir() + "/platform_resources");
    EXPECT_TRUE(std::ifstream(dir + "/fonts.conf").good());
    TBitmap up;
    // A named resource loads as a 7 by 8 bitmap.
    up.LoadFromResourceName(u"UP");
    EXPECT_EQ(up.GetWidth(), 7);
    EXPECT_EQ(up.GetHeight(), 8);
    TImageList list;
    for (const char* name : {"find", "left", "right", "select_all", "options_open", "options_closed", "structure",
                             "remove", "saved_lists", "add"}) {
        const int before = list.Count();
        // AddFromPngFile returns the index of the new image, which equals the count before the
        // call.
        EXPECT_EQ(list.AddFromPngFile(PlatformResourcePath(std::string(name) + ".png")), before) << name;
    }
    EXPECT_EQ(list.Count(), 10);
    for (const char* name : {"msg_error", "msg_warning", "msg_information", "msg_question"}) {
        TBitmap icon;
        icon.LoadFromPngFile(PlatformResourcePath(std::string(name) + ".png"));
        EXPECT_EQ(icon.GetWidth(), 32) << name;
    }
    TBitmap missing;
    // An unknown resource name throws.
    EXPECT_THROW(missing.LoadFromResourceName(u"NO_SUCH_IMAGE"), Exception);
}

TEST(Bitmap, PngRoundTripKeepsPixelsAndTransparency) {
    TBitmap bmp(3, 2);
    bmp.SetPixel(0, 0, clRed);
    bmp.SetPixel(2, 1, static_cast<TColor>(0x123456));
    // ScanLine exposes the raw 32-bit pixel, so writing zero also clears the top byte, which holds
    // alpha.
    bmp.ScanLine(1)[0] = 0x00000000;  // a transparent pixel
    const char* tmp = std::getenv("ARDV_TEST_TMP");
    const std::string dir = tmp ? tmp : "/tmp";
    ASSERT_TRUE(ForceDirectories(Utf8ToUtf16(dir)));
    const std::string path = dir + "/bitmap_roundtrip.png";
    bmp.SavePngFile(path);
    TBitmap back;
    back.LoadFromPngFile(path);
    ASSERT_EQ(back.GetWidth(), 3);
    EXPECT_EQ(back.GetPixel(0, 0), clRed);
    EXPECT_EQ(back.GetPixel(2, 1), static_cast<TColor>(0x123456));
    // The top byte is read back as alpha; any value under half counts as transparent.
    EXPECT_LT(back.ScanLine(1)[0] >> 24, 128u);
    // Loading a file that does not exist throws.
    EXPECT_THROW(back.LoadFromPngFile(dir + "/does_not_exist.png"), Exception);
}

} // namespace
