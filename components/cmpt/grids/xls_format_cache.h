#pragma once
// The cell formats of one workbook export: every distinct look (font, colours, alignment, wrap,
// thin black borders) is created once in the workbook and shared by all cells that have it, so a
// large export makes as many formats as the grid has looks, not as it has cells.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct lxw_workbook;
struct lxw_format;

struct xls_font {
    std::string name;  // UTF-8
    double size = 0;   // points
    bool bold = false, italic = false, underline = false, strikeOut = false;
    std::uint8_t charset = 0;
    bool operator==(const xls_font&) const = default;
};

// One look of a cell; font is an id from xls_format_cache::font_id, colours are 0xRRGGBB.
struct xls_cell_style {
    int font = 0;
    std::uint32_t fontColor = 0;
    std::uint32_t fillColor = 0xFFFFFF;
    std::uint8_t horzAlign = 0;  // LXW_ALIGN_* values
    std::uint8_t vertAlign = 0;
    bool wrap = false;
    bool operator==(const xls_cell_style&) const = default;
};

class xls_format_cache {
public:
    explicit xls_format_cache(lxw_workbook* workbook) : workbook_(workbook) {}
    int font_id(const xls_font& font);
    lxw_format* get(const xls_cell_style& style);
    size_t size() const { return formats_.size(); }

private:
    struct style_hash {
        size_t operator()(const xls_cell_style& s) const;
    };
    lxw_workbook* workbook_;
    std::vector<xls_font> fonts_;
    std::unordered_map<xls_cell_style, lxw_format*, style_hash> formats_;
};
