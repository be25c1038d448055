#pragma once
// A chart to use with the mouse and the keyboard: three columns (a tree column "Name" 100 wide, a
// text column "Note" 70 wide, a number column "Qty" 60 wide: the day area starts at x 230 and day d
// at x 250 + 19 d), a root (row 0, no works) with eight children (rows 1 to 8, ids 1 to 8), each
// child with one work from day 2 id to day 2 id + 4 (id 10 x node id). Every event the chart
// raises is written to `log`, and the five popup menus (empty) write "popup N" when they open.
#include <string>
#include <vector>

#include "platform/vcl/menus/popup_menu.h"
#include "tests/components/cmpt/plan/plan_fixture.h"

namespace plan_test {

class PlanInput : public PlanTest {
public:
    std::vector<std::string> log;
    TColumn* name = nullptr;
    TColumn* note = nullptr;
    TColumn* qty = nullptr;
    TPopupMenu* popups[5] = {};
    // What the cells show: the note column "note N", the quantity column N (row N).
    std::function<void(TCell&)> cellData;

    void SetUp() override {
        NewPlan(600, 300);
        name = AddColumn(u"Name", 100, true);
        note = AddColumn(u"Note", 70);
        note->Editor = etText;
        qty = AddColumn(u"Qty", 60);
        qty->Editor = etNumber;
        BuildTree(8);
        WorksById([](int id) {
            if (id > 100) return std::vector<TWork>{};
            return std::vector<TWork>{TWork{2 * id, 2 * id + 4, 0xC08040, 0, nullptr, 10 * id}};
        });
        plan->days.setMax(400);
        plan->OnCellSetData = [this](TObject*, TCell& cell) {
            const int id = cell.row->node->id;
            if (cell.column == note) cell.text = u"note " + Utf8ToUtf16(std::to_string(id));
            if (cell.column == qty) cell.text = Utf8ToUtf16(std::to_string(id));
            if (cellData) cellData(cell);
        };
        plan->OnSelectCell = [this](TObject*, TRow* row, TColumn* col) {
            log.push_back("cell " + std::to_string(row ? row->index : -1) + " " + column_name(col));
            return true;
        };
        plan->OnSelectWork = [this](TObject*, TWork* work) {
            log.push_back("work " + std::to_string(work ? work->id : 0));
            return true;
        };
        plan->OnSetLink = [this](TObject*, TWork* a, TLinkType at, TWork* b, TLinkType bt) {
            log.push_back("link " + std::to_string(a->id) + ":" + std::to_string(at) + " " + std::to_string(b->id) +
                          ":" + std::to_string(bt));
        };
        plan->OnMoveWork = [this](TObject*, TWork* w, int offset) {
            log.push_back("move " + std::to_string(w->id) + " " + std::to_string(offset));
        };
        plan->OnEditorExit = [this](TObject*, TRow* row, TColumn* col, const TEditorValue& v) {
            log.push_back("exit " + std::to_string(row->index) + " " + column_name(col) + " " + value_text(v));
            return true;
        };
        for (int i = 0; i < 5; ++i) {
            popups[i] = new TPopupMenu(form.get());
            popups[i]->OnPopup = [this, i](TObject*) { log.push_back("popup " + std::to_string(i)); };
        }
        plan->setRoot(tree.get());
        driver.ProcessMessages();
    }

    void UsePopups() {
        plan->PopupWork = popups[0];
        plan->PopupLink = popups[1];
        plan->PopupPlan = popups[2];
        plan->PopupDays = popups[3];
        plan->PopupGrid = popups[4];
    }

    std::string column_name(const TColumn* c) const { return c ? Utf16ToUtf8(c->GetCaption()) : "-"; }

    static std::string value_text(const TEditorValue& v) {
        switch (v.type) {
        case etText:
        case etMultiLine: return "text:" + Utf16ToUtf8(v.text);
        case etNumber: return "int:" + std::to_string(v.intValue);
        case etDateTime: return "date:" + std::to_string(static_cast<long long>(v.dateValue));
        case etBool: return std::string("bool:") + (v.boolValue ? "1" : "0");
        default: return "none";
        }
    }

    TRow* Row(int index) const { return plan->rows[static_cast<size_t>(index)]; }
    // The middle of a cell.
    TPoint CellPoint(int row, const TColumn* c) const {
        return TPoint(c->left + c->GetWidth() / 2, plan->yOfRow(Row(row)) + 12);
    }
    // A point in a row's day area, dx pixels right of the left edge of the day.
    TPoint DayPoint(int row, int day, int dx = 0) const { return TPoint(plan->x(day) + dx, plan->yOfRow(Row(row)) + 12); }

    void Press(TPoint p, TMouseButton b = mbLeft) { driver.MouseDown(plan, b, p); }
    void Release(TPoint p, TMouseButton b = mbLeft) { driver.MouseUp(plan, b, p); }
    void Move(TPoint p) { driver.MoveMouse(plan, p); }
    void ClickAt(TPoint p, TMouseButton b = mbLeft) {
        Press(p, b);
        Release(p, b);
    }
    void Drag(TPoint from, TPoint to) {
        Press(from);
        Move(to);
        Release(to);
    }
    int SelectedWorkId() const { return plan->selectedWork ? plan->selectedWork->id : 0; }
    int CurrentRowIndex() const { return plan->currentRow ? plan->currentRow->index : -1; }
};

}  // namespace plan_test
