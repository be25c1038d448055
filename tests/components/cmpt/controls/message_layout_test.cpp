// The message dialog's layout as tables: button sets (the mended ones included), custom and
// replacement captions with their markers in and out of order, rows and shifts, wide captions,
// result mapping, message lines and width clamps. Captions measure 7 pixels a character.
#include "components/cmpt/controls/message_layout.h"

#include <gtest/gtest.h>

namespace {

// Measuring function given to the layout: 7 pixels per UTF-16 unit, so "Anuluj" measures 42.
int seven(const UnicodeString& s) { return 7 * static_cast<int>(s.size()); }

// Expected caption, result value and top-left corner of one button.
struct ButtonSpec {
    const char16_t* caption;
    int value;
    int left, top;
};

// def and cancel are button indices, not result values.
struct LayoutCase {
    const char* what;
    unsigned flags;
    const char16_t* custom;
    const char16_t* replacements;
    std::vector<ButtonSpec> buttons;
    int def, cancel;
    int panelHeight, width;
};

// Arithmetic seen in the table: a button is 25 high and max(100, caption + 8) wide. Buttons start
// at 8 and step by width + 8 (8, 116, 224), and rows step by 33 (8, 41, 74). The panel ends 8
// below the last row (8 + 25 + 8 = 41), and the width is the right edge + 8 (one button: 8 + 100 +
// 8 = 116).
TEST(MessageLayout, ButtonsOfEverySetWithCustomAndReplacementCaptions) {
    const LayoutCase cases[] = {
        {"set 0", 0, nullptr, nullptr, {{u"OK", 6, 8, 8}}, 0, 0, 41, 116},
        {"bits above the low byte", 0x2010, u"", u"", {{u"OK", 6, 8, 8}}, 0, 0, 41, 116},
        {"set 1", 1, nullptr, nullptr, {{u"OK", 6, 8, 8}, {u"Anuluj", 7, 116, 8}}, 0, 1, 41, 224},
        {"set 2 (mended)", 2, nullptr, nullptr,
         {{u"Porzuć", 3, 8, 8}, {u"Ponów", 4, 116, 8}, {u"Ignoruj", 5, 224, 8}}, 0, 2, 41, 332},
        {"set 3", 3, nullptr, nullptr, {{u"Tak", 6, 8, 8}, {u"Nie", 7, 116, 8}, {u"Anuluj", 2, 224, 8}}, 0, 2, 41, 332},
        {"set 4", 4, nullptr, nullptr, {{u"Tak", 6, 8, 8}, {u"Nie", 7, 116, 8}}, 0, 1, 41, 224},
        {"set 5 (mended)", 5, nullptr, nullptr, {{u"Ponów", 4, 8, 8}, {u"Anuluj", 2, 116, 8}}, 0, 1, 41, 224},
        {"four buttons: two rows of two", 1, u"Jeden|Dwa", nullptr,
         {{u"OK", 6, 8, 8}, {u"Anuluj", 7, 116, 8}, {u"Jeden", 10, 8, 41}, {u"Dwa", 11, 116, 41}}, 0, 1, 74, 224},
        {"five buttons: the second row shifted by 54", 0, u"a|b|c|d", nullptr,
         {{u"OK", 6, 8, 8}, {u"a", 10, 116, 8}, {u"b", 11, 224, 8}, {u"c", 12, 62, 41}, {u"d", 13, 170, 41}},
         0, 0, 74, 332},
        {"six buttons: two full rows", 0, u"a|b|c|d|e", nullptr,
         {{u"OK", 6, 8, 8}, {u"a", 10, 116, 8}, {u"b", 11, 224, 8}, {u"c", 12, 8, 41}, {u"d", 13, 116, 41},
          {u"e", 14, 224, 41}},
         0, 0, 74, 332},
        {"seven buttons: the last one centred", 0, u"a|b|c|d|e|f", nullptr,
         {{u"OK", 6, 8, 8}, {u"a", 10, 116, 8}, {u"b", 11, 224, 8}, {u"c", 12, 8, 41}, {u"d", 13, 116, 41},
          {u"e", 14, 224, 41}, {u"f", 15, 116, 74}},
         0, 0, 107, 332},
        {"empty and missing replacements keep captions", 3, nullptr, u"|Zmień",
         {{u"Tak", 6, 8, 8}, {u"Zmień", 7, 116, 8}, {u"Anuluj", 2, 224, 8}}, 0, 2, 41, 332},
        {"'#' on the first replacement", 1, nullptr, u"#Zamknij", {{u"Zamknij", 6, 8, 8}, {u"Anuluj", 7, 116, 8}},
         0, 0, 41, 224},
        {"all markers in order", 0, u"#$~Uruchom", nullptr, {{u"OK", 6, 8, 8}, {u"Uruchom", 10, 116, 8}}, 1, 1, 41, 224},
        {"'$' before '#': the '#' stays", 1, u"$#Dalej", nullptr,
         {{u"OK", 6, 8, 8}, {u"Anuluj", 7, 116, 8}, {u"#Dalej", 10, 224, 8}}, 2, 1, 41, 332},
        {"'~' before '$': the '$' stays", 0, u"~$Admin", nullptr, {{u"OK", 6, 8, 8}, {u"$Admin", 10, 116, 8}}, 0, 0, 41, 224},
        {"a wide caption pushes the next button", 0, u"Bardzo długi napis przycisku|x", nullptr,
         {{u"OK", 6, 8, 8}, {u"Bardzo długi napis przycisku", 10, 116, 8}, {u"x", 11, 328, 8}}, 0, 0, 41, 436},
    };
    // Wide-caption case worked: 28 characters give 196 + 8 = 204 wide, so the next button starts
    // at 116 + 204 + 8 = 328 and the width is 328 + 100 + 8 = 436.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Custom captions from '|' lists are appended with values from 10 upward. Leading markers,
        // taken only in the order '#', '$', '~', make the button cancel, default and shielded; a
        // marker out of order stays in the caption.
        const message_buttons m = layout_message_buttons(c.flags, c.custom, c.replacements, seven);
        ASSERT_EQ(m.buttons.size(), c.buttons.size());
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            EXPECT_EQ(m.buttons[i].caption, c.buttons[i].caption) << i;
            EXPECT_EQ(m.buttons[i].value, c.buttons[i].value) << i;
            EXPECT_EQ(m.buttons[i].bounds.Left, c.buttons[i].left) << i;
            EXPECT_EQ(m.buttons[i].bounds.Top, c.buttons[i].top) << i;
            EXPECT_EQ(m.buttons[i].bounds.Height(), 25);
            // A plain button's width is its caption width + 8, but never below 100.
            EXPECT_EQ(m.buttons[i].bounds.Width(), std::max(100, seven(c.buttons[i].caption) + 8));
        }
        EXPECT_EQ(m.default_index, c.def);
        EXPECT_EQ(m.cancel_index, c.cancel);
        EXPECT_EQ(m.panel_height, c.panelHeight);
        EXPECT_EQ(m.width, c.width);
    }
    // 25 characters give 175 + 8, plus 16 for the shield.
    const message_buttons shield = layout_message_buttons(0, u"~Zapisz jako administrator", nullptr, seven);
    EXPECT_TRUE(shield.buttons[1].shield);
    EXPECT_EQ(shield.buttons[1].bounds.Width(), 7 * 25 + 8 + 16) << "room for the shield";
}

TEST(MessageLayout, SetsAboveFiveBehaveAsSetZero) {
    for (unsigned set = 6; set <= 15; ++set) {
        // The extra 0x30 bits, like 0x2010 above, show that bits above the lowest four do not
        // change the set.
        const message_buttons m = layout_message_buttons(set | 0x30, nullptr, nullptr, seven);
        ASSERT_EQ(m.buttons.size(), 1u) << set;
        EXPECT_EQ(m.buttons[0].value, 6);
        EXPECT_EQ(m.default_index, 0);
        EXPECT_EQ(m.cancel_index, 0);
    }
}

TEST(MessageLayout, ResultsLinesAndWidths) {
    // Values up to 9 pass through; 10 and up become negative counts, 10 to -1 and 14 to -5.
    for (auto [value, result] : {std::pair{6, 6}, {7, 7}, {2, 2}, {9, 9}, {10, -1}, {11, -2}, {14, -5}})
        EXPECT_EQ(message_result(value), result) << value;

    using Lines = std::vector<UnicodeString>;
    // Trailing empty lines are dropped, while empty lines between text are kept.
    EXPECT_EQ(split_message_lines(u"a\nb\n\n"), (Lines{u"a", u"b"}));
    EXPECT_EQ(split_message_lines(u"a\n\nb"), (Lines{u"a", u"", u"b"}));
    EXPECT_EQ(split_message_lines(u"\n\n"), Lines{});
    EXPECT_EQ(split_message_lines(u""), Lines{});

    struct Clamp {
        int w, buttons, desktop;
        bool check;
        int expected;
    };
    // Seen in these cases: the width grows to the button row (332) and to 400 with the check box,
    // but is capped at 520 and at half the desktop (800 gives 400). The cap wins over a 600-wide
    // button row.
    const Clamp clamps[] = {
        {200, 116, 1280, false, 200}, {900, 116, 1280, false, 520}, {900, 116, 800, false, 400},
        {100, 332, 1280, false, 332}, {100, 116, 1280, true, 400},  {100, 600, 1280, false, 520},
    };
    for (const Clamp& c : clamps)
        EXPECT_EQ(clamp_message_width(c.w, c.buttons, c.desktop, c.check), c.expected) << c.w << " " << c.buttons;
}

}  // namespace
