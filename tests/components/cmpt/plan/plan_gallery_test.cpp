// The chart as a person sees it, with real fonts, saved in the build tree's gallery folder for a
// look: a small project at each of the three scales with summaries, milestones, start limits and
// deadlines, links of every kind, date lines, the range marker and the hover bubble.
#include <filesystem>

#include "components/cmpt/plan/plan_dates.h"
#include "tests/components/cmpt/plan/plan_fixture.h"

namespace plan_test {
namespace {

struct task {
    int id;
    int parent;  // 0: under the root
    const char16_t* name;
    TWork work;
};

// Days from Monday 2 March 2026.
const task kTasks[] = {
    {1, 0, u"Building A", {0, 40, 0xC08040, 1}},
    {2, 1, u"Foundations", {0, 8, 0xE0A03C, 0, nullptr, 2}},
    {3, 1, u"Walls", {8, 20, 0xE0A03C, 0, nullptr, 3, 0, 0, true}},
    {4, 1, u"Roof", {20, 31, 0xE0A03C, 0, nullptr, 4, 0, 28}},
    {5, 1, u"Handover", {33, 33, 0, 0, nullptr, 5}},
    {6, 0, u"Building B", {5, 46, 0x1FFFFFFF, 1}},
    {7, 6, u"Excavation", {5, 12, 0x60B060, 0, nullptr, 7, 8}},
    {8, 6, u"Frame", {13, 24, 0x60B060, 0, nullptr, 8}},
    {9, 6, u"Services", {15, 27, 0x60B060, 0, nullptr, 9}},
    {10, 6, u"Finishing", {26, 40, 0x60B060, 0, nullptr, 10}},
    {11, 6, u"Acceptance", {44, 44, 0, 0, nullptr, 11, 0, 0, true}},
};

class PlanGallery : public PlanTest {
protected:
    void SetUp() override {
        NewPlan(900, 380);
        UseImages();
        AddColumn(u"Task", 170, true);
        AddColumn(u"Start", 70);
        AddColumn(u"Days", 44);
        tree = std::make_unique<Smp_Node_Ex>(100);
        std::vector<Smp_Node_Ex*> nodes(20, nullptr);
        for (const task& t : kTasks) {
            auto* n = new Smp_Node_Ex(t.id);
            nodes[static_cast<size_t>(t.id)] = n;
            (t.parent ? nodes[static_cast<size_t>(t.parent)] : tree.get())->add_child(n);
            n->set_expanded(true);
        }
        tree->set_expanded(true);
        plan->baseDate = 46083;  // 2 March 2026
        plan->OnGetWorks = [](TObject*, TRow* row) {
            for (const task& t : kTasks)
                if (t.id == row->node->id) row->works.push_back(t.work);
        };
        plan->OnCellSetData = [](TObject*, TCell& cell) {
            const int id = cell.row->node->id;
            for (const task& t : kTasks) {
                if (t.id != id) continue;
                if (cell.column->Index() == 0) cell.text = t.name;
                if (cell.column->Index() == 1) cell.text = format_serial_date(serial_of(46083) + t.work.firstDay, "D.MM");
                if (cell.column->Index() == 2) cell.text = Utf8ToUtf16(std::to_string(t.work.lastDay - t.work.firstDay));
                if (t.work.kind == 1) cell.fontStyle = TFontStyles(fsBold);
            }
            if (id == 100) cell.text = cell.column->Index() == 0 ? u"Project" : u"";
        };
        plan->OnGetLinks = [](TObject*, TLinks& links) { add_links(links); };
        plan->days.setMin(-10);
        plan->days.setMax(400);
    }

    static TWork* work_of(TLinks& links, int id, int& rowIndex) {
        for (TRow* r : links.plan->rows)
            for (TWork& w : r->works)
                if (w.id == id) {
                    rowIndex = r->index;
                    return &w;
                }
        return nullptr;
    }

    static void link(TLinks& links, int from, TLinkType ft, int to, TLinkType tt, int lag, bool markNonWorking = false,
                     bool parallel = false) {
        auto* l = new TLink;
        TWork* a = work_of(links, from, l->first.row);
        TWork* b = work_of(links, to, l->second.row);
        l->first = TLinkEnd{ft, ft == ltStart ? a->firstDay : a->lastDay, l->first.row, a};
        l->second = TLinkEnd{tt, tt == ltStart ? b->firstDay : b->lastDay, l->second.row, b};
        l->lag = lag;
        l->color = 0x606060;
        l->markNonWorking = markNonWorking;
        l->parallel = parallel;
        links.add(l);
    }

    static void add_links(TLinks& links) {
        link(links, 2, ltStop, 3, ltStart, 0);
        link(links, 3, ltStop, 4, ltStart, 0, true);
        link(links, 4, ltStop, 5, ltStart, 2);
        link(links, 7, ltStop, 8, ltStart, 1);
        link(links, 8, ltStart, 9, ltStart, 2);
        link(links, 10, ltStop, 9, ltStop, -13);
        link(links, 10, ltStop, 11, ltStart, 4, true);
        link(links, 9, ltStart, 9, ltStop, 12, false, true);
    }

    // A part of the chart, each pixel a z x z square, for a look at the details.
    void save_zoomed(const TRect& part, int z, const std::string& name) {
        auto shot = driver.Snapshot(plan);
        TBitmap big(part.Width() * z, part.Height() * z);
        for (int yy = 0; yy < big.GetHeight(); ++yy)
            for (int xx = 0; xx < big.GetWidth(); ++xx)
                big.SetPixel(xx, yy, shot->GetPixel(part.Left + xx / z, part.Top + yy / z));
        big.SavePngFile(std::string(ARDV_BINARY_DIR) + "/gallery/" + name);
    }

    void save(const std::string& name) {
        const std::string dir = std::string(ARDV_BINARY_DIR) + "/gallery";
        std::filesystem::create_directories(dir);
        driver.SaveSnapshotPng(form.get(), dir + "/" + name);
    }
};

TEST_F(PlanGallery, DayScaleWithHoverBubbleAndMarkers) {
    plan->showMarker = true;
    plan->dateLabels.push_back(TDateLabel{0x2080F0, u"today", 46083 + 17.5});
    plan->days.dayWidth = 14;
    plan->setRoot(tree.get());
    plan->days.setPosition(-2);
    plan->currentRow = plan->rows[3];
    plan->currentColumn = plan->Columns->Items(0);
    plan->selectedWork = &plan->rows[8]->works[0];
    plan->links.select(plan->selectedWork);
    plan->pinShown = true;
    plan->pinDay = 12;
    plan->mouseState = msDayHover;
    plan->hoverDay = 9;
    plan->hoverText = plan->axis().hoverText(9, plan->days.dayWidth);
    plan->Invalidate();
    save("plan_day_scale.png");
    EXPECT_EQ(plan->linkButtons.size(), 2u);
    save_zoomed(TRect(300, 0, 620, 110), 3, "plan_day_scale_header.png");
    save_zoomed(TRect(340, 180, 900, 330), 2, "plan_day_scale_links.png");
}

TEST_F(PlanGallery, WeekAndMonthScales) {
    struct scale_case {
        int scale, dayWidth, step;
        const char* file;
    };
    for (const scale_case& c : {scale_case{2, 16, 2, "plan_week_scale.png"}, scale_case{3, 19, 8, "plan_month_scale.png"}}) {
        plan->days.scale = static_cast<uint8_t>(c.scale);
        plan->days.dayWidth = c.dayWidth;
        plan->days.step = c.step;
        plan->relativeLabels = false;
        plan->setRoot(tree.get());
        plan->days.update();
        save(c.file);
    }
}

}  // namespace
}  // namespace plan_test
