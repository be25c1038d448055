#pragma once
// TColor: the framework's colour value. Plain colours keep the Windows layout 0x00BBGGRR; system
// colours keep their own identity (0xFF000000 | system colour index) until ColorToRGB resolves
// them through the process's system-colour table, so code may compare them as stored.
#include <cstdint>

#include "platform/graphics/types.h"

using TColor = int;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<unsigned>(index & 0xFF)); }
constexpr bool IsSystemColor(TColor c) { return (static_cast<unsigned>(c) & 0xFF000000u) == 0xFF000000u; }

// System colour indexes (the Windows COLOR_* numbering).
enum TSystemColorIndex : int {
    sciScrollBar = 0, sciBackground = 1, sciActiveCaption = 2, sciInactiveCaption = 3, sciMenu = 4,
    sciWindow = 5, sciWindowFrame = 6, sciMenuText = 7, sciWindowText = 8, sciCaptionText = 9,
    sciActiveBorder = 10, sciInactiveBorder = 11, sciAppWorkSpace = 12, sciHighlight = 13,
    sciHighlightText = 14, sciBtnFace = 15, sciBtnShadow = 16, sciGrayText = 17, sciBtnText = 18,
    sciInactiveCaptionText = 19, sciBtnHighlight = 20, sci3DDkShadow = 21, sci3DLight = 22,
    sciInfoText = 23, sciInfoBk = 24, sciHotLight = 26, sciGradientActiveCaption = 27,
    sciGradientInactiveCaption = 28, sciMenuHighlight = 29, sciMenuBar = 30,
    sciCount = 31
};

constexpr TColor clScrollBar = SystemColor(sciScrollBar);
constexpr TColor clBackground = SystemColor(sciBackground);
constexpr TColor clActiveCaption = SystemColor(sciActiveCaption);
constexpr TColor clInactiveCaption = SystemColor(sciInactiveCaption);
constexpr TColor clMenu = SystemColor(sciMenu);
constexpr TColor clWindow = SystemColor(sciWindow);
constexpr TColor clWindowFrame = SystemColor(sciWindowFrame);
constexpr TColor clMenuText = SystemColor(sciMenuText);
constexpr TColor clWindowText = SystemColor(sciWindowText);
constexpr TColor clCaptionText = SystemColor(sciCaptionText);
constexpr TColor clActiveBorder = SystemColor(sciActiveBorder);
constexpr TColor clInactiveBorder = SystemColor(sciInactiveBorder);
constexpr TColor clAppWorkSpace = SystemColor(sciAppWorkSpace);
constexpr TColor clHighlight = SystemColor(sciHighlight);
constexpr TColor clHighlightText = SystemColor(sciHighlightText);
constexpr TColor clBtnFace = SystemColor(sciBtnFace);
constexpr TColor clBtnShadow = SystemColor(sciBtnShadow);
constexpr TColor clGrayText = SystemColor(sciGrayText);
constexpr TColor clBtnText = SystemColor(sciBtnText);
constexpr TColor clInactiveCaptionText = SystemColor(sciInactiveCaptionText);
constexpr TColor clBtnHighlight = SystemColor(sciBtnHighlight);
constexpr TColor cl3DDkShadow = SystemColor(sci3DDkShadow);
constexpr TColor cl3DLight = SystemColor(sci3DLight);
constexpr TColor clInfoText = SystemColor(sciInfoText);
constexpr TColor clInfoBk = SystemColor(sciInfoBk);
constexpr TColor clHotLight = SystemColor(sciHotLight);
constexpr TColor clGradientActiveCaption = SystemColor(sciGradientActiveCaption);
constexpr TColor clGradientInactiveCaption = SystemColor(sciGradientInactiveCaption);
constexpr TColor clMenuHighlight = SystemColor(sciMenuHighlight);
constexpr TColor clMenuBar = SystemColor(sciMenuBar);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// A system colour becomes its RGB value from the system-colour table; any other value is
// returned as it is (clNone and clDefault included).
TColor ColorToRGB(TColor color);
// ColorToRGB as a COLORREF for the drawing functions (the top byte cleared).
COLORREF ColorToColorRef(TColor color);

// How well text of one colour reads on the other, as legibility is usually judged: the ratio of
// their relative luminances (each plus 0.05), from 1 for equal colours to 21 for black on white;
// 4.5 reads well. System colours count as their RGB values now.
double contrast_ratio(TColor a, TColor b);

// The process's system-colour table (one instance, shared through the platform library).
// Index as TSystemColorIndex; out-of-range reads give 0 and writes are ignored.
COLORREF GetSystemColorRGB(int index);
void SetSystemColorRGB(int index, COLORREF rgb);
// Puts back the classic default scheme (tests call it after changing faces).
void ResetSystemColors();
