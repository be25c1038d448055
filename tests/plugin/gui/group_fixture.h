#pragma once
// A group window over a model built in code, used through the headless driver: the field is
// chosen in the drop-down list as a person would, and the results are read from the grid.
#include <memory>
#include <string>

#include "plugin/gui/gui_group.h"
#include "plugin/gui/ribbon_windows.h"
#include "platform/vcl/stdctrls/list_box.h"
#include "tests/plugin/gui/results_fixture.h"

namespace results_test {

class GroupTest : public query_test::QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        set_menu_texts(plugin.texts);
        install_ribbon_windows(plugin);
        host::PluginSlot* slot = host::Host::instance().slot(plugin.handle);
        slot->texts["frm_group"] = u"Grouping";
        slot->texts["cbx_group_name"] = u"With set names";
        slot->texts["cbx_active"] = u"Active only";
        slot->texts["cbx_visible"] = u"Visible only";
        slot->texts["btn_structure.hint"] = u"Structure";
    }
    void TearDown() override {
        window.reset();
        plugin.windows().free_windows();
        driver.ProcessMessages();
        QueryTest::TearDown();
    }
    // Builds the model, opens a new group window on it.
    void open(query_test::ModelBuilder& b) {
        host::Host::instance().set_model(std::move(b.m));
        plugin.property_names.clear();
        plugin.grouped_property_names.clear();
        window = std::make_unique<Tfrm_group>(&plugin);
        window->Show();
        driver.ProcessMessages();
    }
    // Opens the chooser's list and clicks the item.
    void choose(const UnicodeString& text) {
        property_combo* combo = window->cmb_property;
        const int index = combo->Items->IndexOf(text);
        ASSERT_GE(index, 0) << Utf16ToUtf8(text);
        const TRect b = combo->ButtonRect();
        driver.Click(combo, TPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
        TCustomListBox* list = combo->ListBox();
        ASSERT_TRUE(list);
        list->TopIndex = index;
        const TRect r = list->ItemRect(index);
        driver.Click(list, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        driver.ProcessMessages();
    }
    VO_tree_grid* grid() const { return window->results->grid; }
    // The shown rows of the results (column 1), each followed by '|'.
    std::string rows() const {
        std::string out;
        for (int r = 0; r < grid()->GetRowCount(); ++r) out += Utf16ToUtf8(grid()->GetCellText(1, r)) + "|";
        return out;
    }

    TDriver driver;
    std::unique_ptr<Tfrm_group> window;
};

}  // namespace results_test
