/*
 * Holds the viewer's English and Polish text tables and picks one each time texts() is called,
 * from the host's language. format_text fills the "%1" and "%2" places in a pattern, and
 * number_text turns a count into UTF-16 digits for those places.
 */
#include "host/viewer/window/viewer_texts.h"

#include "host/core/host.h"

namespace viewer_app {
namespace {

// "%1" and "%2" in a text stand for what the viewer fills in (format_text).
const Texts kEnglish = {
    u"Open\u2026", u"Reload", u"Dark theme", u"Touch mode", u"Language: English", u"Structure", u"Filter:", u"Hide",
    u"Show", u"Transparent",
    u"objects", u"3D view", u"Ready", u"No model loaded", u"Loading", u"Loaded %1: %2 objects", u"in %1 ms",
    u"Selected: %1", u"Selected %1 objects", u"Selection cleared", u"Zoomed to %1", u"Zoomed to the selection: %1 objects",
    u"Zoom: nothing selected",
    u"Hidden: %1", u"Shown: %1", u"Transparent: %1", u"Activated: %1", u"Deactivated: %1", u"Tag %2: %1",
    u"Structure grid shown", u"Structure grid hidden", u"Highlighted: %1",
    u"Open a model", u"IFC files", u"All files",
    u"shown", u"hidden", u"transparent", u"selected", u"inactive", u"yes", u"no",
    {u"Id", u"Entity", u"Name", u"Visibility", u"Active", u"Selected", u"User tag"},
    {u"hidden", u"shown", u"transparent"},
    u"Outside the spatial structure", u"Object", u"State", u"Selected",
    u"Property", u"Value", u"Type", u"Materials", u"material", u"property set",
    u"text", u"real", u"integer", u"boolean", u"Nothing selected"};

// Aggregate initialization is by position, so each entry must sit where its Texts member sits,
// exactly as in kEnglish; a shifted entry puts the wrong text under every member after it.
const Texts kPolish = {
    u"Otw\u00f3rz\u2026", u"Wczytaj ponownie", u"Ciemny motyw", u"Tryb dotykowy", u"J\u0119zyk: polski", u"Struktura",
    u"Filtr:", u"Ukryj", u"Poka\u017c", u"Przezroczysty",
    u"obiekt\u00f3w", u"Widok 3D", u"Gotowy", u"Brak modelu", u"Wczytywanie", u"Wczytano %1: obiekty: %2",
    u"w %1 ms",
    u"Zaznaczono: %1", u"Zaznaczone obiekty: %1", u"Zaznaczenie usuni\u0119te", u"Przybli\u017cono do: %1",
    u"Przybli\u017cono do zaznaczenia, obiekty: %1", u"Przybli\u017cenie: nic nie zaznaczono",
    u"Ukryto: %1", u"Pokazano: %1", u"Przezroczyste: %1", u"Aktywowano: %1", u"Dezaktywowano: %1",
    u"Znacznik %2: %1",
    u"Siatka struktury pokazana", u"Siatka struktury ukryta", u"Wyr\u00f3\u017cniono: %1",
    u"Otw\u00f3rz model", u"Pliki IFC", u"Wszystkie pliki",
    u"widocznych", u"ukrytych", u"przezroczystych", u"zaznaczonych", u"nieaktywny", u"tak", u"nie",
    {u"Id", u"Encja", u"Nazwa", u"Widoczno\u015b\u0107", u"Aktywny", u"Zaznaczony", u"Znacznik"},
    {u"ukryty", u"widoczny", u"przezroczysty"},
    u"Poza struktur\u0105 przestrzenn\u0105", u"Obiekt", u"Stan", u"Zaznaczony",
    u"W\u0142a\u015bciwo\u015b\u0107", u"Warto\u015b\u0107", u"Typ", u"Materia\u0142y", u"materia\u0142",
    u"zestaw w\u0142a\u015bciwo\u015bci",
    u"tekst", u"rzeczywista", u"ca\u0142kowita", u"logiczna", u"Nic nie zaznaczono"};

}  // namespace

// Walks the pattern one UTF-16 unit at a time. "%1" becomes first, "%2" becomes second, and any
// other "%" is copied as is, including one at the very end. For example, "Loaded %1: %2 objects"
// with "a.ifc" and "12" gives "Loaded a.ifc: 12 objects".
std::u16string format_text(const char16_t* pattern, const std::u16string& first, const std::u16string& second) {
    std::u16string out;
    for (const char16_t* p = pattern; *p; ++p) {
        if (p[0] == u'%' && (p[1] == u'1' || p[1] == u'2')) {
            out += p[1] == u'1' ? first : second;
            // Skips the digit, so the loop's own ++p moves past the whole two-unit placeholder.
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// std::to_string yields only ASCII digits, so widening each char to char16_t is exact: 42 becomes
// u"42".
std::u16string number_text(size_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// Only the exact language u"pl" selects Polish. The choice is made on every call, so a later
// language change shows up the next time texts() is called. The reference stays valid because both
// tables are static.
const Texts& texts() { return host::Host::instance().language == u"pl" ? kPolish : kEnglish; }

}  // namespace viewer_app
