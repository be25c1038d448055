// The group window: grouping by every field and by a property, the options, the first show of
// each window and the structure button.
#include <filesystem>

#include "tests/plugin/gui/group_fixture.h"
#include "tests/support/text_contrast.h"

namespace results_test {
namespace {

using text_contrast::contrast;
using text_contrast::look_of;
using text_contrast::text_look;

// Three objects cover the cases each field must group: a name shared by two objects beside a null
// one, descriptions that differ only in case, a negative user tag, and one object with two
// materials and another with a single null material.
TEST_F(GroupTest, GroupsByEveryFieldInKeyOrder) {
    query_test::ModelBuilder b;
    host::Object& a = b.object(1, u"Shared", "IFCWALL");
    a.tag = 10;
    a.description = b.text(u"beta");
    b.add_materials(a, {u"Steel", u"Oak"});
    host::Object& c = b.object(2, u"Shared", "IFCSLAB");
    c.tag = 2;
    b.add_materials(c, {nullptr});
    // The null name is expected as an empty caption, " (1)", listed ahead of "Shared (2)".
    host::Object& d = b.object(3, nullptr, "IFCWALL");
    d.tag = -1;
    d.description = b.text(u"Beta");
    open(b);
    struct field_case {
        const char16_t* field;
        const char* rows;
    };
    // Captions sort as text, not as numbers or case-blind, so the user tags come out "-1", "10",
    // "2" and "Beta" precedes "beta"; each caption carries its object count.
    const field_case cases[] = {
        {u"Name", " (1)|Shared (2)|"},
        {u"Description", " (1)|Beta (1)|beta (1)|"},
        {u"Entity", "IFCSLAB (1)|IFCWALL (2)|"},
        {u"User tag", "-1 (1)|10 (1)|2 (1)|"},
        {u"Material", " (1)|Oak (1)|Steel (1)|"},
    };
    // Each choice regroups from scratch, and the streamed field name tells which case failed.
    for (const field_case& fc : cases) {
        choose(fc.field);
        EXPECT_EQ(rows(), fc.rows) << Utf16ToUtf8(fc.field);
    }
    // An option regroups at once, over the active objects only.
    host::Host::instance().model().find(2)->active = false;
    choose(u"Name");
    // No choose follows the click, so the new rows can only come from the option regrouping by
    // itself.
    driver.Click(window->cbx_active);
    driver.ProcessMessages();
    EXPECT_EQ(rows(), " (1)|Shared (1)|");
}

// Object one carries FireRating in two sets, object two has an empty value and object three none,
// so without set names one object is counted in both EI30 and EI60 and the four counts add up to 4
// for 3 objects.
TEST_F(GroupTest, GroupsByAPropertyWithTheObjectsWithoutItLast) {
    query_test::ModelBuilder b;
    host::Object& one = b.object(1, u"One");
    b.add_set(one, u"Pset_A", {b.text_property(u"FireRating", u"EI60")});
    b.add_set(one, u"Pset_B", {b.text_property(u"FireRating", u"EI30")});
    host::Object& two = b.object(2, u"Two");
    b.add_set(two, u"Pset_A", {b.text_property(u"FireRating", u"")});
    b.object(3, u"Three");
    open(b);
    choose(u"FireRating");
    EXPECT_EQ(rows(), " (1)|EI30 (1)|EI60 (1)|<none> (1)|");
    // With set names the list holds full names; the click drops the choice and the results.
    driver.Click(window->cbx_group_name);
    driver.ProcessMessages();
    EXPECT_EQ(window->cmb_property->GetText(), u"");
    EXPECT_EQ(rows(), "|");
    EXPECT_LT(window->cmb_property->Items->IndexOf(u"FireRating"), 0);
    choose(u"Pset_B | FireRating");
    EXPECT_EQ(rows(), "EI30 (1)|<none> (2)|");
}

TEST_F(GroupTest, ResultRowsAndTheChosenFieldReadInBothThemes) {
    // Each round builds and opens a fresh window after switching the theme, so both themes start
    // from a first show.
    for (const bool dark : {false, true}) {
        host::Host::instance().dark_theme = dark;
        query_test::ModelBuilder b;
        b.object(1, u"Wall", "IFCWALL");
        b.object(2, u"Slab", "IFCSLAB");
        b.object(3, u"Slab", "IFCSLAB");
        open(b);
        choose(u"Entity");
        grid()->expandWithEvent(grid()->getRoot(), true);
        grid()->ForceRedraw(true);
        // Moving the focus off the chooser makes it draw in its unfocused colours, which are the
        // ones compared below.
        driver.PressKey(VK_TAB);  // the chooser gives up the focus
        driver.ProcessMessages();
        ASSERT_FALSE(window->cmb_property->Focused());
        ASSERT_GE(grid()->GetRowCount(), 4);  // group and object rows
        const std::unique_ptr<TBitmap> shot = driver.Snapshot(grid());
        for (int row = 0; row < grid()->GetRowCount(); ++row) {
            const text_look look = look_of(*shot, grid()->CellRect(1, row));
            if (dark) {
                EXPECT_GE(contrast(look.text, look.back), 4.5) << row;
            } else {  // as the light theme always drew them
                EXPECT_EQ(look.back, static_cast<TColor>(0xC1C1C1)) << row;
                const auto text = static_cast<unsigned>(look.text);  // black, but for smoothing
                // Checks all three channels are equal and each at most 0x10, a grey close to black
                // that still allows for font smoothing.
                EXPECT_TRUE((text & 0xFF) == ((text >> 8) & 0xFF) && (text & 0xFF) == (text >> 16) && text <= 0x101010)
                    << row << " " << std::hex << text;
            }
        }
        const std::unique_ptr<TBitmap> field = driver.Snapshot(window->cmb_property);
        // The sampled area leaves out a 2-pixel border and the drop-down button, so only the text
        // and its background are measured.
        const TRect text_part(2, 2, window->cmb_property->ButtonRect().Left - 1, field->GetHeight() - 2);
        const text_look look = look_of(*field, text_part);
        EXPECT_GE(contrast(look.text, look.back), 4.5) << dark;
        EXPECT_EQ(look.back, static_cast<TColor>(dark ? 0xFFFFFF : 0xC1C1C1));
        if (dark) {  // a picture for the build folder's gallery
            const std::filesystem::path gallery = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
            std::filesystem::create_directories(gallery);
            driver.SaveSnapshotPng(window.get(), (gallery / "group_window_dark.png").string());
        }
    }
    // The dark theme is switched back so later tests start in the light one.
    host::Host::instance().dark_theme = false;
}

TEST_F(GroupTest, EveryWindowShowsFirstPlacedAndCaptionedFromTheViewer) {
    host::Host::instance().view_rect = ardv_rect{100, 50, 900, 700};
    for (int round = 0; round < 2; ++round) {
        query_test::ModelBuilder b;
        b.object(1, u"One");
        open(b);  // a new window each round, as after unloading and loading the plug-in again
        // The window sits 10 pixels inside the right edge of the view rectangle, so a
        // 300-pixel-wide window would land at left 590, and its top is 10 below the view's top of
        // 50.
        EXPECT_EQ(window->GetLeft(), 900 - window->GetWidth() - 10) << round;
        EXPECT_EQ(window->GetTop(), 60) << round;
        EXPECT_EQ(window->GetText(), u"Grouping");
        EXPECT_EQ(window->cbx_group_name->GetText(), u"With set names");
        EXPECT_EQ(window->cbx_active->GetText(), u"Active only");
        EXPECT_EQ(window->cbx_visible->GetText(), u"Visible only");
        EXPECT_EQ(window->btn_structure->GetHint(), u"Structure");
        // With no properties in the model only the five fixed fields of the first test are
        // offered.
        EXPECT_EQ(window->cmb_property->Items->Count(), 5);
        choose(u"Name");
        EXPECT_EQ(rows(), "One (1)|") << round;
    }
    // Hidden and shown again, the window stays where the user put it and starts afresh.
    window->SetBounds(20, 30, window->GetWidth(), window->GetHeight());
    window->Hide();
    window->Show();
    driver.ProcessMessages();
    EXPECT_EQ(window->GetLeft(), 20);
    EXPECT_EQ(window->cmb_property->GetText(), u"");
    EXPECT_EQ(rows(), "|");
    // Clearing the log leaves only the call made by the structure button to compare.
    host::Host::instance().clear_log();
    driver.Click(window->btn_structure);
    EXPECT_EQ(host::Host::instance().call_log(), std::vector<std::string>{"show_ifc_structure_grid true"});
}

}  // namespace
}  // namespace results_test
