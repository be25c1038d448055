/*
 * Implements a small themed-drawing service in the platform's own code: OpenTheme turns a class
 * list into a heap-allocated TThemeData that only records combo box or push button, and CloseTheme
 * deletes it. DrawBackground picks a colour set by state, fills a vertical gradient with a border,
 * and adds a drop-down arrow for the combo box. LoadVisualStyles hands out the three functions
 * from one static table and counts loads in shared state that the other free functions change or
 * report.
 */
#include "platform/graphics/visual_styles.h"

#include <string>
#include <string_view>

struct TThemeData {
    bool combo = false;  // the combo box's class, else the button's
};

namespace {

struct ServiceState {
    bool enabled = true;
    int loads = 0;       // loads not given back
    int loadCount = 0;   // times loaded from unloaded
};

ServiceState& service_state() {
    static ServiceState s;
    return s;
}

// The colours of one state: face from top to bottom, border, and the glyph.
struct StateLook {
    COLORREF top, bottom, border, glyph;
};

const StateLook kLooks[4] = {
    {RGB(242, 242, 242), RGB(221, 221, 221), RGB(172, 172, 172), RGB(64, 64, 64)},   // normal
    {RGB(234, 246, 253), RGB(190, 230, 253), RGB(60, 127, 177), RGB(32, 32, 32)},     // hot
    {RGB(196, 229, 246), RGB(152, 209, 239), RGB(44, 98, 139), RGB(0, 0, 0)},         // pressed
    {RGB(244, 244, 244), RGB(244, 244, 244), RGB(197, 197, 197), RGB(160, 160, 160)}, // disabled
};

COLORREF Mix(COLORREF a, COLORREF b, int i, int n) {
    // Step i of n from x to y per channel, with n of 0 taken as 1: top red 242, bottom 221, i 5, n
    // 10 give 242 + (-21 * 5) / 10 = 232, since division truncates toward zero.
    auto ch = [&](int x, int y) { return static_cast<BYTE>(x + (y - x) * i / (n > 0 ? n : 1)); };
    return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

void DrawFace(HDC dc, const TRect& r, const StateLook& look) {
    const int h = r.Height();
    for (int y = 0; y < h; ++y) {
        TRect line(r.Left, r.Top + y, r.Right, r.Top + y + 1);
        // One brush per pixel row, deleted right after use; n = h - 1 makes the last row exactly
        // the bottom colour.
        HBRUSH b = CreateSolidBrush(Mix(look.top, look.bottom, y, h - 1));
        FillRect(dc, &line, b);
        DeleteObject(b);
    }
    HBRUSH border = CreateSolidBrush(look.border);
    FrameRect(dc, &r, border);
    DeleteObject(border);
}

void DrawArrow(HDC dc, const TRect& r, COLORREF color) {
    const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    const POINT pts[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
    HBRUSH b = CreateSolidBrush(color);
    HPEN p = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ ob = SelectObject(dc, b);
    HGDIOBJ op = SelectObject(dc, p);
    Polygon(dc, pts, 3);
    // The old objects go back into the DC before the new brush and pen are deleted.
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(b);
    DeleteObject(p);
}

HTHEME OpenTheme(HWND, const char16_t* classList) {
    if (!classList) return nullptr;
    std::u16string_view all(classList);
    size_t start = 0;
    // Using <= lets an empty list or a trailing ';' yield an empty name, which matches nothing;
    // names are lowercased in ASCII only, so "Edit;ComboBox" gives a combo theme at its second
    // name.
    while (start <= all.size()) {
        size_t end = all.find(u';', start);
        if (end == std::u16string_view::npos) end = all.size();
        std::u16string name(all.substr(start, end - start));
        for (char16_t& c : name)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (name == u"combobox") return new TThemeData{true};
        if (name == u"button") return new TThemeData{false};
        start = end + 1;
    }
    return nullptr;
}

HRESULT CloseTheme(HTHEME theme) {
    delete theme;
    return S_OK;
}

HRESULT DrawBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip) {
    if (!theme || !dc || !rect || part != 1 || state < 1 || state > (theme->combo ? 4 : 5)) return E_INVALIDARG;
    const int saved = SaveDC(dc);
    if (clip) IntersectClipRect(dc, clip->Left, clip->Top, clip->Right, clip->Bottom);
    // The defaulted push button state uses the normal look.
    const StateLook& look = kLooks[state == PBS_DEFAULTED ? 0 : state - 1];
    DrawFace(dc, *rect, look);
    if (theme->combo) DrawArrow(dc, *rect, look.glyph);
    RestoreDC(dc, saved);
    return S_OK;
}

const TVisualStylesApi kApi = {OpenTheme, CloseTheme, DrawBackground};

}  // namespace

const TVisualStylesApi* LoadVisualStyles() {
    ServiceState& s = service_state();
    if (!s.enabled) return nullptr;
    // Post-increment: loadCount rises only when loads goes from 0 to 1.
    if (s.loads++ == 0) ++s.loadCount;
    return &kApi;
}

void FreeVisualStyles() {
    ServiceState& s = service_state();
    if (s.loads > 0) --s.loads;
}

void SetVisualStylesEnabled(bool enabled) { service_state().enabled = enabled; }
bool VisualStylesEnabled() { return service_state().enabled; }
int VisualStylesLoadCount() { return service_state().loadCount; }
bool VisualStylesLoaded() { return service_state().loads > 0; }
