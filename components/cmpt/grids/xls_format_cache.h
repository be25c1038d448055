#pragma once
// The cell formats of one workbook export: every distinct look (font, colours, alignment, wrap,
// thin black borders) is created once in the workbook and shared by all cells that have it, so a
// large export makes as many formats as the grid has looks, not as it has cells.
#include <cstdint>
#include <string>
#include <unordered_map>

struct lxw_workbook;
struct lxw_format;

// One look of a cell; colours are 0xRRGGBB.
struct xls_cell_style {
    std::string fontName;  // UTF-8
    double fontSize = 0;   // points
    bool bold = false, italic = false, underline = false, strikeOut = false;
    std::uint8_t charset = 0;
    std::uint32_t fontColor = 0;
    std::uint32_t fillColor = 0xFFFFFF;
    std::uint8_t horzAlign = 0;  // LXW_ALIGN_* values
    std::uint8_t vertAlign = 0;
    bool wrap = false;

    bool operator==(const xls_cell_style&) const = default;
    std::string key() const;
};

class xls_format_cache {
public:
    explicit xls_format_cache(lxw_workbook* workbook) : workbook_(workbook) {}
    lxw_format* get(const xls_cell_style& style);
    size_t size() const { return formats_.size(); }

private:
    lxw_workbook* workbook_;
    std::unordered_map<std::string, lxw_format*> formats_;
};
