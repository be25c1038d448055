// The pango text engine: real fonts through the platform's own fontconfig setup, measurements of
// short texts cached per font and text, long lines measured in pieces.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/graphics/text_engine.h"
#include "platform/graphics/text_pieces.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/module_path.h"

namespace {

// A text engine on pango and cairo that owns one font map, context and layout, keeps a
// description, attribute list and metrics for each font key, and caches the widths of short texts
// for each font and text. Every text it measures or draws goes through the single shared layout,
// which Prepare refills, so a result must be read before the next Prepare.
class PangoTextEngine : public TTextEngine {
public:
    PangoTextEngine();
    ~PangoTextEngine() override;

    TTextMetric GetTextMetrics(const TFontData& font) override;
    TSize TextExtent(const TFontData& font, std::u16string_view text) override;
    void DrawLine(TPixelBuffer& target, const TFontData& font, int x, int y, std::u16string_view text,
                  COLORREF color, const TRect& clip) override;

private:
    // Owns desc and attrs once the entry is stored in fonts_. The destructor frees them, and
    // entries are never removed, so a reference returned by Font stays usable for the engine's
    // whole life.
    struct FontEntry {
        PangoFontDescription* desc = nullptr;
        PangoAttrList* attrs = nullptr;
        TTextMetric metrics;
    };
    FontEntry& Font(const TFontData& font);
    PangoLayout* Prepare(const FontEntry& f, std::u16string_view text);
    int LogicalWidth(const FontEntry& f, std::u16string_view text);
    static std::string FontKey(const TFontData& font);

    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    PangoLayout* layout_ = nullptr;
    std::unordered_map<std::string, FontEntry> fonts_;
    std::unordered_map<std::string, int> widths_;  // key: font key + '\x1E' + UTF-8 text
    // When the width cache reaches this many entries it is emptied whole rather than trimmed.
    static constexpr size_t kMaxCachedWidths = 50000;
    static constexpr size_t kMaxCachedUnits = 256;   // longer texts are not kept

};

// Loads fonts.conf from the platform resources into a new fontconfig configuration. It throws if
// the file cannot be parsed or built, or if it finds no fonts, and it destroys the configuration
// before each throw.
PangoTextEngine::PangoTextEngine() {
    const std::string conf = PlatformResourcePath("fonts.conf");
    FcConfig* config = FcConfigCreate();
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        throw Exception(("Cannot load the font configuration " + conf).c_str());
    }
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    if (!fonts || fonts->nfont == 0) {
        FcConfigDestroy(config);
        throw Exception(("No fonts found through the font configuration " + conf).c_str());
    }
    // Our configuration also becomes the process's current one, so that nothing loads the
    // system's configuration behind our back (the font map initializes fontconfig on its own).
    FcConfigSetCurrent(config);
    // A FreeType-backed cairo font map, which pango_fc_font_map_set_config can then point at the
    // configuration built above.
    fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!fontMap_) {
        FcConfigDestroy(config);
        throw Exception("Cannot create the font map");
    }
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config);
    FcConfigDestroy(config);  // the font map holds its own reference
    // Fixes the resolution at 96 dpi instead of the font map's default.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap_), 96.0);
    context_ = pango_font_map_create_context(fontMap_);
    // Grayscale antialiasing, slight hinting and hinted metrics apply to every layout made from
    // this context. The context keeps its own copy of the options, so they are destroyed right
    // away.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    // Rounded glyph positions keep measured widths and drawn glyphs on whole pixels.
    pango_context_set_round_glyph_positions(context_, TRUE);
    pango_context_set_language(context_, pango_language_from_string("en"));
    layout_ = pango_layout_new(context_);
    // Single-paragraph mode keeps line breaks in a text from splitting the layout into several
    // lines.
    pango_layout_set_single_paragraph_mode(layout_, TRUE);
}

// Frees each cached font's description and attribute list, then releases the layout, the context
// and the font map in the reverse order of their creation.
PangoTextEngine::~PangoTextEngine() {
    for (auto& [key, f] : fonts_) {
        pango_font_description_free(f.desc);
        pango_attr_list_unref(f.attrs);
    }
    if (layout_) g_object_unref(layout_);
    if (context_) g_object_unref(context_);
    if (fontMap_) g_object_unref(fontMap_);
}

// Joins the UTF-8 name, the height and the style bits with 0x1F. For example, Height -12 puts -12
// between the name and the bits.
std::string PangoTextEngine::FontKey(const TFontData& font) {
    return Utf16ToUtf8(font.Name) + '\x1F' + std::to_string(font.Height) + '\x1F' + std::to_string(font.Style.Bits());
}

// pango_layout_set_text copies the bytes, so the local UTF-8 string may go out of scope.
PangoLayout* PangoTextEngine::Prepare(const FontEntry& f, std::u16string_view text) {
    pango_layout_set_font_description(layout_, f.desc);
    pango_layout_set_attributes(layout_, f.attrs);
    const std::string utf8 = Utf16ToUtf8(text);
    pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
    return layout_;
}

// Returns the cached entry for the font's key or builds one. The family is Tahoma when the name is
// empty; bold and italic go into the description, and underline and strike-out into the attribute
// list. The size and metrics are then measured on sample text.
PangoTextEngine::FontEntry& PangoTextEngine::Font(const TFontData& font) {
    const std::string key = FontKey(font);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;

    FontEntry f;
    f.desc = pango_font_description_new();
    const std::string family = Utf16ToUtf8(font.Name);
    pango_font_description_set_family(f.desc, family.empty() ? "Tahoma" : family.c_str());
    pango_font_description_set_weight(f.desc, font.Style.Contains(fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(f.desc, font.Style.Contains(fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    f.attrs = pango_attr_list_new();
    if (font.Style.Contains(fsUnderline)) pango_attr_list_insert(f.attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.Style.Contains(fsStrikeOut)) pango_attr_list_insert(f.attrs, pango_attr_strikethrough_new(TRUE));

    // Height < 0 is the em height in pixels; Height > 0 the cell height, reached by scaling the em
    // height by the font's cell-to-em ratio; 0 is the default size.
    const int em = font.Height < 0 ? -font.Height : (font.Height == 0 ? 11 : font.Height);
    // Height -12 gives an em of 12 px. Height 20 starts at 20 px, and the block below rescales it.
    pango_font_description_set_absolute_size(f.desc, em * PANGO_SCALE);
    // Height is the logical height of "Wy". Ascent is the layout baseline converted from pango
    // units to pixels and rounded half up; descent is what remains.
    auto measure = [&](TTextMetric& tm) {
        Prepare(f, u"Wy");
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout_, nullptr, &logical);
        tm.tmHeight = logical.height;
        tm.tmAscent = (pango_layout_get_baseline(layout_) + PANGO_SCALE / 2) / PANGO_SCALE;
        tm.tmDescent = tm.tmHeight - tm.tmAscent;
    };
    measure(f.metrics);
    // A cell-height request scales the em by wanted over measured and measures again. Height 20
    // measuring 23 px gives an em of 20*20/23, about 17.39 px. The second result is not checked,
    // so tmHeight can still differ from Height through rounding.
    if (font.Height > 0 && f.metrics.tmHeight > 0 && f.metrics.tmHeight != font.Height) {
        const double scaled = em * static_cast<double>(font.Height) / f.metrics.tmHeight;
        pango_font_description_set_absolute_size(f.desc, scaled * PANGO_SCALE);
        measure(f.metrics);
    }
    // Internal leading is the cell height minus the em actually set, read back from the
    // description, rounded, and never below 0.
    const int emPixels = static_cast<int>(std::lround(pango_font_description_get_size(f.desc) / double(PANGO_SCALE)));
    f.metrics.tmInternalLeading = std::max(0, f.metrics.tmHeight - emPixels);
    PangoFontMetrics* m = pango_context_get_metrics(context_, f.desc, nullptr);
    // The average width is pango's approximate character width, rounded and at least 1. The
    // maximum width is the logical width of "W", and never less than the average.
    f.metrics.tmAveCharWidth = std::max(1, (pango_font_metrics_get_approximate_char_width(m) + PANGO_SCALE / 2) / PANGO_SCALE);
    pango_font_metrics_unref(m);
    Prepare(f, u"W");
    PangoRectangle w;
    pango_layout_get_pixel_extents(layout_, nullptr, &w);
    f.metrics.tmMaxCharWidth = std::max(w.width, f.metrics.tmAveCharWidth);
    return fonts_.emplace(key, f).first->second;
}

TTextMetric PangoTextEngine::GetTextMetrics(const TFontData& font) { return Font(font).metrics; }

int PangoTextEngine::LogicalWidth(const FontEntry& f, std::u16string_view text) {
    // CountShaped receives the length in units of every text shaped here.
    CountShaped(text.size());
    Prepare(f, text);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout_, nullptr, &logical);
    return logical.width;
}

TSize PangoTextEngine::TextExtent(const TFontData& font, std::u16string_view text) {
    FontEntry& f = Font(font);
    // Empty text has zero width but still the font's height, and the layout is not touched.
    if (text.empty()) return TSize(0, f.metrics.tmHeight);
    if (text.size() > kLongLine) {
        // No layout holds a long line: its pieces are measured and added up.
        long long width = 0;
        // Each step measures units [start, end), where TextPieceEnd supplies end. The loop only
        // finishes if end moves past start. Each piece is shaped on its own.
        for (size_t start = 0; start < text.size();) {
            const size_t end = TextPieceEnd(text, start, kLinePiece);
            width += LogicalWidth(f, text.substr(start, end - start));
            start = end;
        }
        // The 64-bit sum is clamped to the largest int before it goes into TSize.
        return TSize(static_cast<int>(std::min<long long>(width, 0x7FFFFFFF)), f.metrics.tmHeight);
    }
    // A text longer than kMaxCachedUnits that gets here is shaped whole on every call and never
    // cached; a 300-unit text is one example.
    if (text.size() > kMaxCachedUnits) return TSize(LogicalWidth(f, text), f.metrics.tmHeight);
    // The cache key is the font key, the 0x1E separator, then the text in UTF-8.
    std::string key = FontKey(font);
    key += '\x1E';
    key += Utf16ToUtf8(text);
    if (auto it = widths_.find(key); it != widths_.end()) return TSize(it->second, f.metrics.tmHeight);
    const int width = LogicalWidth(f, text);
    // A full cache is emptied before the new width goes in, so it never holds more than
    // kMaxCachedWidths entries.
    if (widths_.size() >= kMaxCachedWidths) widths_.clear();
    widths_.emplace(std::move(key), width);
    return TSize(width, f.metrics.tmHeight);
}

void PangoTextEngine::DrawLine(TPixelBuffer& target, const TFontData& font, int x, int y, std::u16string_view text,
                               COLORREF color, const TRect& clip) {
    // Empty text or an empty clip returns before any font entry is created.
    if (text.empty() || clip.IsEmpty()) return;
    FontEntry& f = Font(font);
    CountShaped(text.size());
    Prepare(f, text);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout_, &ink, &logical);
    // The box covers both the ink and the logical rectangles, taken relative to the layout origin,
    // moved to (x, y) and cut to the clip. Only pixels inside it can change.
    const int l = std::min(ink.x, logical.x);
    const int t = std::min(ink.y, logical.y);
    const int r = std::max(ink.x + ink.width, logical.x + logical.width);
    const int b = std::max(ink.y + ink.height, logical.y + logical.height);
    const TRect box = TRect(x + l, y + t, x + r, y + b).Intersect(clip);
    if (box.IsEmpty()) return;
    // Wraps the target's pixels in a cairo image surface without copying them. Stride counts
    // 32-bit pixels, so the byte stride is Stride * 4.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(target.Pixels), CAIRO_FORMAT_RGB24, target.Width, target.Height,
        target.Stride * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, box.Left, box.Top, box.Width(), box.Height());
    cairo_clip(cr);
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
    // The layout is drawn with its top-left at (x, y), which is why the extents above were offset
    // by x and y.
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout_);
    cairo_destroy(cr);
    // The context is destroyed and the surface flushed before the pixels are written directly
    // below.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // Keep the pixels opaque (an RGB surface leaves the top byte undefined).
    for (int yy = box.Top; yy < box.Bottom; ++yy) {
        std::uint32_t* row = target.Pixels + static_cast<ptrdiff_t>(yy) * target.Stride;
        // Only the clipped box is made opaque; a 10x3 box sets the top byte of 30 pixels.
        for (int xx = box.Left; xx < box.Right; ++xx) row[xx] |= 0xFF000000u;
    }
}

} // namespace

// Construction throws when the font configuration or the font map cannot be set up.
std::shared_ptr<TTextEngine> CreatePangoTextEngine() { return std::make_shared<PangoTextEngine>(); }
