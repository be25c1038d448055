#pragma once
// TCanvas: a drawing surface with the framework's canvas interface and the Windows device-context
// semantics underneath.
//
// The basic geometry and colour types (TRect/RECT, TPoint/POINT, TSize/SIZE, COLORREF, RGB) live in
// platform/graphics/types.h, TColor and the colour constants in platform/graphics/colors.h; neither
// needs any drawing library.
//
// Semantics: integer coordinates; rectangles are half-open (right and bottom excluded); lines
// exclude their end point; nothing is antialiased but text. Logical coordinates become device
// coordinates through the origins: device = logical - WindowOrg + ViewportOrg.
//
// Two layers of state, as in the framework:
//  - the objects Pen, Brush and Font. The framework-level operations (FillRect, Rectangle, TextOut,
//    TextRect, LineTo...) first "realize" a changed object into the device state: the pen, the brush
//    (and with it the background: opaque in Brush->Color for bsSolid, else transparent) and the font
//    (and with it the text colour from Font->Color);
//  - the device state (DC): the selected pen, brush and font data, text colour, background colour
//    and mode, the pen position, clipping and origins. The Windows-style operations (SetTextColor,
//    ExtTextOut, DrawText, SelectPen...) read and change only this layer. SaveDC/RestoreDC save and
//    restore it (not the objects).
// The Windows drawing functions (SelectObject, ExtTextOutW, DrawTextW, BitBlt...) are in
// platform/graphics/gdi.h, with HDC = TCanvas* (Canvas->Handle).
// Drawing is done by an implementation through the protected Do* hooks: TImageCanvas
// (image_canvas.h: pixels, PNG output) and TRecordingCanvas (recording_canvas.h: a log of
// primitives for drawing tests).
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/graphics/brush.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/font.h"
#include "platform/graphics/pen.h"
#include "platform/graphics/region.h"
#include "platform/graphics/text_engine.h"
#include "platform/graphics/types.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/unicode_string.h"

class TBitmap;

// Raster operations of BitBlt (the Windows values).
constexpr unsigned SRCCOPY = 0x00CC0020;
constexpr unsigned SRCPAINT = 0x00EE0086;
constexpr unsigned SRCAND = 0x008800C6;
constexpr unsigned SRCINVERT = 0x00660046;
constexpr unsigned NOTSRCCOPY = 0x00330008;
constexpr unsigned DSTINVERT = 0x00550009;
constexpr unsigned PATCOPY = 0x00F00021;
constexpr unsigned BLACKNESS = 0x00000042;
constexpr unsigned WHITENESS = 0x00FF0062;

// The device state of a canvas (what SaveDC saves).
struct TDeviceState {
    TPenData Pen;
    TBrushData Brush;
    TFontData Font;
    COLORREF TextColor = 0x000000;
    COLORREF BkColor = 0xFFFFFF;
    int BkMode = OPAQUE;
    TPoint PenPos;
    TPoint WindowOrg;
    TPoint ViewportOrg;
    std::optional<TRegion> Clip;  // device coordinates; none = the whole surface
    // The Windows-style objects (gdi.h) the pen, brush and font data came from; null when they
    // came from the framework objects or a Select* call.
    const void* PenObject = nullptr;
    const void* BrushObject = nullptr;
    const void* FontObject = nullptr;
};

class TCanvas : public TPersistent {
    // Owners of Pen, Brush and Font (declared first, so they exist before the pointers below).
    std::unique_ptr<TPen> pen_;
    std::unique_ptr<TBrush> brush_;
    std::unique_ptr<TFont> font_;

public:
    TCanvas();
    ~TCanvas() override;

    // ---- framework level -------------------------------------------------------------
    TPen* const Pen;
    TBrush* const Brush;
    TFont* const Font;
    TNotifyEvent OnChange;  // after every drawing operation, when assigned
    // The device context of the Windows-style functions (gdi.h: HDC is TCanvas*).
    TCanvas* const Handle{this};
    // Storage of the Windows-style layer for this canvas (gdi.cpp).
    std::shared_ptr<void> GdiData;

    TPoint GetPenPos() const;
    void SetPenPos(const TPoint& p);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);  // the end point is not drawn; the pen position moves there
    void Polyline(const std::vector<TPoint>& points);
    void Polygon(const std::vector<TPoint>& points);  // outlined with the pen, filled with the brush
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int x1, int y1, int x2, int y2, int w, int h);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void FillRect(const TRect& r);   // with Brush, no outline
    void FrameRect(const TRect& r);  // a one-pixel frame inside r in Brush
    void TextOut(int x, int y, const UnicodeString& text);  // the pen moves to the text's end
    void TextRect(const TRect& r, int x, int y, const UnicodeString& text);  // clipped to r, opaque per Brush
    int TextWidth(const UnicodeString& text);
    int TextHeight(const UnicodeString& text);
    TSize TextExtent(const UnicodeString& text);
    void Draw(int x, int y, TBitmap* bitmap);  // the bitmap's pixels at (x, y)
    void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);  // same size only
    TColor GetPixel(int x, int y);  // -1 (clNone-like) outside the surface
    void SetPixel(int x, int y, TColor color);
    TRect ClipRect();  // the clipping box in logical coordinates

    // ---- Windows device-context level --------------------------------------------------
    // Every operation of this level first realizes changed Pen, Brush and Font objects, as taking
    // the framework canvas's Handle does; RealizeAll does only that.
    void RealizeAll();
    const TDeviceState& State() const { return dc_; }
    COLORREF SetTextColor(COLORREF c);  // returns the previous value
    COLORREF GetTextColor() const { return dc_.TextColor; }
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const { return dc_.BkColor; }
    int SetBkMode(int mode);  // TRANSPARENT or OPAQUE
    int GetBkMode() const { return dc_.BkMode; }
    // Return the previous device data; object is the Windows-style object (gdi.h) the data comes
    // from, if any (kept in the device state as PenObject, BrushObject, FontObject).
    TPenData SelectPen(const TPenData& pen, const void* object = nullptr);
    TBrushData SelectBrush(const TBrushData& brush, const void* object = nullptr);
    TFontData SelectFont(const TFontData& font, const void* object = nullptr);
    TPenMode SetROP2(TPenMode mode);  // the pen's mode in the device state
    // One line of text with its cell's top-left at (x, y), in the device font and text colour; with
    // the OPAQUE background mode the text cell is filled with BkColor first. ETO_OPAQUE fills rect
    // with BkColor; ETO_CLIPPED clips the text to rect. rect may be null.
    void ExtTextOut(int x, int y, unsigned options, const TRect* rect, std::u16string_view text);
    // DrawText with the Windows flags (draw_text.h); returns the text height; with DT_CALCRECT it
    // only measures and updates rect.
    int DrawText(std::u16string_view text, TRect& rect, unsigned format);
    TSize GetTextExtentPoint(std::u16string_view text);
    TTextMetric GetTextMetrics();
    void FillRectWith(const TRect& r, const TBrushData& brush);  // Windows FillRect with a given brush
    void PatBlt(int x, int y, int w, int h, unsigned rop);       // PATCOPY, DSTINVERT, BLACKNESS, WHITENESS
    bool BitBlt(int x, int y, int w, int h, TCanvas* source, int sx, int sy, unsigned rop);
    // Draws the bitmap in the disabled look (the grayed image of DrawState/disabled image lists):
    // every pixel darker than a mid gray (and not the transparent colour when given) becomes a
    // clBtnHighlight pixel one to the right and below, then a clBtnShadow pixel in place.
    void DrawGrayed(int x, int y, TBitmap* bitmap, TColor transparentColor = clNone);
    // Draws the bitmap's dark pixels (the ones DrawGrayed shows) in one colour and nothing else: the
    // monochrome look of DrawState's DSS_MONO.
    void DrawMono(int x, int y, TBitmap* bitmap, COLORREF color, TColor transparentColor = clNone);
    // Draws the bitmap leaving out pixels of the transparent colour (clNone: none left out).
    void DrawTransparent(int x, int y, TBitmap* bitmap, TColor transparentColor);

    int SaveDC();               // returns the level (1 for the first save), 0 on failure
    bool RestoreDC(int level);  // level < 0: relative (-1 the last save)

    // Clipping (logical coordinates in, stored in device coordinates).
    int IntersectClipRect(const TRect& r);
    int ExcludeClipRect(const TRect& r);
    void SelectClipRegion(const TRegion* region);  // null removes clipping; the region is in device coordinates
    std::optional<TRegion> GetClipRegion() const { return dc_.Clip; }

    TPoint SetWindowOrg(const TPoint& p);    // returns the previous origin
    TPoint SetViewportOrg(const TPoint& p);
    TPoint GetWindowOrg() const { return dc_.WindowOrg; }
    TPoint GetViewportOrg() const { return dc_.ViewportOrg; }
    TPoint OffsetViewportOrg(int dx, int dy);
    TPoint LogicalToDevice(const TPoint& p) const;
    TRect LogicalToDevice(const TRect& r) const;

    // ---- the surface -----------------------------------------------------------------
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Reads a device pixel as COLORREF; surfaces without pixels answer false.
    virtual bool ReadPixel(int x, int y, COLORREF& out) const;
    // The text engine of this canvas (DefaultTextEngine() unless one was set; taken on first use).
    TTextEngine& TextEngine() const { return *GetTextEngine(); }
    std::shared_ptr<TTextEngine> GetTextEngine() const;
    void SetTextEngine(std::shared_ptr<TTextEngine> engine);

protected:
    // Primitives, in logical coordinates with the state resolved; the implementation maps them
    // through the origins and clipping (LogicalToDevice, dc_.Clip).
    virtual void DoFillRect(const TRect& r, const TBrushData& brush) = 0;
    virtual void DoPolyline(const std::vector<TPoint>& points, const TPenData& pen) = 0;
    virtual void DoPolygon(const std::vector<TPoint>& points, const TPenData& pen, const TBrushData& brush) = 0;
    virtual void DoRectangle(const TRect& r, const TPenData& pen, const TBrushData& brush) = 0;
    virtual void DoRoundRect(const TRect& r, int w, int h, const TPenData& pen, const TBrushData& brush) = 0;
    virtual void DoEllipse(const TRect& r, const TPenData& pen, const TBrushData& brush) = 0;
    virtual void DoExtTextOut(int x, int y, unsigned options, const TRect* rect, std::u16string_view text) = 0;
    virtual void DoBitBlt(const TRect& dest, TCanvas* source, int sx, int sy, unsigned rop) = 0;
    virtual void DoDrawBitmap(int x, int y, TBitmap* bitmap, TColor transparentColor, bool grayed) = 0;
    virtual void DoSetPixel(int x, int y, COLORREF c) = 0;

    void RealizePen();
    void RealizeBrush();
    void RealizeFont();
    // The device state was replaced (a new paint): Pen, Brush and Font reach it again on the next
    // drawing call, whether or not they changed.
    void InvalidateObjects();
    void Changed();
    TDeviceState dc_;

private:
    // The pen moves to the end of a TextOut's text, which is measured only when the position is
    // asked for (a long text drawn into a small window costs what shows).
    void SettlePenPos();
    UnicodeString penText_;
    TFontData penFont_;
    bool penAfterText_ = false;
    std::vector<TDeviceState> saved_;
    mutable std::shared_ptr<TTextEngine> engine_;
    bool penDirty_ = true;
    bool brushDirty_ = true;
    bool fontDirty_ = true;
};

// The framework's 3D frame: draws a Width-pixel frame inside rect, top and left in TopColor,
// bottom and right in BottomColor (each ring one pixel), and shrinks rect by Width on every side.
void Frame3D(TCanvas* canvas, TRect& rect, TColor TopColor, TColor BottomColor, int Width);

// The pixels DrawGrayed and DrawMono treat as the image's ink: opaque, not of the transparent colour,
// and darker than a light gray (luminance below 192).
bool IsInkPixel(const TBitmap* bitmap, int x, int y, TColor transparentColor);

// A canvas with pixels of the given size, white, with the default text engine.
std::unique_ptr<TCanvas> CreateImageCanvas(int width, int height);
