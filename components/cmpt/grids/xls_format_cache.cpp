/*
 * Creates cell formats in the workbook only when a style is first asked for, and hands the same
 * format back for every equal style after that. Fonts are registered first through font_id, which
 * gives each distinct font a small id. Styles refer to fonts by that id. get looks the font up by
 * id, so a style's font id must already have come from font_id, or fonts_.at throws
 * std::out_of_range. Formats are made with workbook_add_format, so they belong to the workbook and
 * the cache keeps only pointers to them.
 */
#include "components/cmpt/grids/xls_format_cache.h"

#include <xlsxwriter.h>

#include <algorithm>

namespace {
// Black is 0 in a colour and "no colour" to the writer, which has a value of its own for black.
lxw_color_t sheet_color(std::uint32_t rgb) { return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb; }
}  // namespace

// The font colour goes in the high 32 bits and the fill colour in the low 32 bits. The font id,
// both alignments and the wrap flag are packed into a second word, multiplied and XORed in. The
// final shift folds the high bits down, so a 32-bit size_t still depends on both colours.
size_t xls_format_cache::style_hash::operator()(const xls_cell_style& s) const {
    std::uint64_t h = static_cast<std::uint64_t>(s.fontColor) << 32 | s.fillColor;
    h ^= (static_cast<std::uint64_t>(s.font) << 24 | s.horzAlign << 16 | s.vertAlign << 8 | (s.wrap ? 1u : 0u)) *
         0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

// This is a linear search with the defaulted ==, so fonts equal in every field share one id. Ids
// are positions in fonts_, and they stay valid because fonts are only ever appended.
int xls_format_cache::font_id(const xls_font& font) {
    auto it = std::find(fonts_.begin(), fonts_.end(), font);
    if (it != fonts_.end()) return static_cast<int>(it - fonts_.begin());
    fonts_.push_back(font);
    return static_cast<int>(fonts_.size()) - 1;
}

lxw_format* xls_format_cache::get(const xls_cell_style& style) {
    auto it = formats_.find(style);
    if (it != formats_.end()) return it->second;
    // Reached only on a cache miss. An id that font_id never returned, negative ones included,
    // makes at() throw before any format is added.
    const xls_font& font = fonts_.at(static_cast<size_t>(style.font));
    lxw_format* f = workbook_add_format(workbook_);
    format_set_font_name(f, font.name.c_str());
    format_set_font_size(f, font.size);
    if (font.bold) format_set_bold(f);
    if (font.italic) format_set_italic(f);
    if (font.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (font.strikeOut) format_set_font_strikeout(f);
    if (font.charset) format_set_font_charset(f, font.charset);
    format_set_font_color(f, sheet_color(style.fontColor));
    // The fill is a solid pattern in the foreground colour. A default style therefore has a white
    // fill (0xFFFFFF).
    format_set_pattern(f, LXW_PATTERN_SOLID);
    format_set_fg_color(f, sheet_color(style.fillColor));
    // The same setter is called once with the horizontal value and once with the vertical one.
    // Both are LXW_ALIGN_* values.
    format_set_align(f, style.horzAlign);
    format_set_align(f, style.vertAlign);
    if (style.wrap) format_set_text_wrap(f);
    format_set_border(f, LXW_BORDER_THIN);
    format_set_border_color(f, LXW_COLOR_BLACK);
    formats_.emplace(style, f);
    return f;
}
