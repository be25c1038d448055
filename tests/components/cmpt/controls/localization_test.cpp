/*
 * Tests the text table and the translate hook. TextTable maps an index to a key and its Polish
 * default text, with slots 52 to 54 left empty. localizedText looks an index up, and translateText
 * resolves a key with the caller's default. Both lookups ask the hook first when one is set and
 * keep their default when it answers null. The hook is global state, so the fixture clears it
 * before and after each test.
 */
#include "components/cmpt/controls/vo_localization.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Turns a possibly null result into a string, showing null as "<null>" so it can be compared and
// printed without being read as text.
std::u16string S(const char16_t* text) { return text ? std::u16string(text) : std::u16string(u"<null>"); }

// Every test starts and ends without a hook.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { setTranslateHook(nullptr); }
    void TearDown() override { setTranslateHook(nullptr); }
};

// Together with the slot checks, 84 distinct keys plus three empty slots means the test expects 87
// entries.
TEST_F(LocalizationTest, TableHoldsEveryKeyOnceAndLeavesOut52To54) {
    std::set<std::string> keys;
    for (int i = 0; i < TEXT_TABLE_SIZE; ++i) {
        const bool unused = i >= 52 && i <= 54;
        if (unused) {
            EXPECT_EQ(TextTable[i].key, nullptr) << i;
            continue;
        }
        ASSERT_NE(TextTable[i].key, nullptr) << i;
        ASSERT_NE(TextTable[i].text, nullptr) << i;
        // insert reports false in .second when the key is already in the set, which flags a
        // duplicate.
        EXPECT_TRUE(keys.insert(TextTable[i].key).second) << "duplicate key " << TextTable[i].key;
    }
    EXPECT_EQ(keys.size(), 84u);
}

TEST_F(LocalizationTest, EntriesKeepTheirIndexKeyAndText) {
    struct Case { int index; const char* key; const char16_t* text; };
    const Case cases[] = {
        {0, "common.close", u"Zamknij"},
        {13, "grid.expand_all", u"Rozwiń wszystkie"},
        {15, "grid.cant_write_file", u"Nie można zapisać pliku. Plik może być używany przez inny program."},
        {16, "editor.too_high_value", u"Zbyt duża wartość.\n\nMaksymalna wartość to %lf"},
        {17, "editor.too_low_value", u"Zbyt mała wartość.\n\nMinimalna wartość to %lf"},
        {21, "warning.abort_retry_ignore", u"Porzuć|Ponów|Ignoruj"},
        {26, "warning.error", u"Błąd"},
        {34, "progress.break", u"&Przerwij"},
        {50, "check.dont_show_again", u"Nie pokazuj więcej komunikatu"},
        {51, "error.out_of_memory", u"Brak dostępnej pamięci."},
        {55, "day.mo", u"Pn"},
        {57, "day.we", u"Śr"},
        {61, "day.su", u"N"},
        {69, "schedule.quarter_year_short", u"%s kw. %d"},
        {79, "month.october", u"Październik"},
        {85, "number.fourth", u"IV"},
        {86, "open.open_in_default_app", u"Otwórz w domyślnym programie"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(TextTable[c.index].key, c.key) << c.index;
        EXPECT_EQ(S(localizedText(c.index)), S(c.text)) << c.index;
    }
}

TEST_F(LocalizationTest, IndexOutsideTheTableOrUnusedGivesEmptyText) {
    // Negative indices, the empty slots and indices past the end all must give a non-null empty
    // string.
    for (int index : {-1, -1000, 52, 53, 54, 87, 1000}) {
        ASSERT_NE(localizedText(index), nullptr) << index;
        EXPECT_EQ(S(localizedText(index)), u"") << index;
    }
}

TEST_F(LocalizationTest, TranslateTextWithoutHookReturnsTheDefaultPointer) {
    const char16_t* caption = u"Kolumna";
    const char16_t* empty = u"";
    // Pointers are compared: without a hook the caller's own pointer comes back, even for an empty
    // text or a null key.
    EXPECT_EQ(translateText("col.caption", caption), caption);
    EXPECT_EQ(translateText("col.caption", empty), empty);
    EXPECT_EQ(translateText(nullptr, caption), caption);
}

// The hook records what it was asked and answers for the keys it knows.
std::string g_asked_key;
// Starts at a non-null marker so the later check for nullptr proves that the hook really received
// null.
const char16_t* g_asked_default = u"unset";
int g_calls = 0;

// Answers only two keys and returns null for every other, which exercises the fallback to the
// default text.
const char16_t* test_hook(const char* key, const char16_t* default_text) {
    ++g_calls;
    g_asked_key = key;
    g_asked_default = default_text;
    if (g_asked_key == "grid.expand_all") return u"Expand all";
    if (g_asked_key == "col.name") return u"Name";
    return nullptr;
}

TEST_F(LocalizationTest, HookServesBothLookups) {
    // setTranslateHook returns the hook it replaces; it is null here because the fixture cleared
    // it.
    EXPECT_EQ(setTranslateHook(test_hook), nullptr);
    EXPECT_EQ(getTranslateHook(), test_hook);
    g_calls = 0;

    EXPECT_EQ(S(localizedText(LT_GRID_EXPAND_ALL)), u"Expand all");
    EXPECT_EQ(g_asked_key, "grid.expand_all");
    // localizedText passes no default text to the hook, only the key.
    EXPECT_EQ(g_asked_default, nullptr);  // the key alone

    const char16_t* def = u"Nazwa kolumny";
    EXPECT_EQ(S(translateText("col.name", def)), u"Name");
    EXPECT_EQ(g_asked_default, def);

    // No answer from the hook: the default text stands.
    EXPECT_EQ(S(localizedText(LT_GRID_COLLAPSE_ALL)), u"Zwiń wszystkie");
    EXPECT_EQ(translateText("col.other", def), def);

    // Unused slots never reach the hook.
    const int before = g_calls;
    // Slot 53 has no key, so the lookup returns empty text before the hook is called and g_calls
    // stays the same.
    EXPECT_EQ(S(localizedText(53)), u"");
    EXPECT_EQ(g_calls, before);

    // Removing the hook hands back test_hook, and the table's Polish text is used again.
    EXPECT_EQ(setTranslateHook(nullptr), test_hook);
    EXPECT_EQ(S(localizedText(LT_GRID_EXPAND_ALL)), u"Rozwiń wszystkie");
}

}  // namespace
