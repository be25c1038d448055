// The Windows drawing functions: object selection, memory DCs, regions, system brushes, DrawState.
#include "platform/graphics/gdi.h"

#include <array>

#include "tests/platform/graphics/canvas_fixture.h"

namespace {

using Gdi = ImageCanvasTest;

// The framework font is set through the canvas properties, and the test then checks that the
// handle returned by SelectObject reads back as a LOGFONTW carrying those same values.
TEST_F(Gdi, SelectObjectHandsBackTheFrameworkFontSoItsRecordCanBeRead) {
    canvas->Font->Name = u"Tahoma";
    canvas->Font->Height = -11;
    canvas->Font->Style = TFontStyles(fsBold);
    HDC dc = canvas->Handle;
    // Selecting a stock font and back reveals the font in the device context.
    HGDIOBJ font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    ASSERT_NE(font, nullptr);
    // Swapping the framework font back in returns the stock font, which confirms the device
    // context kept track of both selections.
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    LOGFONTW lf;
    ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"Tahoma");
    // After the round trip, the canvas state still holds exactly the framework font's data.
    EXPECT_EQ(canvas->State().Font, canvas->Font->Data());

    // A variant made from the record is a font of its own.
    lf.lfItalic = 1;
    HFONT italic = CreateFontIndirectW(&lf);
    // Selecting a font created from the record updates the canvas state. It is deselected before
    // DeleteObject, because deleting a selected object is refused (see the memory DC test).
    SelectObject(dc, italic);
    EXPECT_TRUE(canvas->State().Font.Style.Contains(fsItalic));
    SelectObject(dc, font);
    EXPECT_TRUE(DeleteObject(italic));
}

TEST_F(Gdi, NestedPenSelectionsRestoreInOrder) {
    canvas->Pen->Color = clRed;
    HDC dc = canvas->Handle;
    HPEN blue = CreatePen(PS_SOLID, 1, 0xFF0000);
    HPEN dotted = ExtCreatePen(PS_GEOMETRIC | PS_DOT, 1, std::array<LOGBRUSH, 1>{LOGBRUSH{BS_SOLID, 0x00FF00, 0}}.data(), 0, nullptr);
    // first receives the framework's own pen, which is later used to restore it.
    HGDIOBJ first = SelectObject(dc, blue);
    HGDIOBJ second = SelectObject(dc, dotted);
    EXPECT_EQ(second, blue);
    MoveToEx(dc, 0, 0, nullptr);
    // The green geometric dotted pen marks every other pixel along the line.
    LineTo(dc, 6, 0);
    EXPECT_EQ(Row(0, 0, 7, 0x00FF00), "#.#.#..");
    SelectObject(dc, second);
    MoveToEx(dc, 0, 1, nullptr);
    LineTo(dc, 3, 1);
    // Reselecting the blue pen draws COLORREF 0xFF0000 again, while the framework's clRed shows as
    // 0x0000FF.
    EXPECT_EQ(At(1, 1), 0xFF0000u);
    SelectObject(dc, first);  // the framework's red pen again
    MoveToEx(dc, 0, 2, nullptr);
    LineTo(dc, 3, 2);
    EXPECT_EQ(At(1, 2), 0x0000FFu);
    // The drawing mode stays with the device when pens change.
    SetROP2(dc, R2_XORPEN);
    SelectObject(dc, blue);
    MoveToEx(dc, 0, 3, nullptr);
    LineTo(dc, 3, 3);
    // 0xFFFFFF ^ 0xFF0000 = 0x00FFFF. The mode set by SetROP2 survives the pen change because it
    // belongs to the device, not the pen.
    EXPECT_EQ(At(1, 3), 0x00FFFFu);  // white xor blue
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
    // Both created pens are deselected before being deleted.
    SelectObject(dc, first);
    EXPECT_TRUE(DeleteObject(blue));
    EXPECT_TRUE(DeleteObject(dotted));
}

TEST_F(Gdi, FreedStockAndForeignHandlesAreRefused) {
    HBRUSH brush = CreateSolidBrush(0x0000FF);
    EXPECT_TRUE(DeleteObject(brush));
    // A handle that was already deleted is invalid: deleting again fails, selecting returns null,
    // and FillRect returns 0 and leaves the pixels white.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(canvas->Handle, brush), nullptr);
    // Stock objects refuse deletion but remain valid, still reporting their type.
    EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
    const RECT r(0, 0, 2, 2);
    EXPECT_EQ(FillRect(canvas->Handle, &r, brush), 0);
    EXPECT_EQ(At(0, 0), 0xFFFFFFu);
}

TEST_F(Gdi, SystemColourBrushesFollowTheScheme) {
    const RECT r(0, 0, 2, 2);
    // Passing a system colour index plus one as a brush handle fills with that system colour.
    FillRect(canvas->Handle, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    EXPECT_EQ(At(0, 0), GetSysColor(COLOR_BTNFACE));
    // The brush from GetSysColorBrush follows changes to the colour table made after the first
    // fill.
    SetSystemColorRGB(sciBtnFace, 0x123456);
    const RECT r2(4, 0, 6, 2);
    FillRect(canvas->Handle, &r2, GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(At(4, 0), 0x123456u);
}

TEST_F(Gdi, MemoryDCsDrawIntoTheSelectedBitmap) {
    HBITMAP bitmap = CreateCompatibleBitmap(canvas->Handle, 4, 3);
    HDC mem = CreateCompatibleDC(canvas->Handle);
    HGDIOBJ old = SelectObject(mem, bitmap);
    ASSERT_NE(old, nullptr);
    // Selecting the 4 × 3 bitmap sizes the memory DC to match it.
    EXPECT_EQ(mem->Width(), 4);
    const RECT r(1, 1, 3, 2);
    HBRUSH red = CreateSolidBrush(0x0000FF);
    FillRect(mem, &r, red);
    EXPECT_FALSE(DeleteObject(bitmap));  // still selected
    BitBlt(canvas->Handle, 10, 10, 4, 3, mem, 0, 0, SRCCOPY);
    // The fill covered x 1 to 2 on row 1. Copied to (10, 10), that appears as x 11 to 12 on row
    // 11.
    EXPECT_EQ(Row(11, 10, 14, 0x0000FF), ".##.");
    SelectObject(mem, old);
    // After deselection the bitmap keeps what was drawn into it.
    EXPECT_EQ(BitmapOf(bitmap)->GetPixel(1, 1), clRed);
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_FALSE(DeleteDC(canvas->Handle));  // not a memory DC
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteObject(red);
}

TEST_F(Gdi, RegionsCombineAndClip) {
    HRGN a = CreateRectRgn(0, 0, 4, 1);
    HRGN b = CreateRectRgn(2, 0, 6, 1);
    HRGN x = CreateRectRgn(0, 0, 0, 0);
    // a covers x 0 to 3 and b covers x 2 to 5. XOR leaves 0 to 1 and 4 to 5, two separate pieces,
    // hence COMPLEXREGION.
    EXPECT_EQ(CombineRgn(x, a, b, RGN_XOR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(x, 1, 0));
    EXPECT_FALSE(PtInRegion(x, 2, 0));
    SelectClipRgn(canvas->Handle, x);
    HBRUSH red = CreateSolidBrush(0x0000FF);
    const RECT all(0, 0, 10, 10);
    FillRect(canvas->Handle, &all, red);
    // The fill covers everything, but only the two clip pieces receive paint.
    EXPECT_EQ(Row(0, 0, 7, 0x0000FF), "##..##.");
    RECT box;
    EXPECT_EQ(GetClipBox(canvas->Handle, &box), COMPLEXREGION);
    // The clip box is the bounding rectangle of both pieces, not the pieces themselves.
    EXPECT_EQ(box, TRect(0, 0, 6, 1));
    const RECT hidden(7, 0, 9, 1);
    EXPECT_FALSE(RectVisible(canvas->Handle, &hidden));
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(a), static_cast<HGDIOBJ>(b), static_cast<HGDIOBJ>(x), static_cast<HGDIOBJ>(red)})
        EXPECT_TRUE(DeleteObject(o));
}

TEST_F(Gdi, DrawStateShowsResourceBitmapsDisabledAndMono) {
    HBITMAP up = LoadBitmapW(nullptr, u"UP");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(LoadBitmapW(nullptr, u"NO_SUCH_IMAGE"), nullptr);
    HDC dc = canvas->Handle;
    // The same bitmap is drawn disabled at x 0 and mono at x 10, each in a 7 × 8 area.
    EXPECT_TRUE(DrawStateW(dc, nullptr, nullptr, reinterpret_cast<std::intptr_t>(up), 0, 0, 0, 7, 8, DST_BITMAP | DSS_DISABLED));
    EXPECT_TRUE(DrawStateW(dc, nullptr, nullptr, reinterpret_cast<std::intptr_t>(up), 0, 10, 0, 7, 8, DST_BITMAP | DSS_MONO));
    int shadow = 0, black = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 7; ++x) {
            shadow += At(x, y) == GetSysColor(COLOR_BTNSHADOW);
            black += At(10 + x, y) == 0;
        }
    }
    // Disabled pixels use the button-shadow colour and mono pixels use black. Equal counts mean
    // both styles mark the same pixels, and more than 5 shows something was actually drawn.
    EXPECT_GT(shadow, 5);
    EXPECT_EQ(shadow, black);  // the same ink, in the two looks
    DeleteObject(up);
}

TEST_F(Gdi, FocusRectanglesDrawnTwiceVanish) {
    const RECT r(1, 1, 8, 6);
    DrawFocusRect(canvas->Handle, &r);
    // The focus rectangle is a dotted outline, and drawing it twice at the same place restores the
    // original pixels.
    EXPECT_EQ(Row(1, 0, 9, 0x000000), ".#.#.#.#.");
    DrawFocusRect(canvas->Handle, &r);
    EXPECT_EQ(Row(1, 0, 9, 0x000000), ".........");
}

TEST_F(Gdi, TextFunctionsUseTheDeviceState) {
    HDC dc = canvas->Handle;
    SetTextColor(dc, 0x0000FF);
    SetBkMode(dc, TRANSPARENT);
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32W(dc, u"abc", 3, &size));
    // "abc" is 3 × 7 = 21 wide and one line of 13 high.
    EXPECT_EQ(size, TSize(21, 13));
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    RECT r(0, 0, 100, 100);
    // A length of −1 lets DrawTextW use the whole string. The "\n" splits it into two lines of 14
    // width, 26 in all.
    EXPECT_EQ(DrawTextW(dc, u"ab\ncd", -1, &r, DT_CALCRECT), 26);
    EXPECT_EQ(r, TRect(0, 0, 14, 26));
    ExtTextOutW(dc, 0, 0, 0, nullptr, u"W", 1, nullptr);
    // The glyph is drawn in the colour set through the DC, not the canvas's own setting.
    EXPECT_EQ(At(2, 8), 0x0000FFu);
}

TEST_F(Gdi, TheCurrentPositionIsWhereTheLastMoveOrLineEnded) {
    HDC dc = canvas->Handle;
    POINT p;
    MoveToEx(dc, 7, 3, nullptr);
    ASSERT_TRUE(GetCurrentPositionEx(dc, &p));
    EXPECT_EQ(p, TPoint(7, 3));
    LineTo(dc, 12, 9);
    GetCurrentPositionEx(dc, &p);
    EXPECT_EQ(p, TPoint(12, 9));
    // Text drawn the Windows way leaves the position alone.
    ExtTextOutW(dc, 0, 0, 0, nullptr, u"abc", 3, nullptr);
    GetCurrentPositionEx(dc, &p);
    EXPECT_EQ(p, TPoint(12, 9));
    // A null point or a null DC makes the call fail.
    EXPECT_FALSE(GetCurrentPositionEx(dc, nullptr));
    EXPECT_FALSE(GetCurrentPositionEx(nullptr, &p));
}

TEST_F(Gdi, ABoldWidthTellsBoldVariantsOfTheCurrentFontApart) {
    // This engine takes a fourth argument that sets the bold character width: 9 here, where
    // regular characters are 7.
    canvas->SetTextEngine(std::make_shared<TFixedTextEngine>(7, 13, 10, 9));
    HDC dc = canvas->Handle;
    SetTextColor(dc, 0x0000FF);
    LOGFONTW lf;
    ASSERT_EQ(GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof lf, &lf), static_cast<int>(sizeof lf));
    lf.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectW(&lf);
    SIZE regular, heavy;
    GetTextExtentPoint32W(dc, u"ab", 2, &regular);
    HGDIOBJ old = SelectObject(dc, bold);
    GetTextExtentPoint32W(dc, u"ab", 2, &heavy);
    TEXTMETRIC tm;
    GetTextMetricsW(dc, &tm);
    ExtTextOutW(dc, 0, 0, 0, nullptr, u"ab", 2, nullptr);
    EXPECT_EQ(regular, TSize(14, 13));
    // Bold "ab" is 2 × 9 = 18 wide against 2 × 7 = 14 for regular, because the created bold font
    // is recognised as a variant of the current one.
    EXPECT_EQ(heavy, TSize(18, 13));
    EXPECT_EQ(tm.tmAveCharWidth, 9);
    EXPECT_EQ(Row(8, 0, 19, 0x0000FF), "########.########..");  // boxes one pixel narrower than a character
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(bold));
}

TEST(GdiValues, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, result;
    } cases[] = {{8, 96, 72, 11}, {-8, 96, 72, -11}, {10, 96, 72, 13}, {3, 1, 2, 2}, {-3, 1, 2, -2}, {1, 1, 0, -1},
                 {2147483647, 2, 2, 2147483647}};
    // 8 × 96 / 72 ≈ 10.67 gives 11, and 3 / 2 = 1.5 gives 2 (−2 for negative input). Dividing by 0
    // gives −1. 2147483647 × 2 overflows 32 bits, yet the result is exact, so the product must be
    // held wider.
    for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(GdiValues, LogFontRoundTrip) {
    TFontData f;
    f.Name = u"Segoe UI";
    f.Height = -12;
    f.Style = TFontStyles(fsItalic) << fsStrikeOut;
    f.Charset = EASTEUROPE_CHARSET;
    // Name, height, style set and charset all survive the conversion to LOGFONT and back.
    EXPECT_EQ(LogFontToFontData(FontDataToLogFont(f)), f);
}

} // namespace

namespace {

TEST_F(Gdi, SystemIconsAreSharedAndDrawnWithTheirTransparency) {
    HICON error = LoadIconW(nullptr, IDI_ERROR);
    ASSERT_NE(error, nullptr);
    // IDI_HAND returns the same handle as IDI_ERROR, while other identifiers give different icons
    // or null.
    EXPECT_EQ(LoadIconW(nullptr, IDI_HAND), error);
    EXPECT_NE(LoadIconW(nullptr, IDI_QUESTION), error);
    EXPECT_EQ(LoadIconW(nullptr, IDI_APPLICATION), nullptr);
    // The shared icon refuses DestroyIcon.
    EXPECT_FALSE(DestroyIcon(error));
    EXPECT_EQ(BitmapOf(error)->GetWidth(), 32);
    ASSERT_TRUE(DrawIcon(canvas->Handle, 4, 0, error));
    // Drawn at x 4, the icon's transparent corner leaves the white background showing, and its
    // middle row is red.
    EXPECT_EQ(At(4, 0), 0xFFFFFFu);    // the round icon's corner is transparent
    EXPECT_EQ(At(4 + 16, 3), RGB(205, 30, 30));  // the red disc
}

} // namespace
