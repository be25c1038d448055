#pragma once
// The Windows drawing functions (the GDI subset the library uses), on top of TCanvas.
//
// HDC is a TCanvas* (a control's canvas, a bitmap's canvas or a memory DC from
// CreateCompatibleDC); Canvas->Handle gives it. Pens, brushes, fonts, bitmaps and regions are
// heap objects behind typed handles: create them with the Create* functions, select them with
// SelectObject (which returns the previously selected object of the kind, also when that came from
// the canvas's Pen, Brush or Font) and free them with DeleteObject. Stock objects are never freed.
// Handles are checked: an unknown or freed handle is refused (the call fails, nothing happens).
#include <cstdint>
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/region.h"
#include "platform/graphics/text_engine.h"
#include "platform/graphics/types.h"

struct TGdiObject;
struct TGdiPen;
struct TGdiBrush;
struct TGdiFont;
struct TGdiBitmap;
struct TGdiRegion;

using HDC = TCanvas*;
using HGDIOBJ = TGdiObject*;
using HPEN = TGdiPen*;
using HBRUSH = TGdiBrush*;
using HFONT = TGdiFont*;
using HBITMAP = TGdiBitmap*;
using HRGN = TGdiRegion*;
using HICON = TGdiBitmap*;  // an icon is a bitmap whose transparent pixels are left out when drawn

// ---- constants --------------------------------------------------------------------------

// Pen styles (CreatePen, ExtCreatePen). PS_DOT draws alternate pixels.
constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5, PS_INSIDEFRAME = 6;
constexpr int PS_ALTERNATE = 8;
constexpr int PS_STYLE_MASK = 0x0F;
constexpr int PS_COSMETIC = 0x00000000, PS_GEOMETRIC = 0x00010000;
constexpr int PS_ENDCAP_ROUND = 0, PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200;
constexpr int PS_JOIN_ROUND = 0, PS_JOIN_BEVEL = 0x1000, PS_JOIN_MITER = 0x2000;

// Brush styles and hatches.
constexpr unsigned BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3;
constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5;

// Line drawing modes (SetROP2).
constexpr int R2_BLACK = 1, R2_NOTCOPYPEN = 4, R2_NOT = 6, R2_XORPEN = 7, R2_NOP = 11, R2_NOTXORPEN = 10,
              R2_COPYPEN = 13, R2_WHITE = 16;

// Stock objects.
constexpr int WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4, NULL_BRUSH = 5,
              HOLLOW_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11,
              ANSI_VAR_FONT = 12, SYSTEM_FONT = 13, DEVICE_DEFAULT_FONT = 14, SYSTEM_FIXED_FONT = 16,
              DEFAULT_GUI_FONT = 17, DC_BRUSH = 18, DC_PEN = 19;

// Object kinds (GetObjectType, GetCurrentObject).
constexpr unsigned OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_FONT = 6, OBJ_BITMAP = 7, OBJ_REGION = 8,
                   OBJ_MEMDC = 10, OBJ_EXTPEN = 11;

// Regions.
constexpr int RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;
constexpr int RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;

// Font weights, charsets and pitches (LOGFONTW).
constexpr int FW_DONTCARE = 0, FW_THIN = 100, FW_LIGHT = 300, FW_NORMAL = 400, FW_MEDIUM = 500, FW_SEMIBOLD = 600,
              FW_BOLD = 700, FW_HEAVY = 900;
constexpr BYTE DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2;
constexpr int LF_FACESIZE = 32;

// DrawStateW.
constexpr unsigned DST_COMPLEX = 0x0, DST_TEXT = 0x1, DST_PREFIXTEXT = 0x2, DST_ICON = 0x3, DST_BITMAP = 0x4;
constexpr unsigned DSS_NORMAL = 0x0, DSS_UNION = 0x10, DSS_DISABLED = 0x20, DSS_MONO = 0x80, DSS_HIDEPREFIX = 0x200,
                   DSS_PREFIXONLY = 0x400, DSS_RIGHT = 0x8000;

// GetDeviceCaps.
constexpr int HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14, LOGPIXELSX = 88, LOGPIXELSY = 90;

// System colour indexes (GetSysColor, GetSysColorBrush; also (HBRUSH)(COLOR_x + 1) in FillRect).
constexpr int COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_DESKTOP = 1, COLOR_ACTIVECAPTION = 2,
              COLOR_INACTIVECAPTION = 3, COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_MENUTEXT = 7,
              COLOR_WINDOWTEXT = 8, COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10, COLOR_INACTIVEBORDER = 11,
              COLOR_APPWORKSPACE = 12, COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15,
              COLOR_3DFACE = 15, COLOR_BTNSHADOW = 16, COLOR_3DSHADOW = 16, COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18,
              COLOR_INACTIVECAPTIONTEXT = 19, COLOR_BTNHIGHLIGHT = 20, COLOR_3DHIGHLIGHT = 20, COLOR_3DDKSHADOW = 21,
              COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23, COLOR_INFOBK = 24, COLOR_HOTLIGHT = 26,
              COLOR_GRADIENTACTIVECAPTION = 27, COLOR_GRADIENTINACTIVECAPTION = 28, COLOR_MENUHILIGHT = 29,
              COLOR_MENUBAR = 30;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// ---- objects behind the handles ---------------------------------------------------------

// Use them through the functions below.
struct TGdiObject {
    explicit TGdiObject(unsigned kind) : Kind(kind) {}
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;
    virtual ~TGdiObject() = default;
    const unsigned Kind;
    bool Stock = false;
};

struct TGdiPen : TGdiObject {
    explicit TGdiPen(const TPenData& d) : TGdiObject(OBJ_PEN), Data(d) {}
    TPenData Data;
};

struct TGdiBrush : TGdiObject {
    explicit TGdiBrush(const TBrushData& d) : TGdiObject(OBJ_BRUSH), Data(d) {}
    TBrushData Data;
    std::unique_ptr<TBitmap> Pattern;  // own copy for pattern brushes
    int SysColor = -1;                 // a system-colour brush resolves its colour on use
    TBrushData Resolved() const {
        TBrushData d = Data;
        if (SysColor >= 0) d.Color = static_cast<TColor>(GetSystemColorRGB(SysColor));
        return d;
    }
};

struct TGdiFont : TGdiObject {
    explicit TGdiFont(const TFontData& d) : TGdiObject(OBJ_FONT), Data(d) {}
    TFontData Data;
};

struct TGdiBitmap : TGdiObject {
    TGdiBitmap() : TGdiObject(OBJ_BITMAP) {}
    TBitmap Image;
    HDC SelectedInto = nullptr;
};

struct TGdiRegion : TGdiObject {
    TGdiRegion() : TGdiObject(OBJ_REGION) {}
    TRegion Region;
};


// ---- records ----------------------------------------------------------------------------

struct LOGFONTW {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 1;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char16_t lfFaceName[LF_FACESIZE] = {};
};

struct LOGBRUSH {
    unsigned lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    std::uintptr_t lbHatch = 0;  // hatch style, or the HBITMAP of a pattern brush
};

struct LOGPEN {
    unsigned lopnStyle = PS_SOLID;
    POINT lopnWidth;
    COLORREF lopnColor = 0;
};

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    std::uint16_t bmPlanes = 1;
    std::uint16_t bmBitsPixel = 32;
    void* bmBits = nullptr;
};

// Conversions between the framework's font and the Windows record.
LOGFONTW FontDataToLogFont(const TFontData& font);
TFontData LogFontToFontData(const LOGFONTW& lf);

// ---- objects ----------------------------------------------------------------------------

HGDIOBJ GetStockObject(int index);
bool DeleteObject(HGDIOBJ object);               // false for stock objects and unknown handles
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);    // the previous object of the kind; null on failure
unsigned GetObjectType(HGDIOBJ object);          // 0 for unknown handles
int GetObjectW(HGDIOBJ object, int size, void* out);  // LOGFONTW, LOGPEN, LOGBRUSH or BITMAP; 0 on failure
HGDIOBJ GetCurrentObject(HDC dc, unsigned kind);

HPEN CreatePen(int style, int width, COLORREF color);
HPEN ExtCreatePen(unsigned style, unsigned width, const LOGBRUSH* brush, unsigned styleCount, const unsigned* styles);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);  // the brush keeps its own copy of the pixels
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HBRUSH GetSysColorBrush(int index);         // a stock brush per system colour (follows table changes)
HFONT CreateFontIndirectW(const LOGFONTW* font);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateBitmapFromImage(const TBitmap& image);  // a copy of the image's pixels
// The platform's own images by resource name ("UP", "DOWN", "PIN"); module is ignored.
HBITMAP LoadBitmapW(void* module, const char16_t* name);
TBitmap* BitmapOf(HBITMAP bitmap);  // the pixels behind a bitmap handle (null for unknown handles)

COLORREF GetSysColor(int index);

// Resource ids as names, and the system icons (32 x 32, from the platform's resources).
inline const char16_t* MAKEINTRESOURCEW(int id) {
    return reinterpret_cast<const char16_t*>(static_cast<std::uintptr_t>(static_cast<std::uint16_t>(id)));
}
inline bool IS_INTRESOURCE(const char16_t* name) { return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF; }
inline const char16_t* const IDI_APPLICATION = MAKEINTRESOURCEW(32512);
inline const char16_t* const IDI_HAND = MAKEINTRESOURCEW(32513);
inline const char16_t* const IDI_QUESTION = MAKEINTRESOURCEW(32514);
inline const char16_t* const IDI_EXCLAMATION = MAKEINTRESOURCEW(32515);
inline const char16_t* const IDI_ASTERISK = MAKEINTRESOURCEW(32516);
inline const char16_t* const IDI_ERROR = IDI_HAND;
inline const char16_t* const IDI_WARNING = IDI_EXCLAMATION;
inline const char16_t* const IDI_INFORMATION = IDI_ASTERISK;
// A system icon (module null and an IDI_ id; shared, never destroyed) or a platform image by name.
// Null when there is no such icon (IDI_APPLICATION has none).
HICON LoadIconW(void* module, const char16_t* name);
bool DrawIcon(HDC dc, int x, int y, HICON icon);
bool DestroyIcon(HICON icon);  // false for shared system icons

// ---- device contexts --------------------------------------------------------------------

HDC CreateCompatibleDC(HDC dc);  // a memory DC (1 x 1 until a bitmap is selected into it)
bool DeleteDC(HDC dc);           // only for memory DCs
int GetDeviceCaps(HDC dc, int index);
int SaveDC(HDC dc);
bool RestoreDC(HDC dc, int level);

COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);

bool SetWindowOrgEx(HDC dc, int x, int y, POINT* old);
bool GetWindowOrgEx(HDC dc, POINT* out);
bool OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* old);
bool SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
bool GetViewportOrgEx(HDC dc, POINT* out);
bool OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old);

// ---- regions and clipping ---------------------------------------------------------------

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
bool PtInRegion(HRGN region, int x, int y);
int GetRgnBox(HRGN region, RECT* out);
const TRegion* RegionOf(HRGN region);
int SelectClipRgn(HDC dc, HRGN region);  // a copy, in device coordinates; null removes clipping
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* out);
bool RectVisible(HDC dc, const RECT* rect);
bool PtVisible(HDC dc, int x, int y);

// ---- drawing ----------------------------------------------------------------------------

bool MoveToEx(HDC dc, int x, int y, POINT* old);
// The current position: where MoveToEx put the pen, or where the last line or TextOut ended.
bool GetCurrentPositionEx(HDC dc, POINT* out);
bool LineTo(HDC dc, int x, int y);
bool Polyline(HDC dc, const POINT* points, int count);
bool Polygon(HDC dc, const POINT* points, int count);
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
bool Ellipse(HDC dc, int left, int top, int right, int bottom);
// brush may also be (HBRUSH)(COLOR_x + 1), a system colour.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
bool InvertRect(HDC dc, const RECT* rect);
bool DrawFocusRect(HDC dc, const RECT* rect);  // a dotted xor frame: drawing it twice removes it
bool PatBlt(HDC dc, int x, int y, int width, int height, unsigned rop);
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, unsigned rop);
COLORREF GetPixel(HDC dc, int x, int y);  // CLR_INVALID outside the surface
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// DST_BITMAP only (data is the HBITMAP): DSS_NORMAL, DSS_DISABLED (the grayed look) and DSS_MONO
// (the image's dark pixels in the brush colour; black without a brush). width/height 0: the
// bitmap's own size.
bool DrawStateW(HDC dc, HBRUSH brush, void* callback, std::intptr_t data, std::uintptr_t wdata, int x, int y,
                int width, int height, unsigned flags);

// ---- text -------------------------------------------------------------------------------

// count -1: text is zero-terminated. dx (character advances) is ignored.
bool ExtTextOutW(HDC dc, int x, int y, unsigned options, const RECT* rect, const char16_t* text, unsigned count,
                 const int* dx);
bool TextOutW(HDC dc, int x, int y, const char16_t* text, int count);
int DrawTextW(HDC dc, const char16_t* text, int count, RECT* rect, unsigned format);
bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size);
bool GetTextMetricsW(HDC dc, TEXTMETRIC* metrics);

// (a * b) / c rounded to the nearest integer (halves away from zero); -1 when c is 0.
int MulDiv(int a, int b, int c);
