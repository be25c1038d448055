#include "components/cmpt/grids/xls_format_cache.h"

#include <xlsxwriter.h>

#include <cstring>

namespace {
// Black is 0 in a colour and "no colour" to the writer, which has a value of its own for black.
lxw_color_t sheet_color(std::uint32_t rgb) { return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb; }
}  // namespace

std::string xls_cell_style::key() const {
    std::string k = fontName;
    k += '\0';
    char bytes[32];
    const unsigned flags = (bold ? 1u : 0u) | (italic ? 2u : 0u) | (underline ? 4u : 0u) | (strikeOut ? 8u : 0u) |
                           (wrap ? 16u : 0u);
    std::memcpy(bytes, &fontSize, 8);
    std::memcpy(bytes + 8, &fontColor, 4);
    std::memcpy(bytes + 12, &fillColor, 4);
    bytes[16] = static_cast<char>(flags);
    bytes[17] = static_cast<char>(charset);
    bytes[18] = static_cast<char>(horzAlign);
    bytes[19] = static_cast<char>(vertAlign);
    k.append(bytes, 20);
    return k;
}

lxw_format* xls_format_cache::get(const xls_cell_style& style) {
    std::string k = style.key();
    auto it = formats_.find(k);
    if (it != formats_.end()) return it->second;
    lxw_format* f = workbook_add_format(workbook_);
    format_set_font_name(f, style.fontName.c_str());
    format_set_font_size(f, style.fontSize);
    if (style.bold) format_set_bold(f);
    if (style.italic) format_set_italic(f);
    if (style.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (style.strikeOut) format_set_font_strikeout(f);
    if (style.charset) format_set_font_charset(f, style.charset);
    format_set_font_color(f, sheet_color(style.fontColor));
    format_set_pattern(f, LXW_PATTERN_SOLID);
    format_set_fg_color(f, sheet_color(style.fillColor));
    format_set_align(f, style.horzAlign);
    format_set_align(f, style.vertAlign);
    if (style.wrap) format_set_text_wrap(f);
    format_set_border(f, LXW_BORDER_THIN);
    format_set_border_color(f, LXW_COLOR_BLACK);
    formats_.emplace(std::move(k), f);
    return f;
}
