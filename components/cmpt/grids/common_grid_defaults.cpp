// The default text elements and fonts every common grid starts with. The element names are
// Windows-1250 labels.
#include "components/cmpt/grids/vo_common_grid.h"

namespace {
constexpr std::uint8_t kEastEurope = 238;

// The array has common_grid_elem_count slots. Slots beyond the listed entries are
// zero-initialised, and more entries than that would not compile.
TEXT_ELEM default_elems[common_grid_elem_count] = {
    {"Markowany tekst", 0, 0, clHighlightText, clHighlight},
    {"Nag\xB3\xF3wek tabeli", 0, 2, clBtnText, clBtnFace},
    {"Nak\xB3" "ad zablokowany", 0, 7, 0x000000, 0xFFFFFF},
    {"Pole aktywne", 0, 0, 0x000000, clHighlight},
    {"Pole wyr\xF3\xBFnione", 0, 0, 0x000000, 0xC0C0C0},
    {"Nazwa elementu", 0, 6, 0x0000FF, 0xFFFFFF},
    {"Opis opcji", 0, 0, 0x000000, 0xFFFFFF},
    {"Pole edytowane", 0, 0, 0x000000, 0x80FFFF},
    {"Pole niedost\xEApne", 0, 0, 0x000000, 0xFAF1E9},
    {"Pole podstawowe", 0, 0, 0x000000, 0xFFFFFF},
    {"Tekst sta\xB3y", 0, 0, 0x000000, 0xFFFFFF},
    {"Teksty przegl\xB9" "dane", 0, 3, 0x000000, 0xFFFFFF},
    {"Zak\xB3" "adka aktywna", 0, 1, 0x0000FF, clBtnFace},
    {"Zak\xB3" "adka nieaktywna", 0, 1, 0x000000, clBtnFace},
    {"Nazwa grupy", 0, 5, 0xFF0000, 0xFFFFFF},
    {"Nazwa rozdzia\xB3u", 0, 4, 0x008000, 0xFFFFFF},
    {"Notatka", 0, 8, 0x000000, 0xFFFFFF},
    {"Nazwa kosztorysu", 0, 9, 0xFF00FF, 0xFFFFFF},
    {"Inspektor nadzoru", 0, 10, 0x808080, 0xFFFFFF},
    {"Komentarz", 0, 11, 0x000000, 0xFFFFFF},
};
}  // namespace

// DefElems points at this non-const array, not a copy. A write through it changes the one table
// that every VO_common_grid shares.
TEXT_ELEM* VO_common_grid::DefElems = default_elems;

// Every font entry carries kEastEurope in its third field. There is one entry per slot of
// common_grid_font_count, and unlike the text elements they cannot be changed.
const FONTS_ELEM common_grid_fonts[common_grid_font_count] = {
    {"Tahoma", 8, kEastEurope, 0, 0},      {"Tahoma", 8, kEastEurope, 0, 0},  {"Tahoma", 8, kEastEurope, 0, 0},
    {"Tahoma", 8, kEastEurope, 0, 0},      {"Arial", 10, kEastEurope, 0, 1},  {"Arial", 10, kEastEurope, 0, 1},
    {"Arial", 10, kEastEurope, 0, 1},      {"Tahoma", 8, kEastEurope, 0, 2},  {"Courier New", 9, kEastEurope, 2, 0},
    {"Arial", 10, kEastEurope, 0, 1},      {"Tahoma", 8, kEastEurope, 0, 8},  {"Tahoma", 8, kEastEurope, 0, 0},
};
