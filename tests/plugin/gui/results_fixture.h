#pragma once
// A results window embedded in a panel of a shown form, over a model built in code, used through
// the headless driver as a person would: rows are clicked by their cell rectangles.
#include <memory>
#include <string>
#include <vector>

#include "host/core/host.h"
#include "platform/automation/driver.h"
#include "platform/automation/menu_choice.h"
#include "platform/vcl/stdctrls/panel.h"
#include "plugin/gui/gui_results.h"
#include "plugin/gui/gui_user_tag.h"
#include "plugin/gui/result_nodes.h"
#include "plugin/gui/ribbon_windows.h"
#include "tests/plugin/query/query_fixture.h"

namespace results_test {

inline void set_menu_texts(PluginTexts& t) {
    t.objects = u"Objects";
    t.objects_with_children = u"Objects with children";
    t.set_user_tag = u"Set user tag";
    t.ok = u"OK";
    t.menu_show = u"Show";
    t.menu_hide = u"Hide";
    t.menu_transparent = u"Transparent";
    t.menu_activate = u"Activate";
    t.menu_deactivate = u"Deactivate";
}

class ResultsTest : public query_test::QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        set_menu_texts(plugin.texts);
        install_ribbon_windows(plugin);
        plugin.all_objects_id = host::kAllObjectsId;
        plugin.selection_id = host::kSelectionId;
        form = std::make_unique<TForm>(nullptr, 0);
        form->SetClientSize(420, 300);
        panel = new TPanel(form.get());
        panel->Parent = form.get();
        panel->Align = alClient;
        results = new Tfrm_results(form.get(), &plugin);
        results->embed(panel);
        form->Show();
        driver.ProcessMessages();
    }
    void TearDown() override {
        plugin.windows().free_windows();
        form.reset();
        driver.ProcessMessages();
        QueryTest::TearDown();
    }

    // Refills the results with groups of (caption, ids).
    void fill(const std::vector<std::pair<UnicodeString, std::vector<object_id>>>& groups) {
        results->begin_update();
        results->clear();
        for (const auto& [text, ids] : groups) results->add_group(text, ids);
        results->end_update();
        driver.ProcessMessages();
    }
    VO_tree_grid* grid() const { return results->grid; }
    // The user-tag dialog of the plug-in (null until first used).
    Tfrm_user_tag* user_tag_dialog() const { return ribbon_windows(plugin)->window_as<Tfrm_user_tag>(WindowSlot::user_tag); }
    // The texts of the shown rows (column 1), separated by '|'.
    std::string rows() const {
        std::string out;
        for (int r = 0; r < grid()->GetRowCount(); ++r) out += Utf16ToUtf8(grid()->GetCellText(1, r)) + "|";
        return out;
    }
    TPoint row_point(int row) const {
        const TRect r = grid()->CellRect(1, row);
        return TPoint(r.Left + 40, (r.Top + r.Bottom) / 2);
    }
    void click_row(int row, TShiftState shift = {}) {
        driver.Click(grid(), row_point(row), shift);
        driver.ProcessMessages();
    }
    // Opens the context menu on a row and chooses the item.
    void choose(int row, TMenuItem* item) {
        driver.AnswerNextPopup([&](TPopupMenu*) { ClickMenuItem(driver, item); });
        driver.RightClick(grid(), row_point(row));
        driver.ProcessMessages();
    }
    std::vector<std::string> log_and_clear() {
        std::vector<std::string> log = host::Host::instance().call_log();
        host::Host::instance().clear_log();
        return log;
    }

    TDriver driver;
    std::unique_ptr<TForm> form;
    TPanel* panel = nullptr;
    Tfrm_results* results = nullptr;
};

}  // namespace results_test
