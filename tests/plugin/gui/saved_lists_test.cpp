// The saved-list menus of the filter and select windows, used through the menus as a person
// would: saving under a name, applying, deleting, the file across a new window (a restarted
// viewer), damaged and newer files, another viewer saving meanwhile, and a write that fails and
// is told.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "components/cmpt/controls/messagedialog.h"
#include "components/cmpt/controls/vo_localization.h"
#include "platform/rtl/file_lock.h"
#include "plugin/gui/gui_filter.h"
#include "plugin/gui/gui_select.h"
#include "plugin/query/saved_filters_file.h"
#include "plugin/query/saved_select_file.h"
#include "tests/plugin/gui/field_rows_fixture.h"

namespace field_rows_test {
namespace {

class SavedLists : public FieldRowsTest {
protected:
    void SetUp() override {
        FieldRowsTest::SetUp();
        query_test::ModelBuilder b;
        b.object(1, u"Wall", "IFCWALL");
        b.object(2, u"Door", "IFCDOOR");
        load(b);
        open_filter();
    }
    void TearDown() override {
        filter.reset();
        FieldRowsTest::TearDown();
    }
    // A new filter window, as after the viewer was started again.
    void open_filter() {
        filter.reset();
        filter = std::make_unique<Tfrm_filter>(&plugin);
        filter->Show();
        driver.ProcessMessages();
    }
    void add_name_condition(const UnicodeString& value) { FieldRowsTest::add_name_condition(*filter, value); }
    // Deletes the saved entry at the position through its delete button.
    void delete_entry(TButton* button, ItemsList& list, int index) {
        driver.AnswerNextPopup([&](TPopupMenu*) {
            TMenuItem* entries = list.get_list_item();
            ClickMenuItem(driver, entries->Items(entries->Count() / 2 + index));
        });
        driver.Click(button);
        driver.ProcessMessages();
    }
    std::vector<UnicodeString> menu_names(ItemsList& list) {
        std::vector<UnicodeString> names;
        TMenuItem* entries = list.get_list_item();
        for (int i = 0; i < entries->Count() / 2; ++i) names.push_back(entries->Items(i)->GetCaption());
        return names;
    }
    std::vector<SavedFilter> file_filters() {
        std::vector<SavedFilter> saved;
        read_saved_filters_file(Utf8ToUtf16((folder / "filter.dat").string()), saved);
        return saved;
    }
    void save_filter(const UnicodeString& name) {
        answer_name(name);
        choose(filter->btn_load_filters, {u"Save this filter..."});
    }

    // What a message box said, and which buttons it offered.
    struct told {
        std::string window;
        UnicodeString caption, text;
        bool icon = false;
        std::vector<UnicodeString> buttons;
    };
    // The next modal window is read into `boxes` and closed with its first button.
    void expect_message() {
        driver.AnswerNextModal([this](TCustomForm* form) {
            told& box = boxes.emplace_back();
            box.window = Utf16ToUtf8(form->GetName());
            box.caption = form->GetText();
            auto* dialog = dynamic_cast<Tdlg_message*>(form);
            if (!dialog) return;
            box.text = dialog->message_text;
            box.icon = dialog->pnl_icon->GetVisible();
            for (TButton* b : dialog->buttons) box.buttons.push_back(b->GetText());
            driver.Click(dialog->buttons.front());
        });
    }

    std::vector<told> boxes;
    std::unique_ptr<Tfrm_filter> filter;
};

TEST_F(SavedLists, FiltersAreSavedAppliedAndDeletedThroughTheMenu) {
    // With no condition the add entry is disabled and the saved entries' sub-menu too.
    driver.AnswerNextPopup([&](TPopupMenu*) {});
    driver.Click(filter->btn_load_filters);
    EXPECT_FALSE(filter->saved_filters.get_add_item()->GetEnabled());
    EXPECT_FALSE(filter->saved_filters.get_list_item()->GetEnabled());
    add_name_condition(u"Wall");
    save_filter(u"  walls  ");
    add_name_condition(u"Door");
    // A cancelled prompt saves nothing and writes nothing.
    driver.AnswerNextModal([](TCustomForm* form) { form->ModalResult = mrCancel; });
    choose(filter->btn_load_filters, {u"Save this filter..."});
    save_filter(u"walls");
    save_filter(u"third");
    EXPECT_EQ(menu_names(filter->saved_filters), (std::vector<UnicodeString>{u"walls", u"walls", u"third"}));
    ASSERT_EQ(file_filters().size(), 3u);
    EXPECT_EQ(file_filters()[1].conditions.size(), 2u);
    // Applying the first brings back its one condition and runs it.
    filter->reset_filter();
    choose(filter->btn_load_filters, {u"Saved filters", u"walls"});
    EXPECT_EQ(grid_rows(filter->grid, 3), "Parameter,Operator,Value|Name,=,Wall|+ add,=,|");
    EXPECT_EQ(filter->results->grid->GetCellText(1, 0), u"match  (1)");
    // Deleting the second leaves the first and the third, in the menu and in the file.
    delete_entry(filter->btn_load_filters, filter->saved_filters, 1);
    EXPECT_EQ(menu_names(filter->saved_filters), (std::vector<UnicodeString>{u"walls", u"third"}));
    // A new window (the viewer started again) reads them back.
    open_filter();
    EXPECT_EQ(menu_names(filter->saved_filters), (std::vector<UnicodeString>{u"walls", u"third"}));
    choose(filter->btn_load_filters, {u"Saved filters", u"third"});
    EXPECT_EQ(filter->conditions.size(), 2u);
}

TEST_F(SavedLists, ADamagedOrNewerFileReadsEmptyAndIsKeptAsideAtTheNextSave) {
    struct file_case {
        const char* name;
        std::vector<char> bytes;
        const char* backup;
    };
    const file_case cases[] = {
        {"newer version", {2, 0, 0, 0, 0, 0, 0, 0}, "filter.dat.v2.bak"},
        {"truncated", {1, 0, 0, 0, 5, 0, 0, 0, 1}, "filter.dat.damaged.bak"},
    };
    for (const file_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "filter.dat", std::ios::binary).write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        open_filter();
        EXPECT_TRUE(menu_names(filter->saved_filters).empty());
        add_name_condition(u"Wall");
        save_filter(u"new");
        EXPECT_EQ(file_filters().size(), 1u);
        std::ifstream kept(folder / c.backup, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, c.bytes);
    }
}

// A second viewer saves into the file while this window is open: its entries stay, this window's
// saves and deletes go in beside them, and the menu shows the file as written.
TEST_F(SavedLists, WhatASecondViewerSavedMeanwhileStays) {
    add_name_condition(u"Wall");
    save_filter(u"X");
    filter->reset_filter();
    add_name_condition(u"Door");
    save_filter(u"Y");
    filter->reset_filter();
    add_name_condition(u"Wall");
    save_filter(u"X");
    // The second viewer read the file too, saved one more filter and replaced the file.
    std::vector<SavedFilter> theirs = file_filters();
    theirs.push_back({u"theirs", false, {}});
    ASSERT_TRUE(write_saved_filters_file(Utf8ToUtf16(folder.string() + "/"), theirs));
    // Deleting the third (the second X) deletes the second X of the file.
    delete_entry(filter->btn_load_filters, filter->saved_filters, 2);
    EXPECT_EQ(menu_names(filter->saved_filters), (std::vector<UnicodeString>{u"X", u"Y", u"theirs"}));
    EXPECT_EQ(file_filters(), (std::vector<SavedFilter>{theirs[0], theirs[1], theirs[3]}));
    save_filter(u"mine");
    EXPECT_EQ(menu_names(filter->saved_filters), (std::vector<UnicodeString>{u"X", u"Y", u"theirs", u"mine"}));
    EXPECT_EQ(file_filters().size(), 4u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2)
        << "filter.dat and its lock file, no backup";
}

// A save or a delete that cannot be written (another viewer holds the file's lock past the wait)
// keeps the file as it was and says so in the library's error box, whose text comes from the
// language file (or is English without it); the change stays in the window and the next write
// that goes through carries it too.
TEST_F(SavedLists, AFailedWriteIsToldAndTheChangeGoesWithTheNextWrite) {
    add_name_condition(u"Wall");
    save_filter(u"kept");
    {
        const file_lock other_viewer(lock_file_beside((folder / "filter.dat").string()));
        ASSERT_TRUE(other_viewer.held());
        answer_name(u"pending");
        expect_message();
        choose(filter->btn_load_filters, {u"Save this filter..."});
        // A language file without the key.
        ASSERT_TRUE(host::Host::instance().load_texts(plugin.handle, "/dev/null"));
        expect_message();
        delete_entry(filter->btn_load_filters, filter->saved_filters, 0);
    }
    ClearModalAnswers();  // a box that did not come leaves no answer for a later prompt
    ASSERT_EQ(boxes.size(), 2u);
    for (const told& box : boxes) {
        EXPECT_EQ(box.window, "dlg_message");
        EXPECT_EQ(box.caption, localizedText(LT_WARNING_ERROR));
        EXPECT_TRUE(box.icon);
        EXPECT_EQ(box.buttons, (std::vector<UnicodeString>{u"OK"}));
    }
    EXPECT_EQ(boxes[0].text, u"The list could not be saved. The change is kept and will be written with the next "
                             u"save or when the plug-in closes.");
    EXPECT_EQ(boxes[1].text, boxes[0].text) << "the English sentence without a text for the key";
    EXPECT_EQ(menu_names(filter->saved_filters), (std::vector<UnicodeString>{u"pending"}));
    ASSERT_EQ(file_filters().size(), 1u);
    EXPECT_EQ(file_filters()[0].name, u"kept");
    save_filter(u"next");
    EXPECT_EQ(menu_names(filter->saved_filters), (std::vector<UnicodeString>{u"pending", u"next"}));
    open_filter();
    EXPECT_EQ(menu_names(filter->saved_filters), (std::vector<UnicodeString>{u"pending", u"next"}));
}

TEST_F(SavedLists, SelectListsKeepTheirRowsAndShowTheirValuesAtOnce) {
    filter.reset();
    host::Host::instance().set_selection({2});
    auto select = std::make_unique<Tfrm_select>(&plugin);
    select->Show();
    driver.ProcessMessages();
    double_click_cell(select->grid, 0, 1);
    pick(select->cmb_property, u"Name");
    answer_name(u"names");
    choose(select->btn_load_filters, {u"Save this list..."});
    std::vector<SavedSelectFilter> saved;
    read_saved_select_file(Utf8ToUtf16((folder / "select_filter.dat").string()), saved);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].rows[0].property, u"Name");
    // A new window lists it; applying shows the values for the selection at once.
    select = std::make_unique<Tfrm_select>(&plugin);
    select->Show();
    driver.ProcessMessages();
    EXPECT_TRUE(select->rows.empty());
    choose(select->btn_load_filters, {u"Saved lists", u"names"});
    EXPECT_EQ(grid_rows(select->grid, 2), "Parameter,Value|Name,Door|+ add,|");
}

}  // namespace
}  // namespace field_rows_test
