#pragma once
// The library's texts: one table of (key, default text) pairs with fixed indexes, and an optional
// translation hook through which an application can replace them.
#include <cstddef>

struct TextEntry {
    const char* key;          // ASCII key, e.g. "grid.expand_all"
    const char16_t* text;     // default (Polish) text
};

// Number of slots of the table; some indexes are unused (their key is null).
constexpr int TEXT_TABLE_SIZE = 87;

// The table itself, indexed by the numbers the library's callers use.
extern const TextEntry TextTable[TEXT_TABLE_SIZE];

// Translation hook: called with (key, nullptr) from localizedText and with (key, default text)
// from translateText. The returned text must stay valid while the caller copies it; a null
// result means "no translation" and the default text is used.
using TranslateHook = const char16_t* (*)(const char* key, const char16_t* default_text);

// Installs the hook (null removes it) and returns the previous one.
TranslateHook setTranslateHook(TranslateHook hook);
TranslateHook getTranslateHook();

// The text of the table entry `index`; an index outside the table or an unused slot gives u"".
const char16_t* localizedText(int index);

// The translation of `key`, or `default_text` itself when there is no hook (or it answers null).
const char16_t* translateText(const char* key, const char16_t* default_text);

// Fixed indexes used by the library's own code.
enum LocalizedTextIndex : int {
    LT_COMMON_CLOSE = 0,
    LT_COMMON_NAME = 1,
    LT_GRID_CHOOSE_COLUMNS = 2,
    LT_GRID_EXPORT_INTO_FILE = 3,
    LT_GRID_ONE_ROW_LIST = 4,
    LT_GRID_ADJUST_COL_SIZE = 5,
    LT_GRID_PRINT = 6,
    LT_GRID_SELECTION = 7,
    LT_GRID_CALC_COLUMN = 8,
    LT_GRID_CALC_COLUMNS = 9,
    LT_GRID_MOVE_UP = 10,
    LT_GRID_MOVE_DOWN = 11,
    LT_GRID_GET_DEFAULTS = 12,
    LT_GRID_EXPAND_ALL = 13,
    LT_GRID_COLLAPSE_ALL = 14,
    LT_GRID_CANT_WRITE_FILE = 15,
    LT_EDITOR_TOO_HIGH_VALUE = 16,
    LT_EDITOR_TOO_LOW_VALUE = 17,
    LT_WARNING_OK = 18,
    LT_WARNING_CANCEL = 19,
    LT_WARNING_OK_CANCEL = 20,
    LT_WARNING_ABORT_RETRY_IGNORE = 21,
    LT_WARNING_YES_NO_CANCEL = 22,
    LT_WARNING_YES_NO = 23,
    LT_WARNING_RETRY_CANCEL = 24,
    LT_WARNING_FATAL_ERROR = 25,
    LT_WARNING_ERROR = 26,
    LT_WARNING_WARNING = 27,
    LT_WARNING_MESSAGE = 28,
    LT_WARNING_QUESTION = 29,
    LT_WARNING_ATTENTION = 30,
    LT_WARNING_AUTO_SAFE = 31,
    LT_PROGRESS_PLEASE_WAIT = 32,
    LT_PROGRESS_IN_PROGRESS = 33,
    LT_PROGRESS_BREAK = 34,
    LT_DOWNLOAD_MINUTES_LEFT = 35,
    LT_DOWNLOAD_KBYTES_DOWNLOADED = 36,
    LT_PRINT_ZOOM = 37,
    LT_PRINT_PAGE = 38,
    LT_PRINT_INDEX = 39,
    LT_PRINT_INDEX_HINT = 40,
    LT_PRINT_FIRST_PAGE = 41,
    LT_PRINT_PREV_PAGE = 42,
    LT_PRINT_NEXT_PAGE = 43,
    LT_PRINT_LAST_PAGE = 44,
    LT_PRINT_PREVIEW = 45,
    LT_PRINT_PAGE_WIDTH = 46,
    LT_PRINT_WHOLE_PAGE = 47,
    LT_PRINT_PAGE_RANGE = 48,
    LT_COMBO_SHOW_MENU = 49,
    LT_CHECK_DONT_SHOW_AGAIN = 50,
    LT_ERROR_OUT_OF_MEMORY = 51,
    LT_DAY_MO = 55,
    LT_DAY_TU = 56,
    LT_DAY_WE = 57,
    LT_DAY_TH = 58,
    LT_DAY_FR = 59,
    LT_DAY_SA = 60,
    LT_DAY_SU = 61,
    LT_SCHEDULE_DAY_NO_SHORT = 62,
    LT_SCHEDULE_WEEK_NO_SHORT = 63,
    LT_SCHEDULE_WEEK_NO_LONG = 64,
    LT_SCHEDULE_MONTH_NO_SHORT = 65,
    LT_SCHEDULE_MONTH_NO_LONG = 66,
    LT_SCHEDULE_QUARTER_NO_SHORT = 67,
    LT_SCHEDULE_QUARTER_NO_LONG = 68,
    LT_SCHEDULE_QUARTER_YEAR_SHORT = 69,
    LT_MONTH_JANUARY = 70,
    LT_MONTH_FEBRUARY = 71,
    LT_MONTH_MARCH = 72,
    LT_MONTH_APRIL = 73,
    LT_MONTH_MAY = 74,
    LT_MONTH_JUNE = 75,
    LT_MONTH_JULY = 76,
    LT_MONTH_AUGUST = 77,
    LT_MONTH_SEPTEMBER = 78,
    LT_MONTH_OCTOBER = 79,
    LT_MONTH_NOVEMBER = 80,
    LT_MONTH_DECEMBER = 81,
    LT_NUMBER_FIRST = 82,
    LT_NUMBER_SECOND = 83,
    LT_NUMBER_THIRD = 84,
    LT_NUMBER_FOURTH = 85,
    LT_OPEN_OPEN_IN_DEFAULT_APP = 86,
};
