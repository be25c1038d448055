/*
 * Holds the library's fixed text table and the single process-wide translation hook. localizedText
 * looks an entry up by index, turns an out-of-range index or an unused slot into an empty string,
 * and offers the entry's key to the hook before falling back to the default text. translateText
 * does the same for any key and default text a caller passes. Positions in the table must match
 * the LocalizedTextIndex values, so inserting an entry in the middle would shift every later
 * index.
 */
#include "components/cmpt/controls/vo_localization.h"

// Slots 52 to 54 are unused: their entries stay {nullptr, nullptr}.
const TextEntry TextTable[TEXT_TABLE_SIZE] = {
    {"common.close", u"Zamknij"},
    {"common.name", u"Nazwa"},
    {"grid.choose_columns", u"Wybierz kolumny"},
    {"grid.export_into_file", u"Eksportuj zawartość do pliku"},
    {"grid.one_row_list", u"Lista jednowierszowa"},
    {"grid.adjust_col_size", u"Dopasuj szerokości kolumn"},
    {"grid.print", u"Wydrukuj"},
    {"grid.selection", u"Zaznaczenie"},
    {"grid.calc_column", u"Dolicz kolumnę"},
    {"grid.calc_columns", u"Doliczaj kolumny"},
    {"grid.move_up", u"Przenieś w górę"},
    {"grid.move_down", u"Przenieś w dół"},
    {"grid.get_defaults", u"Przywróć domyślne"},
    {"grid.expand_all", u"Rozwiń wszystkie"},
    {"grid.collapse_all", u"Zwiń wszystkie"},
    {"grid.cant_write_file", u"Nie można zapisać pliku. Plik może być używany przez inny program."},
    {"editor.too_high_value", u"Zbyt duża wartość.\n\nMaksymalna wartość to %lf"},
    {"editor.too_low_value", u"Zbyt mała wartość.\n\nMinimalna wartość to %lf"},
    {"warning.ok", u"OK"},
    {"warning.cancel", u"Anuluj"},
    {"warning.ok_cancel", u"OK|Anuluj"},
    {"warning.abort_retry_ignore", u"Porzuć|Ponów|Ignoruj"},
    {"warning.yes_no_cancel", u"Tak|Nie|Anuluj"},
    {"warning.yes_no", u"Tak|Nie"},
    {"warning.retry_cancel", u"Ponów|Anuluj"},
    {"warning.fatal_error", u"Błąd Fatalny"},
    {"warning.error", u"Błąd"},
    {"warning.warning", u"Ostrzeżenie"},
    {"warning.message", u"Wiadomość"},
    {"warning.question", u"Pytanie"},
    {"warning.attention", u"Uwaga"},
    {"warning.auto_safe", u"Autozapis - Tovra"},
    {"progress.please_wait", u"Proszę czekać ..."},
    {"progress.in_progress", u"operacja w toku"},
    {"progress.break", u"&Przerwij"},
    {"download.minutes_left", u"Pozostało %d m %d s"},
    {"download.kbytes_downloaded", u"Ściągnięto %d z %d KB"},
    {"print.zoom", u"Powiększenie"},
    {"print.page", u"Strona"},
    {"print.index", u"Spis treści"},
    {"print.index_hint", u"Spis treści|Pokazuje panel ze spisem treści"},
    {"print.first_page", u"Pierwsza strona|Wyświetlaj od pierwszej strony"},
    {"print.prev_page", u"Poprzednia strona|Wyświetlaj poprzednią stronę"},
    {"print.next_page", u"Następna strona|Wyświetlaj następną stronę"},
    {"print.last_page", u"Ostatnia strona|Wyświetlaj ostatnią stronę"},
    {"print.preview", u"Podgląd wydruku"},
    {"print.page_width", u"szerokość strony"},
    {"print.whole_page", u"cała strona"},
    {"print.page_range", u"Zakres stron"},
    {"combo.show_menu", u"Wysuń menu"},
    {"check.dont_show_again", u"Nie pokazuj więcej komunikatu"},
    {"error.out_of_memory", u"Brak dostępnej pamięci."},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"day.mo", u"Pn"},
    {"day.tu", u"Wt"},
    {"day.we", u"Śr"},
    {"day.th", u"Cz"},
    {"day.fr", u"Pt"},
    {"day.sa", u"So"},
    {"day.su", u"N"},
    {"schedule.day_no_short", u"%d. dzień"},
    {"schedule.week_no_short", u"%d. tyd."},
    {"schedule.week_no_long", u"%d. tydzień"},
    {"schedule.month_no_short", u"%d. m-c"},
    {"schedule.month_no_long", u"%d. miesiąc"},
    {"schedule.quarter_no_short", u"%d. kw."},
    {"schedule.quarter_no_long", u"%d. kwartał"},
    {"schedule.quarter_year_short", u"%s kw. %d"},
    {"month.january", u"Styczeń"},
    {"month.february", u"Luty"},
    {"month.march", u"Marzec"},
    {"month.april", u"Kwiecień"},
    {"month.may", u"Maj"},
    {"month.june", u"Czerwiec"},
    {"month.july", u"Lipiec"},
    {"month.august", u"Sierpień"},
    {"month.september", u"Wrzesień"},
    {"month.october", u"Październik"},
    {"month.november", u"Listopad"},
    {"month.december", u"Grudzień"},
    {"number.first", u"I"},
    {"number.second", u"II"},
    {"number.third", u"III"},
    {"number.fourth", u"IV"},
    {"open.open_in_default_app", u"Otwórz w domyślnym programie"},
};

namespace {
// Null until setTranslateHook installs a hook; every lookup reads it.
TranslateHook g_translate_hook = nullptr;
}

// Returning the previous hook lets a caller restore it later, or pass keys it doesn't know on to
// it.
TranslateHook setTranslateHook(TranslateHook hook) {
    TranslateHook previous = g_translate_hook;
    g_translate_hook = hook;
    return previous;
}

TranslateHook getTranslateHook() { return g_translate_hook; }

// The result is either a static literal or whatever the hook returned, so callers copy it before
// the hook's storage can change.
const char16_t* localizedText(int index) {
    // An index of 87 or -1 gives u"" without touching the table.
    if (index < 0 || index >= TEXT_TABLE_SIZE) return u"";
    const TextEntry& entry = TextTable[index];
    // Unused slots stop here, so on this path the hook never receives a null key.
    if (entry.key == nullptr) return u"";
    if (g_translate_hook) {
        // The hook gets nullptr as its default and a null answer falls through; for example,
        // LT_GRID_EXPAND_ALL (13) asks the hook for "grid.expand_all".
        if (const char16_t* translated = g_translate_hook(entry.key, nullptr)) return translated;
    }
    // A string literal, which stays valid for the life of the program.
    return entry.text;
}

const char16_t* translateText(const char* key, const char16_t* default_text) {
    // A null key skips the hook.
    if (g_translate_hook && key) {
        if (const char16_t* translated = g_translate_hook(key, default_text)) return translated;
    }
    // default_text comes back exactly as given, null included, so its lifetime stays the caller's
    // concern.
    return default_text;
}
