#pragma once
// The filter and select windows over a model built in code, used through the headless driver as
// a person would: cells are clicked by their rectangles, in-cell combos are chosen from their
// open lists, saved lists from their button's menu. The windows read the plug-in's English
// language file and keep their saved lists in a scratch folder.
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/automation/menu_choice.h"
#include "platform/vcl/stdctrls/edit.h"
#include "platform/vcl/stdctrls/list_box.h"
#include "platform/win/virtual_keys.h"
#include "plugin/gui/field_rows_form.h"
#include "tests/plugin/gui/results_fixture.h"
#include "tests/plugin/test_support.h"

namespace field_rows_test {

class FieldRowsTest : public query_test::QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        results_test::set_menu_texts(plugin.texts);
        plugin.all_objects_id = host::kAllObjectsId;
        plugin.selection_id = host::kSelectionId;
        host::Host::instance().load_texts(plugin.handle, ARDV_SOURCE_DIR "/plugin/lorvane_data/lang.en");
        folder = plugin_test::scratch_folder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        plugin.user_data_folder = Utf8ToUtf16(folder.string() + "/");
    }
    void TearDown() override {
        driver.ProcessMessages();
        std::filesystem::remove_all(folder);
        QueryTest::TearDown();
    }

    // The point inside a grid cell where a person clicks.
    static TPoint cell_point(VO_standard_grid* grid, int col, int row) {
        const TRect r = grid->CellRect(col, row);
        return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    void click_cell(VO_standard_grid* grid, int col, int row) {
        driver.Click(grid, cell_point(grid, col, row));
        driver.ProcessMessages();
    }
    void double_click_cell(VO_standard_grid* grid, int col, int row) {
        driver.DoubleClick(grid, cell_point(grid, col, row));
        driver.ProcessMessages();
    }
    // Chooses the item in the combo's list, opening it with its button when it is closed.
    void pick(TCustomComboBox* combo, const UnicodeString& text) {
        if (!combo->GetDroppedDown()) {
            const TRect b = combo->ButtonRect();
            driver.Click(combo, TPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
        }
        TCustomListBox* list = combo->ListBox();
        ASSERT_NE(list, nullptr) << "the list did not open";
        int index = -1;
        for (int i = 0; i < combo->Items->Count(); ++i)
            if (combo->Items->Strings(i) == text) index = i;
        ASSERT_GE(index, 0) << "no item " << Utf16ToUtf8(text);
        list->TopIndex = index;
        const TRect r = list->ItemRect(index);
        driver.Click(list, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        driver.ProcessMessages();
    }
    // Adds the condition "Name = value" to a filter window as a person does: the field chosen in
    // the add row, the value typed into its cell.
    template <class FilterWindow>
    void add_name_condition(FilterWindow& filter, const UnicodeString& value) {
        const int row = static_cast<int>(filter.conditions.size()) + 1;
        double_click_cell(filter.grid, 0, row);
        pick(filter.cmb_property, u"Name");
        click_cell(filter.grid, 2, row);
        driver.TypeText(value);
        driver.PressKey(VK_RETURN);
        driver.ProcessMessages();
    }
    // Opens the saved-lists popup with its button and chooses the item (a path of captions).
    void choose(TButton* button, std::vector<UnicodeString> path) {
        bool found = true;
        driver.AnswerNextPopup([&](TPopupMenu* menu) {
            TMenuItem* item = menu->Items;
            for (const UnicodeString& caption : path) {
                TMenuItem* next = nullptr;
                for (int i = 0; i < item->Count() && !next; ++i)
                    if (item->Items(i)->GetCaption() == caption) next = item->Items(i);
                if (!next || !next->GetEnabled()) {
                    found = false;
                    return;
                }
                item = next;
            }
            ClickMenuItem(driver, item);
        });
        driver.Click(button);
        driver.ProcessMessages();
        EXPECT_TRUE(found) << "no enabled item " << Utf16ToUtf8(path.back());
    }
    // The next name prompt is answered with the text.
    void answer_name(const UnicodeString& name) {
        driver.AnswerNextModal([name](TCustomForm* form) {
            TDriver::Get<TEdit>(form, u"edt_value")->SetText(name);
            form->ModalResult = mrOk;
        });
    }
    // The grid's rows as it shows them: cells joined by ',' and rows by '|'.
    static std::string grid_rows(VO_standard_grid* grid, int cols) {
        std::string out;
        for (int r = 0; r < grid->GetRowCount(); ++r) {
            for (int c = 0; c < cols; ++c) out += (c ? "," : "") + Utf16ToUtf8(grid->GetCellText(c, r));
            out += "|";
        }
        return out;
    }

    TDriver driver;
    std::filesystem::path folder;
};

}  // namespace field_rows_test
