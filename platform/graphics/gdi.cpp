// The Windows drawing functions on top of TCanvas.
#include "platform/graphics/gdi.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "platform/rtl/exceptions.h"

namespace {

// Every live object, so that stale or foreign handles are refused instead of followed.
std::unordered_set<const TGdiObject*>& Live() {
    // Holds the address of each object made or adopted by this layer. Creation functions add to it
    // and DeleteObject removes from it, so the handle checks below refuse a handle once it has
    // been deleted.
    static std::unordered_set<const TGdiObject*> live;
    return live;
}

// Adds a freshly allocated object to the live set and returns it unchanged, so each Create
// function can wrap its `new` expression in one call.
template <class T>
T* Register(T* object) {
    Live().insert(object);
    return object;
}

template <class T>
T* Checked(HGDIOBJ object, unsigned kind) {
    // A handle passes only if it is non-null, still in the live set and of the expected kind. A
    // pen handle given where a region is wanted therefore yields nullptr rather than a wrong
    // downcast.
    if (!object || !Live().count(object) || object->Kind != kind) return nullptr;
    return static_cast<T*>(object);
}

// What the Windows-style layer keeps per canvas: the objects standing for data that was selected
// without a handle (so SelectObject can hand back something that restores it), and, for memory
// DCs, the bitmap selected into them.
struct CanvasSlots {
    // These slot objects are members of the per-canvas record, not heap allocations. The
    // constructor registers them so that GetCurrentObject can return them as real handles.
    TGdiPen Pen{TPenData()};
    TGdiBrush Brush{TBrushData()};
    TGdiFont Font{TFontData()};
    TGdiBitmap Bitmap;     // the 1 x 1 default bitmap of a memory DC
    HBITMAP Selected = nullptr;
    bool MemoryDC = false;
    CanvasSlots() {
        Live().insert(&Pen);
        Live().insert(&Brush);
        Live().insert(&Font);
        Live().insert(&Bitmap);
        // Marking them stock makes DeleteObject refuse them, because they are owned by this record
        // and were never allocated with new.
        Pen.Stock = Brush.Stock = Font.Stock = Bitmap.Stock = true;
        // The default bitmap is 1 x 1, like a new TMemoryDC, so the first SelectBitmap exchange
        // trades pixel arrays of the same size.
        Bitmap.Image.SetSize(1, 1);
    }
    // Unregistering here means a handle to a slot of a destroyed canvas fails Checked instead of
    // pointing at freed memory.
    ~CanvasSlots() {
        Live().erase(&Pen);
        Live().erase(&Brush);
        Live().erase(&Font);
        Live().erase(&Bitmap);
    }
};

CanvasSlots& Slots(HDC dc) {
    // The record is created on first use for each canvas. The static_cast depends on GdiData only
    // ever being filled here with a CanvasSlots.
    if (!dc->GdiData) dc->GdiData = std::make_shared<CanvasSlots>();
    return *static_cast<CanvasSlots*>(dc->GdiData.get());
}

TPenStyle PenStyleOf(int style) {
    // Only the style bits are read, so end-cap and join bits are ignored. PS_ALTERNATE draws
    // dotted, and PS_SOLID or any unknown style gives psSolid.
    switch (style & PS_STYLE_MASK) {
    case PS_DASH: return psDash;
    case PS_DOT:
    case PS_ALTERNATE: return psDot;
    case PS_DASHDOT: return psDashDot;
    case PS_DASHDOTDOT: return psDashDotDot;
    case PS_NULL: return psClear;
    case PS_INSIDEFRAME: return psInsideFrame;
    default: return psSolid;
    }
}

// Any value not listed, HS_DIAGCROSS included, gives bsDiagCross.
TBrushStyle HatchStyleOf(int hatch) {
    switch (hatch) {
    case HS_HORIZONTAL: return bsHorizontal;
    case HS_VERTICAL: return bsVertical;
    case HS_FDIAGONAL: return bsFDiagonal;
    case HS_BDIAGONAL: return bsBDiagonal;
    case HS_CROSS: return bsCross;
    default: return bsDiagCross;
    }
}

// Raster operations with no pen mode become pmCopy. SetROP2 followed by GetROP2 then reports
// R2_COPYPEN for them.
TPenMode PenModeOf(int rop2) {
    switch (rop2) {
    case R2_BLACK: return pmBlack;
    case R2_NOTCOPYPEN: return pmNotCopy;
    case R2_NOT: return pmNot;
    case R2_XORPEN: return pmXor;
    case R2_NOTXORPEN: return pmNotXor;
    case R2_NOP: return pmNop;
    case R2_WHITE: return pmWhite;
    default: return pmCopy;
    }
}

// This is the inverse of PenModeOf for the seven modes both sides know; every other mode reports
// R2_COPYPEN.
int Rop2Of(TPenMode mode) {
    switch (mode) {
    case pmBlack: return R2_BLACK;
    case pmNotCopy: return R2_NOTCOPYPEN;
    case pmNot: return R2_NOT;
    case pmXor: return R2_XORPEN;
    case pmNotXor: return R2_NOTXORPEN;
    case pmNop: return R2_NOP;
    case pmWhite: return R2_WHITE;
    default: return R2_COPYPEN;
    }
}

// Keeps only the low 24 bits of a COLORREF, so any top-byte flags are dropped; for example,
// 0x02FF0000 becomes 0x00FF0000.
TColor AsColor(COLORREF c) { return static_cast<TColor>(c & 0x00FFFFFFu); }

std::u16string_view TextOf(const char16_t* text, int count) {
    if (!text) return {};
    // A negative count means the text runs to its terminating NUL, as in the Windows text calls.
    // Null text always gives an empty view, whatever the count.
    if (count < 0) return std::u16string_view(text);
    return std::u16string_view(text, static_cast<size_t>(count));
}

std::vector<TPoint> PointsOf(const POINT* points, int count) {
    // A null array or a count of zero or less gives an empty vector. Otherwise each POINT is
    // converted to a TPoint.
    if (!points || count <= 0) return {};
    return std::vector<TPoint>(points, points + count);
}

// A brush handle, or a system colour given as (HBRUSH)(index + 1).
bool BrushDataOf(HBRUSH brush, TBrushData& out) {
    // Values from 1 to sciCount are read as a system colour index plus one, so (HBRUSH)(5 + 1)
    // fills with system colour 5, resolved at call time. Zero falls through to Checked and fails.
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value >= 1 && value <= static_cast<std::uintptr_t>(sciCount)) {
        out = TBrushData{static_cast<TColor>(GetSystemColorRGB(static_cast<int>(value) - 1)), bsSolid, nullptr};
        return true;
    }
    const TGdiBrush* b = Checked<TGdiBrush>(brush, OBJ_BRUSH);
    if (!b) return false;
    // On failure `out` is left untouched, which DrawStateW relies on to keep its black default.
    out = b->Resolved();
    return true;
}

// Called only under GetStockObject's lock. DC_BRUSH and DC_PEN are plain black objects here, and
// an index with no case returns nullptr, so every later request for it comes back here and gets
// nullptr again.
HGDIOBJ MakeStock(int index) {
    switch (index) {
    case WHITE_BRUSH: return new TGdiBrush({clWhite, bsSolid, nullptr});
    case LTGRAY_BRUSH: return new TGdiBrush({static_cast<TColor>(RGB(192, 192, 192)), bsSolid, nullptr});
    case GRAY_BRUSH: return new TGdiBrush({static_cast<TColor>(RGB(128, 128, 128)), bsSolid, nullptr});
    case DKGRAY_BRUSH: return new TGdiBrush({static_cast<TColor>(RGB(64, 64, 64)), bsSolid, nullptr});
    case BLACK_BRUSH:
    case DC_BRUSH: return new TGdiBrush({clBlack, bsSolid, nullptr});
    case NULL_BRUSH: return new TGdiBrush({clWhite, bsClear, nullptr});
    case WHITE_PEN: return new TGdiPen({clWhite, 1, psSolid, pmCopy});
    case BLACK_PEN:
    case DC_PEN: return new TGdiPen({clBlack, 1, psSolid, pmCopy});
    case NULL_PEN: return new TGdiPen({clBlack, 1, psClear, pmCopy});
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: {
        TFontData f;
        f.Name = u"Courier New";
        f.Height = -13;
        f.Pitch = fpFixed;
        return new TGdiFont(f);
    }
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: {
        TFontData f;
        f.Name = u"System";
        f.Height = 16;
        f.Style = TFontStyles(fsBold);
        return new TGdiFont(f);
    }
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT: {
        TFontData f;
        f.Name = u"MS Shell Dlg";
        f.Height = -11;
        return new TGdiFont(f);
    }
    default: return nullptr;
    }
}

} // namespace

// ---- fonts ------------------------------------------------------------------------------

LOGFONTW FontDataToLogFont(const TFontData& font) {
    LOGFONTW lf;
    // Both escapement and orientation come from the one Orientation value, in tenths of a degree.
    lf.lfHeight = font.Height;
    lf.lfEscapement = lf.lfOrientation = font.Orientation;
    // Only two weights are produced. LogFontToFontData treats FW_SEMIBOLD and heavier as bold, so
    // FW_BOLD and FW_NORMAL survive a round trip.
    lf.lfWeight = font.Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.Style.Contains(fsItalic) ? 1 : 0;
    lf.lfUnderline = font.Style.Contains(fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = font.Style.Contains(fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = font.Charset;
    lf.lfPitchAndFamily = font.Pitch == fpFixed ? FIXED_PITCH : font.Pitch == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    // Long face names are cut so the terminator still fits: with LF_FACESIZE 32, at most 31
    // characters are copied.
    const size_t n = std::min<size_t>(font.Name.size(), LF_FACESIZE - 1);
    std::copy_n(font.Name.data(), n, lf.lfFaceName);
    lf.lfFaceName[n] = 0;
    return lf;
}

TFontData LogFontToFontData(const LOGFONTW& lf) {
    TFontData f;
    size_t n = 0;
    while (n < LF_FACESIZE && lf.lfFaceName[n]) ++n;
    // The scan stops at the first NUL or after LF_FACESIZE characters, so an unterminated array
    // stays in bounds. An empty name keeps the TFontData default.
    if (n) f.Name.assign(lf.lfFaceName, n);
    f.Height = lf.lfHeight;
    TFontStyles style;
    // The cut-off is FW_SEMIBOLD, so a weight of 500 reads as normal and 600 as bold.
    if (lf.lfWeight >= FW_SEMIBOLD) style = style << fsBold;
    if (lf.lfItalic) style = style << fsItalic;
    if (lf.lfUnderline) style = style << fsUnderline;
    if (lf.lfStrikeOut) style = style << fsStrikeOut;
    f.Style = style;
    f.Charset = lf.lfCharSet;
    // Only the low two bits carry the pitch; the family bits are ignored.
    const int pitch = lf.lfPitchAndFamily & 3;
    f.Pitch = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
    // Only lfEscapement is read; lfOrientation does not affect the result.
    f.Orientation = lf.lfEscapement;
    return f;
}

// ---- objects ----------------------------------------------------------------------------

HGDIOBJ GetStockObject(int index) {
    static std::mutex mutex;
    // Twenty slots cover every index this table accepts. Each object is created once, on first
    // request, and is never freed.
    static HGDIOBJ stock[20] = {};
    if (index < 0 || index >= 20) return nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    if (!stock[index]) {
        stock[index] = MakeStock(index);
        if (stock[index]) {
            // Stock objects are flagged so that DeleteObject refuses them and every caller keeps
            // getting the same handle.
            stock[index]->Stock = true;
            Live().insert(stock[index]);
        }
    }
    return stock[index];
}

HBRUSH GetSysColorBrush(int index) {
    // One brush per system colour index, created on first request and kept. It records the index
    // in SysColor, and readers get its colour through Resolved(). Stock marking makes DeleteObject
    // refuse it.
    static HBRUSH brushes[sciCount] = {};
    if (index < 0 || index >= sciCount) return nullptr;
    if (!brushes[index]) {
        auto* b = new TGdiBrush({clBlack, bsSolid, nullptr});
        b->SysColor = index;
        b->Stock = true;
        brushes[index] = Register(b);
    }
    return brushes[index];
}

COLORREF GetSysColor(int index) { return GetSystemColorRGB(index); }

bool DeleteObject(HGDIOBJ object) {
    // Fails for null, unknown or already deleted handles, and stock objects. A second delete of
    // the same handle returns false because the first one removed it from the live set.
    if (!object || !Live().count(object) || object->Stock) return false;
    // While selected into a memory DC, a bitmap's pixels live in that DC (see
    // TMemoryDC::Exchange). Deletion is refused until it is selected out or the DC is deleted.
    if (object->Kind == OBJ_BITMAP && static_cast<TGdiBitmap*>(object)->SelectedInto) return false;
    Live().erase(object);
    delete object;
    return true;
}

unsigned GetObjectType(HGDIOBJ object) {
    if (!object || !Live().count(object)) return 0;
    return object->Kind;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    // A width of 0 or less becomes 1. The mode is always pmCopy, because SelectObject replaces it
    // with the device's current mode.
    return Register(new TGdiPen({AsColor(color), std::max(1, width), PenStyleOf(style), pmCopy}));
}

HPEN ExtCreatePen(unsigned style, unsigned width, const LOGBRUSH* brush, unsigned, const unsigned*) {
    if (!brush) return nullptr;
    // The style bits and the brush colour are used. The custom dash array and the brush's other
    // fields are ignored, except BS_NULL, which makes the pen clear.
    TPenData d{AsColor(brush->lbColor), std::max(1, static_cast<int>(width)), PenStyleOf(static_cast<int>(style)), pmCopy};
    if (brush->lbStyle == BS_NULL) d.Style = psClear;
    return Register(new TGdiPen(d));
}

HBRUSH CreateSolidBrush(COLORREF color) { return Register(new TGdiBrush({AsColor(color), bsSolid, nullptr})); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    return Register(new TGdiBrush({AsColor(color), HatchStyleOf(hatch), nullptr}));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    TGdiBitmap* b = Checked<TGdiBitmap>(bitmap, OBJ_BITMAP);
    // A null, wrong-kind or empty bitmap gives no brush.
    if (!b || b->Image.Empty()) return nullptr;
    auto* brush = new TGdiBrush({clBlack, bsSolid, nullptr});
    // The brush owns its own copy of the image and points Data.Bitmap at it, so deleting the
    // source bitmap later leaves the brush working.
    brush->Pattern = std::make_unique<TBitmap>();
    brush->Pattern->Assign(&b->Image);
    brush->Data.Bitmap = brush->Pattern.get();
    return Register(brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush) return nullptr;
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    // A null brush keeps its colour but never paints (bsClear).
    case BS_NULL: return Register(new TGdiBrush({AsColor(brush->lbColor), bsClear, nullptr}));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    // For BS_PATTERN the lbHatch field carries the bitmap handle.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default: return nullptr;
    }
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) return nullptr;
    return Register(new TGdiFont(LogFontToFontData(*font)));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    // A zero width or height is allowed, giving an empty bitmap; negative sizes are refused.
    if (width < 0 || height < 0) return nullptr;
    auto* b = new TGdiBitmap();
    b->Image.SetSize(width, height);
    return Register(b);
}

HBITMAP CreateBitmapFromImage(const TBitmap& image) {
    auto* b = new TGdiBitmap();
    b->Image.Assign(&image);
    return Register(b);
}

HBITMAP LoadBitmapW(void*, const char16_t* name) {
    if (!name) return nullptr;
    auto* b = new TGdiBitmap();
    try {
        // Only Exception is caught: the partly built bitmap is freed and nullptr returned, so a
        // missing resource never leaves an object in the live set.
        b->Image.LoadFromResourceName(name);
    } catch (const Exception&) {
        delete b;
        return nullptr;
    }
    return Register(b);
}

HICON LoadIconW(void* module, const char16_t* name) {
    if (!name) return nullptr;
    // A string name loads a bitmap resource by that name, and the caller owns the result. Integer
    // ids are looked up in the fixed table below.
    if (!IS_INTRESOURCE(name)) return LoadBitmapW(module, name);
    const auto id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
    static const struct {
        int Id;
        const char16_t* Resource;
    } icons[] = {{32513, u"MSG_ERROR"}, {32514, u"MSG_QUESTION"}, {32515, u"MSG_WARNING"}, {32516, u"MSG_INFORMATION"}};
    static HICON loaded[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        if (icons[i].Id != id) continue;
        if (!loaded[i]) {
            loaded[i] = LoadBitmapW(nullptr, icons[i].Resource);
            // Each of these icons is loaded once and marked stock, so DestroyIcon cannot free the
            // shared copy. A failed load leaves the slot null, and the next call tries again.
            if (loaded[i]) loaded[i]->Stock = true;
        }
        return loaded[i];
    }
    return nullptr;
}

bool DrawIcon(HDC dc, int x, int y, HICON icon) {
    // Icons are plain bitmap objects here, so BitmapOf both validates the handle and finds the
    // image.
    TBitmap* image = BitmapOf(icon);
    if (!dc || !image) return false;
    dc->DrawTransparent(x, y, image, clNone);
    return true;
}

// Because this is DeleteObject, cached system icons (marked stock) report failure.
bool DestroyIcon(HICON icon) { return DeleteObject(icon); }

TBitmap* BitmapOf(HBITMAP bitmap) {
    TGdiBitmap* b = Checked<TGdiBitmap>(bitmap, OBJ_BITMAP);
    return b ? &b->Image : nullptr;
}

int GetObjectW(HGDIOBJ object, int size, void* out) {
    // Only the four kinds below are described. The output buffer must hold the whole structure,
    // otherwise 0 is returned; on success the result is the number of bytes written.
    if (!object || !Live().count(object) || !out) return 0;
    switch (object->Kind) {
    case OBJ_FONT:
        if (size < static_cast<int>(sizeof(LOGFONTW))) return 0;
        *static_cast<LOGFONTW*>(out) = FontDataToLogFont(static_cast<TGdiFont*>(object)->Data);
        return sizeof(LOGFONTW);
    case OBJ_PEN: {
        if (size < static_cast<int>(sizeof(LOGPEN))) return 0;
        const TPenData& d = static_cast<TGdiPen*>(object)->Data;
        LOGPEN p;
        // The mapping loses detail: dash-dot, dash-dot-dot and inside-frame pens report as
        // PS_SOLID.
        p.lopnStyle = d.Style == psClear ? PS_NULL : d.Style == psDot ? PS_DOT : d.Style == psDash ? PS_DASH : PS_SOLID;
        p.lopnWidth = POINT(d.Width, 0);
        p.lopnColor = ColorToColorRef(d.Color);
        *static_cast<LOGPEN*>(out) = p;
        return sizeof(LOGPEN);
    }
    case OBJ_BRUSH: {
        if (size < static_cast<int>(sizeof(LOGBRUSH))) return 0;
        const TBrushData d = static_cast<TGdiBrush*>(object)->Resolved();
        LOGBRUSH b;
        // The order of checks matters: a clear brush is BS_NULL even if it has a bitmap, then any
        // bitmap means BS_PATTERN, and any other non-solid style is reported as hatched.
        b.lbStyle = d.Style == bsClear ? BS_NULL : d.Bitmap ? BS_PATTERN : d.Style == bsSolid ? BS_SOLID : BS_HATCHED;
        b.lbColor = ColorToColorRef(d.Color);
        *static_cast<LOGBRUSH*>(out) = b;
        return sizeof(LOGBRUSH);
    }
    case OBJ_BITMAP: {
        if (size < static_cast<int>(sizeof(BITMAP))) return 0;
        TBitmap& img = static_cast<TGdiBitmap*>(object)->Image;
        BITMAP bm;
        bm.bmWidth = img.GetWidth();
        bm.bmHeight = img.GetHeight();
        // Four bytes per pixel, consistent with the 32 bits per pixel that GetDeviceCaps reports.
        bm.bmWidthBytes = img.GetWidth() * 4;
        *static_cast<BITMAP*>(out) = bm;
        return sizeof(BITMAP);
    }
    default: return 0;
    }
}

HGDIOBJ GetCurrentObject(HDC dc, unsigned kind) {
    if (!dc) return nullptr;
    // Framework pen, brush and font changes are realized first, so the state read below matches
    // what the canvas draws with.
    dc->RealizeAll();
    CanvasSlots& s = Slots(dc);
    const TDeviceState& st = dc->State();
    // The object the data came from; without one, the canvas's slot object, filled with the data.
    auto current = [](const void* object, auto* slot, const auto& data) -> HGDIOBJ {
        // If the recorded object is still live it is returned as is. Otherwise, when the data was
        // set without a handle or its handle has been deleted, the data is copied into the
        // canvas's slot object, so selecting that handle back later restores it.
        const auto* o = static_cast<const TGdiObject*>(object);
        if (o && Live().count(o)) return const_cast<TGdiObject*>(o);
        slot->Data = data;
        return slot;
    };
    switch (kind) {
    case OBJ_PEN: return current(st.PenObject, &s.Pen, st.Pen);
    case OBJ_BRUSH: return current(st.BrushObject, &s.Brush, st.Brush);
    case OBJ_FONT: return current(st.FontObject, &s.Font, st.Font);
    // Only memory DCs have a bitmap. When none is selected, the 1 x 1 default is reported.
    case OBJ_BITMAP: return s.MemoryDC ? (s.Selected ? s.Selected : &s.Bitmap) : nullptr;
    default: return nullptr;
    }
}

namespace {

// Memory DCs: canvases whose pixels are those of the bitmap selected into them.
class TMemoryDC : public TImageCanvas {
public:
    // Starts at 1 x 1 to match the CanvasSlots default bitmap.
    TMemoryDC() : TImageCanvas(1, 1) {}
    // Exchanges the pixels with the bitmap's (selecting in and out are both one exchange).
    void Exchange(TBitmap& bitmap) {
        // The old pixels are copied out before Resize because Resize replaces the buffer. For
        // example, a 1 x 1 DC and a 100 x 50 bitmap end as a 100 x 50 DC holding the bitmap's
        // pixels and a 1 x 1 bitmap holding the DC's old pixel.
        std::vector<std::uint32_t> mine(Pixels(), Pixels() + static_cast<size_t>(Width()) * Height());
        const int w = Width(), h = Height();
        const int bw = bitmap.GetWidth(), bh = bitmap.GetHeight();
        Resize(bw, bh);
        std::copy_n(bitmap.Canvas->Pixels(), static_cast<size_t>(bw) * bh, Pixels());
        bitmap.SetSize(w, h);
        std::copy(mine.begin(), mine.end(), bitmap.Canvas->Pixels());
    }
};

std::unordered_set<HDC>& MemoryDCs() {
    static std::unordered_set<HDC> dcs;
    return dcs;
}

HGDIOBJ SelectBitmap(HDC dc, TGdiBitmap* bitmap) {
    CanvasSlots& s = Slots(dc);
    // Only memory DCs accept bitmaps, and a bitmap already selected into another DC is refused
    // with nullptr.
    if (!s.MemoryDC || (bitmap->SelectedInto && bitmap->SelectedInto != dc)) return nullptr;
    auto* mem = static_cast<TMemoryDC*>(dc);
    TGdiBitmap* previous = s.Selected ? s.Selected : &s.Bitmap;
    // Reselecting the current bitmap changes nothing and reports it as the previous one.
    if (previous == bitmap) return previous;
    // Net effect of the two exchanges: the DC's drawn pixels go back to the previous bitmap, and
    // the new bitmap's pixels move into the DC. Every bitmap not selected therefore holds its own
    // pixels.
    mem->Exchange(previous->Image);  // give the previous bitmap its pixels back
    mem->Exchange(bitmap->Image);    // and take the new one's
    previous->SelectedInto = nullptr;
    // The default bitmap never records an owner, and Selected is null whenever the default is in,
    // which DeleteDC and GetCurrentObject rely on.
    bitmap->SelectedInto = bitmap == &s.Bitmap ? nullptr : dc;
    s.Selected = bitmap == &s.Bitmap ? nullptr : bitmap;
    return previous;
}

} // namespace

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!dc || !object || !Live().count(object)) return nullptr;
    switch (object->Kind) {
    case OBJ_PEN: {
        HGDIOBJ old = GetCurrentObject(dc, OBJ_PEN);
        TPenData pen = static_cast<TGdiPen*>(object)->Data;
        pen.Mode = dc->State().Pen.Mode;  // the drawing mode belongs to the device, not the pen
        dc->SelectPen(pen, object);
        return old;
    }
    case OBJ_BRUSH: {
        HGDIOBJ old = GetCurrentObject(dc, OBJ_BRUSH);
        dc->SelectBrush(static_cast<TGdiBrush*>(object)->Resolved(), object);
        return old;
    }
    case OBJ_FONT: {
        HGDIOBJ old = GetCurrentObject(dc, OBJ_FONT);
        dc->SelectFont(static_cast<TGdiFont*>(object)->Data, object);
        return old;
    }
    case OBJ_BITMAP: return SelectBitmap(dc, static_cast<TGdiBitmap*>(object));
    // Selecting a region returns its region kind cast to a handle value, not an object.
    case OBJ_REGION: return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SelectClipRgn(dc, static_cast<HRGN>(object))));
    default: return nullptr;
    }
}

// ---- device contexts --------------------------------------------------------------------

HDC CreateCompatibleDC(HDC) {
    // Recording the DC in MemoryDCs lets DeleteDC refuse canvases it did not create. The slot
    // record is created now and flagged, so SelectBitmap accepts bitmaps.
    auto* dc = new TMemoryDC();
    Slots(dc).MemoryDC = true;
    MemoryDCs().insert(dc);
    return dc;
}

bool DeleteDC(HDC dc) {
    if (!dc || !MemoryDCs().count(dc)) return false;
    CanvasSlots& s = Slots(dc);
    if (s.Selected) SelectBitmap(dc, &s.Bitmap);  // the selected bitmap gets its pixels back
    MemoryDCs().erase(dc);
    delete dc;
    return true;
}

// Sizes are the canvas's pixel size. Resolution is fixed at 96 dots per inch, the same value TFont
// uses to convert points to pixels.
int GetDeviceCaps(HDC dc, int index) {
    switch (index) {
    case HORZRES: return dc ? dc->Width() : 0;
    case VERTRES: return dc ? dc->Height() : 0;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return TFont::PixelsPerInch;
    default: return 0;
    }
}

// Saving and restoring are left to the canvas; a null DC gives 0 or false.
int SaveDC(HDC dc) { return dc ? dc->SaveDC() : 0; }
bool RestoreDC(HDC dc, int level) { return dc && dc->RestoreDC(level); }

COLORREF SetBkColor(HDC dc, COLORREF color) { return dc ? dc->SetBkColor(color) : CLR_INVALID; }
COLORREF GetBkColor(HDC dc) {
    if (!dc) return CLR_INVALID;
    // Getters realize pending framework objects before reading; setters write straight to the
    // canvas.
    dc->RealizeAll();
    return dc->GetBkColor();
}
int SetBkMode(HDC dc, int mode) { return dc ? dc->SetBkMode(mode) : 0; }
int GetBkMode(HDC dc) {
    if (!dc) return 0;
    dc->RealizeAll();
    return dc->GetBkMode();
}
COLORREF SetTextColor(HDC dc, COLORREF color) { return dc ? dc->SetTextColor(color) : CLR_INVALID; }
COLORREF GetTextColor(HDC dc) {
    if (!dc) return CLR_INVALID;
    dc->RealizeAll();
    return dc->GetTextColor();
}
// The mode is translated in and the previous mode translated back, so codes without a pen mode
// read back as R2_COPYPEN.
int SetROP2(HDC dc, int mode) { return dc ? Rop2Of(dc->SetROP2(PenModeOf(mode))) : 0; }
int GetROP2(HDC dc) {
    if (!dc) return 0;
    dc->RealizeAll();
    return Rop2Of(dc->State().Pen.Mode);
}

namespace {

// Taking the canvas setter as a member pointer lets the window and viewport functions share the
// null check and the optional output of the old origin.
bool SetOrigin(HDC dc, TPoint (TCanvas::*set)(const TPoint&), TPoint value, POINT* old) {
    if (!dc) return false;
    const TPoint previous = (dc->*set)(value);
    if (old) *old = previous;
    return true;
}

} // namespace

bool SetWindowOrgEx(HDC dc, int x, int y, POINT* old) { return SetOrigin(dc, &TCanvas::SetWindowOrg, TPoint(x, y), old); }
bool SetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
    return SetOrigin(dc, &TCanvas::SetViewportOrg, TPoint(x, y), old);
}
bool OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* old) {
    if (!dc) return false;
    const TPoint o = dc->GetWindowOrg();
    // The new origin is the current one moved by the offset: origin (10, 5) with dx = -3 and dy =
    // 0 becomes (7, 5).
    return SetOrigin(dc, &TCanvas::SetWindowOrg, TPoint(o.X + dx, o.Y + dy), old);
}
bool OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old) {
    if (!dc) return false;
    const TPoint o = dc->GetViewportOrg();
    return SetOrigin(dc, &TCanvas::SetViewportOrg, TPoint(o.X + dx, o.Y + dy), old);
}
bool GetWindowOrgEx(HDC dc, POINT* out) {
    if (!dc || !out) return false;
    *out = dc->GetWindowOrg();
    return true;
}
bool GetViewportOrgEx(HDC dc, POINT* out) {
    if (!dc || !out) return false;
    *out = dc->GetViewportOrg();
    return true;
}

// ---- regions and clipping ---------------------------------------------------------------

namespace {

// An empty region is NULLREGION, a single rectangle SIMPLEREGION, and anything made of more
// rectangles COMPLEXREGION.
int KindOf(const TRegion& r) {
    if (r.IsEmpty()) return NULLREGION;
    return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto* r = new TGdiRegion();
    // Corners are put in order, so (10, 10, 0, 0) makes the same region as (0, 0, 10, 10).
    r->Region = TRegion(TRect(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)));
    return Register(r);
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    TGdiRegion* d = Checked<TGdiRegion>(dest, OBJ_REGION);
    TGdiRegion* ra = Checked<TGdiRegion>(a, OBJ_REGION);
    TGdiRegion* rb = Checked<TGdiRegion>(b, OBJ_REGION);
    // RGN_COPY needs only the first source; every other mode also needs the second. The result is
    // built in a local copy, so dest may be the same handle as either source.
    if (!d || !ra || (mode != RGN_COPY && !rb)) return RGN_ERROR;
    TRegion result = ra->Region;
    switch (mode) {
    case RGN_AND: result.Intersect(rb->Region); break;
    case RGN_OR: result.Union(rb->Region); break;
    case RGN_DIFF: result.Subtract(rb->Region); break;
    case RGN_XOR: {
        // XOR is computed as (a ∪ b) − (a ∩ b), with the intersection taken from the unchanged
        // first source. On one axis, a = [0, 10) and b = [5, 15) give [0, 5) ∪ [10, 15).
        TRegion both = ra->Region;
        both.Intersect(rb->Region);
        result.Union(rb->Region);
        result.Subtract(both);
        break;
    }
    case RGN_COPY: break;
    default: return RGN_ERROR;
    }
    d->Region = std::move(result);
    return KindOf(d->Region);
}

int OffsetRgn(HRGN region, int dx, int dy) {
    TGdiRegion* r = Checked<TGdiRegion>(region, OBJ_REGION);
    if (!r) return RGN_ERROR;
    // The region is moved in place, and the kind after the move is returned.
    r->Region.Offset(dx, dy);
    return KindOf(r->Region);
}

bool PtInRegion(HRGN region, int x, int y) {
    const TGdiRegion* r = Checked<TGdiRegion>(region, OBJ_REGION);
    return r && r->Region.Contains(x, y);
}

int GetRgnBox(HRGN region, RECT* out) {
    const TGdiRegion* r = Checked<TGdiRegion>(region, OBJ_REGION);
    if (!r || !out) return RGN_ERROR;
    *out = r->Region.Bounds();
    return KindOf(r->Region);
}

const TRegion* RegionOf(HRGN region) {
    const TGdiRegion* r = Checked<TGdiRegion>(region, OBJ_REGION);
    return r ? &r->Region : nullptr;
}

int SelectClipRgn(HDC dc, HRGN region) {
    if (!dc) return RGN_ERROR;
    // A null region removes clipping, which is reported as SIMPLEREGION.
    if (!region) {
        dc->SelectClipRegion(nullptr);
        return SIMPLEREGION;
    }
    const TGdiRegion* r = Checked<TGdiRegion>(region, OBJ_REGION);
    if (!r) return RGN_ERROR;
    dc->SelectClipRegion(&r->Region);
    return KindOf(r->Region);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    return dc ? dc->IntersectClipRect(TRect(left, top, right, bottom)) : RGN_ERROR;
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    return dc ? dc->ExcludeClipRect(TRect(left, top, right, bottom)) : RGN_ERROR;
}

int GetClipBox(HDC dc, RECT* out) {
    // The box comes from the canvas's clip rectangle. Without a clip region it is simple; with
    // one, an empty box is NULLREGION and otherwise the region's rectangle count decides.
    if (!dc || !out) return RGN_ERROR;
    *out = dc->ClipRect();
    const auto clip = dc->GetClipRegion();
    if (!clip) return SIMPLEREGION;
    return out->IsEmpty() ? NULLREGION : KindOf(*clip);
}

bool RectVisible(HDC dc, const RECT* rect) {
    if (!dc || !rect) return false;
    // The rectangle is converted to device coordinates and cut to the canvas before the clip
    // region is tested, so a rectangle wholly outside the canvas is invisible even without a clip.
    const TRect d = dc->LogicalToDevice(*rect).Intersect(TRect(0, 0, dc->Width(), dc->Height()));
    if (d.IsEmpty()) return false;
    const auto clip = dc->GetClipRegion();
    if (!clip) return true;
    TRegion r(d);
    r.Intersect(*clip);
    return !r.IsEmpty();
}

bool PtVisible(HDC dc, int x, int y) {
    // A point is tested as the 1 x 1 rectangle it covers.
    const RECT r(x, y, x + 1, y + 1);
    return RectVisible(dc, &r);
}

// ---- drawing ----------------------------------------------------------------------------

bool MoveToEx(HDC dc, int x, int y, POINT* old) {
    if (!dc) return false;
    // The old position is read before moving, so `old` gets the previous pen position.
    if (old) *old = dc->GetPenPos();
    dc->SetPenPos(TPoint(x, y));
    return true;
}

bool GetCurrentPositionEx(HDC dc, POINT* out) {
    if (!dc || !out) return false;
    *out = dc->GetPenPos();
    return true;
}

// The shape functions draw with the device's pen and brush: once the framework objects are
// realized, the canvas's own operations use exactly those.
bool LineTo(HDC dc, int x, int y) {
    if (!dc) return false;
    dc->RealizeAll();
    dc->LineTo(x, y);
    return true;
}

bool Polyline(HDC dc, const POINT* points, int count) {
    // Fewer than two points draws nothing and reports failure, for lines and polygons alike.
    if (!dc || count < 2 || !points) return false;
    dc->RealizeAll();
    dc->Polyline(PointsOf(points, count));
    return true;
}

bool Polygon(HDC dc, const POINT* points, int count) {
    if (!dc || count < 2 || !points) return false;
    dc->RealizeAll();
    dc->Polygon(PointsOf(points, count));
    return true;
}

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
    if (!dc) return false;
    dc->RealizeAll();
    dc->Rectangle(left, top, right, bottom);
    return true;
}

bool RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
    if (!dc) return false;
    dc->RealizeAll();
    dc->RoundRect(left, top, right, bottom, width, height);
    return true;
}

bool Ellipse(HDC dc, int left, int top, int right, int bottom) {
    if (!dc) return false;
    dc->RealizeAll();
    dc->Ellipse(left, top, right, bottom);
    return true;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    TBrushData b;
    // The brush may be a handle or a system colour index plus one. The return value is 1 on
    // success and 0 on failure, as in Windows.
    if (!dc || !rect || !BrushDataOf(brush, b)) return 0;
    dc->RealizeAll();
    dc->FillRectWith(*rect, b);
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    TBrushData b;
    if (!dc || !rect || !BrushDataOf(brush, b)) return 0;
    const TRect r = *rect;
    // An empty rectangle counts as success with nothing drawn.
    if (r.IsEmpty()) return 1;
    dc->RealizeAll();
    // Top and bottom rows span the full width, and the sides cover only the rows between them, so
    // no pixel is filled twice. For (0, 0, 4, 3), rows 0 and 2 are full and the sides cover only
    // row 1.
    dc->FillRectWith(TRect(r.Left, r.Top, r.Right, r.Top + 1), b);
    dc->FillRectWith(TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom), b);
    dc->FillRectWith(TRect(r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1), b);
    dc->FillRectWith(TRect(r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1), b);
    return 1;
}

bool InvertRect(HDC dc, const RECT* rect) {
    if (!dc || !rect) return false;
    // DSTINVERT inverts the destination pixels of the rectangle.
    dc->PatBlt(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
    return true;
}

bool DrawFocusRect(HDC dc, const RECT* rect) {
    if (!dc || !rect || rect->IsEmpty()) return false;
    dc->RealizeAll();
    const TRect r = *rect;
    // Alternate pixels inverted, starting at the top-left corner and running on around the frame.
    for (int x = r.Left; x < r.Right; ++x) {
        if (((x - r.Left) & 1) == 0) dc->PatBlt(x, r.Top, 1, 1, DSTINVERT);
        // The height test keeps a one-row rectangle from inverting its only row twice, which would
        // cancel out.
        if (r.Height() > 1 && ((x - r.Left + r.Height() - 1) & 1) == 0) dc->PatBlt(x, r.Bottom - 1, 1, 1, DSTINVERT);
    }
    // The side loops skip the top and bottom rows, whose corners the row loop has already handled.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        if (((y - r.Top) & 1) == 0) dc->PatBlt(r.Left, y, 1, 1, DSTINVERT);
        if (r.Width() > 1 && ((y - r.Top + r.Width() - 1) & 1) == 0) dc->PatBlt(r.Right - 1, y, 1, 1, DSTINVERT);
    }
    return true;
}

bool PatBlt(HDC dc, int x, int y, int width, int height, unsigned rop) {
    if (!dc) return false;
    dc->RealizeAll();
    dc->PatBlt(x, y, width, height, rop);
    return true;
}

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, unsigned rop) {
    // A null destination fails; the source DC is passed on unchecked.
    return dest && dest->BitBlt(x, y, width, height, source, sx, sy, rop);
}

COLORREF GetPixel(HDC dc, int x, int y) {
    if (!dc) return CLR_INVALID;
    const TColor c = dc->GetPixel(x, y);
    // A negative colour from the canvas (no readable pixel) is reported as CLR_INVALID.
    return c < 0 ? CLR_INVALID : static_cast<COLORREF>(c);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    if (!dc) return CLR_INVALID;
    dc->SetPixel(x, y, AsColor(color));
    // Returns the requested colour with its top byte cleared, not a colour read back from the
    // canvas.
    return color & 0x00FFFFFFu;
}

bool DrawStateW(HDC dc, HBRUSH brush, void*, std::intptr_t data, std::uintptr_t, int x, int y, int width, int height,
                unsigned flags) {
    // Only bitmap drawing is supported: the low four bits must be DST_BITMAP, and `data` carries
    // the bitmap handle.
    if (!dc || (flags & 0xF) != DST_BITMAP) return false;
    TBitmap* image = BitmapOf(reinterpret_cast<HBITMAP>(data));
    if (!image) return false;
    // A size smaller than the image shows its top-left part.
    TBitmap part;
    TBitmap* shown = image;
    // A width or height of 0 or less, or one at least the image size, keeps the full extent. A
    // copy is made only when a smaller part is asked for.
    if ((width > 0 && width < image->GetWidth()) || (height > 0 && height < image->GetHeight())) {
        part.SetSize(width > 0 ? std::min(width, image->GetWidth()) : image->GetWidth(),
                     height > 0 ? std::min(height, image->GetHeight()) : image->GetHeight());
        part.Canvas->BitBlt(0, 0, part.GetWidth(), part.GetHeight(), image->Canvas, 0, 0, SRCCOPY);
        shown = &part;
    }
    dc->RealizeAll();
    if (flags & DSS_MONO) {
        TBrushData b{clBlack, bsSolid, nullptr};
        // Mono drawing uses the brush's colour, falling back to black when no brush is given or
        // the handle fails.
        if (brush) BrushDataOf(brush, b);
        dc->DrawMono(x, y, shown, ColorToColorRef(b.Color));
    } else if (flags & DSS_DISABLED) {
        dc->DrawGrayed(x, y, shown);
    } else {
        dc->DrawTransparent(x, y, shown, clNone);
    }
    return true;
}

// ---- text -------------------------------------------------------------------------------

bool ExtTextOutW(HDC dc, int x, int y, unsigned options, const RECT* rect, const char16_t* text, unsigned count,
                 const int*) {
    if (!dc) return false;
    // The per-character spacing array is accepted but not read.
    dc->ExtTextOut(x, y, options, rect, TextOf(text, static_cast<int>(count)));
    return true;
}

bool TextOutW(HDC dc, int x, int y, const char16_t* text, int count) {
    if (!dc) return false;
    dc->ExtTextOut(x, y, 0, nullptr, TextOf(text, count));
    return true;
}

int DrawTextW(HDC dc, const char16_t* text, int count, RECT* rect, unsigned format) {
    if (!dc || !rect) return 0;
    // The result is what the canvas's DrawText returns; a null DC or rectangle gives 0.
    return dc->DrawText(TextOf(text, count), *rect, format);
}

bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size) {
    // Unlike TextOutW, a negative count is refused here rather than read as NUL-terminated.
    if (!dc || !size || count < 0) return false;
    *size = dc->GetTextExtentPoint(TextOf(text, count));
    return true;
}

bool GetTextMetricsW(HDC dc, TEXTMETRIC* metrics) {
    if (!dc || !metrics) return false;
    *metrics = dc->GetTextMetrics();
    return true;
}

// The product is formed in 64 bits so a * b cannot overflow, and the quotient is rounded half away
// from zero. MulDiv(10, 96, 72) = (960 + 36) / 72 = 13, and MulDiv(-3, 1, 2) = -((3 + 1) / 2) =
// -2. A zero divisor returns -1.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const long long p = static_cast<long long>(a) * b;
    const long long half = (c < 0 ? -c : c) / 2;
    const long long q = ((p < 0) != (c < 0)) ? -((std::llabs(p) + half) / std::llabs(c)) : (std::llabs(p) + half) / std::llabs(c);
    return static_cast<int>(q);
}
