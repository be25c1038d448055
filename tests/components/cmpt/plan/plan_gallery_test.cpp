// The chart as a person sees it, with real fonts, saved in the build tree's gallery folder for a
// look: a small project at each of the three scales with summaries, milestones, start limits and
// deadlines, links of every kind, date lines, the range marker and the hover bubble; a link being
// dragged, an open cell editor and the column dialog; relative months across a year end and a
// chart whose day 0 is a Wednesday.
#include <filesystem>

#include "components/cmpt/plan/vo_column_dialog.h"
#include "platform/vcl/stdctrls/edit.h"

#include "components/cmpt/plan/plan_dates.h"
#include "tests/components/cmpt/plan/plan_fixture.h"

namespace plan_test {
namespace {

// One row of the sample project: its node id, its parent's id, its caption and the single work bar
// it shows.
struct task {
    int id;
    int parent;  // 0: under the root
    const char16_t* name;
    // OnCellSetData draws the row in bold when this work's kind is 1, and link finds the work by
    // its id.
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

// Builds a 900 x 380 chart with images and three columns, and a tree of kTasks under a root with
// id 100, with every node expanded; it also sets the base date, the works, cells and links
// callbacks, and a day range.
class PlanGallery : public PlanTest {
protected:
    void SetUp() override {
        NewPlan(900, 380);
        UseImages();
        AddColumn(u"Task", 170, true);
        AddColumn(u"Start", 70);
        AddColumn(u"Days", 44);
        tree = std::make_unique<Smp_Node_Ex>(100);
        // Nodes are kept by id in 20 slots; every parent comes before its children in kTasks, so
        // nodes[t.parent] is already set when a child is added.
        std::vector<Smp_Node_Ex*> nodes(20, nullptr);
        for (const task& t : kTasks) {
            auto* n = new Smp_Node_Ex(t.id);
            nodes[static_cast<size_t>(t.id)] = n;
            (t.parent ? nodes[static_cast<size_t>(t.parent)] : tree.get())->add_child(n);
            n->set_expanded(true);
        }
        tree->set_expanded(true);
        // This is the same serial that OnCellSetData uses for the Start column, so the bars and
        // the printed start dates agree.
        plan->baseDate = 46083;  // 2 March 2026
        // Each row gets the work of the task with its id; the root (100) matches no task and gets
        // no works.
        plan->OnGetWorks = [](TObject*, TRow* row) {
            for (const task& t : kTasks)
                if (t.id == row->node->id) row->works.push_back(t.work);
        };
        plan->OnCellSetData = [](TObject*, TCell& cell) {
            const int id = cell.row->node->id;
            for (const task& t : kTasks) {
                if (t.id != id) continue;
                // Column 0 holds the name, column 1 the start as "D.MM" counted from the base
                // serial, and column 2 the length lastDay - firstDay; for Walls, 8 to 20 gives 12.
                if (cell.column->Index() == 0) cell.text = t.name;
                if (cell.column->Index() == 1) cell.text = format_serial_date(serial_of(46083) + t.work.firstDay, "D.MM");
                if (cell.column->Index() == 2) cell.text = Utf8ToUtf16(std::to_string(t.work.lastDay - t.work.firstDay));
                if (t.work.kind == 1) cell.fontStyle = TFontStyles(fsBold);
            }
            // Only the root row gets "Project" in column 0 and empty text in the other columns.
            if (id == 100) cell.text = cell.column->Index() == 0 ? u"Project" : u"";
        };
        plan->OnGetLinks = [](TObject*, TLinks& links) { add_links(links); };
        plan->days.setMin(-10);
        plan->days.setMax(400);
    }

    // Searches the built rows for the work with the given id, and returns a pointer into that
    // row's works together with the row's index; it returns null if none has the id.
    static TWork* work_of(TLinks& links, int id, int& rowIndex) {
        for (TRow* r : links.plan->rows)
            for (TWork& w : r->works)
                if (w.id == id) {
                    rowIndex = r->index;
                    return &w;
                }
        return nullptr;
    }

    // Each end of the link is anchored on its work's firstDay for ltStart or its lastDay for
    // ltStop; for example 2 ltStop to 3 ltStart joins day 8 of Foundations to day 8 of Walls.
    static void link(TLinks& links, int from, TLinkType ft, int to, TLinkType tt, int lag, bool markNonWorking = false,
                     bool parallel = false) {
        auto* l = new TLink;
        // The row index is written into l->first.row before the TLinkEnd is rebuilt, and the
        // rebuild reads that field back, so the index survives.
        TWork* a = work_of(links, from, l->first.row);
        TWork* b = work_of(links, to, l->second.row);
        // a and b are dereferenced without a check, so every id passed here must belong to a work
        // in the rows.
        l->first = TLinkEnd{ft, ft == ltStart ? a->firstDay : a->lastDay, l->first.row, a};
        l->second = TLinkEnd{tt, tt == ltStart ? b->firstDay : b->lastDay, l->second.row, b};
        l->lag = lag;
        l->color = 0x606060;
        l->markNonWorking = markNonWorking;
        l->parallel = parallel;
        links.add(l);
    }

    // The links cover stop to start, start to start, stop to stop, marks over non-working days and
    // a parallel link from work 9's start to its own stop.
    static void add_links(TLinks& links) {
        link(links, 2, ltStop, 3, ltStart, 0);
        link(links, 3, ltStop, 4, ltStart, 0, true);
        link(links, 4, ltStop, 5, ltStart, 2);
        link(links, 7, ltStop, 8, ltStart, 1);
        link(links, 8, ltStart, 9, ltStart, 2);
        // Finishing ends on day 40 and Services on day 27, so the stop-to-stop lag is 27 - 40 =
        // -13.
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

    // Creates the gallery folder if needed, then saves a snapshot of the whole form.
    void save(const std::string& name) {
        const std::string dir = std::string(ARDV_BINARY_DIR) + "/gallery";
        std::filesystem::create_directories(dir);
        driver.SaveSnapshotPng(form.get(), dir + "/" + name);
    }
};

TEST_F(PlanGallery, DayScaleWithHoverBubbleAndMarkers) {
    plan->showMarker = true;
    // A date label at day 17.5, halfway through day 17 after the base date.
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
    // The bubble text comes from the axis for day 9, the same text a real hover there would show.
    plan->hoverText = plan->axis().hoverText(9, plan->days.dayWidth);
    plan->Invalidate();
    save("plan_day_scale.png");
    // Frame takes part in two of the links (7 to 8 and 8 to 9), and two link buttons are expected.
    EXPECT_EQ(plan->linkButtons.size(), 2u);
    save_zoomed(TRect(300, 0, 620, 110), 3, "plan_day_scale_header.png");
    save_zoomed(TRect(340, 180, 900, 330), 2, "plan_day_scale_links.png");
}

TEST_F(PlanGallery, WeekAndMonthScales) {
    struct scale_case {
        int scale, dayWidth, step;
        const char* file;
    };
    // Each case sets the scale, day width and step, turns relative labels off, rebuilds the rows
    // and updates the axis before the save.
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

// Relative month numbers of a dated week-scale axis go on across a year end, one a month.
TEST_F(PlanGallery, RelativeMonthsAcrossAYearEnd) {
    plan->days.scale = 2;
    plan->days.dayWidth = 12;
    plan->days.step = 2;
    plan->setRoot(tree.get());
    plan->days.setPosition(280);  // early December 2026
    plan->days.update();
    save("plan_week_scale_relative.png");
    std::vector<UnicodeString> months;
    // Collects the labels of the month cells between days.first and days.last at a day width of
    // 12; their numbers must run 10 to 13 without restarting at the year end.
    for (const TAxisCell& c : axis_cells(plan->axis(), 2, plan->days.first, plan->days.last, 12))
        if (c.kind == acMonth) months.push_back(c.label);
    const std::vector<UnicodeString> expected = {u"10. m-c", u"11. m-c", u"12. m-c", u"13. m-c"};
    EXPECT_EQ(months, expected);
}

// A chart whose day 0 is a Wednesday shades the calendar's Saturdays and Sundays and pales its
// bars there.
TEST_F(PlanGallery, DayScaleFromAWednesday) {
    plan->baseDate = 46085;  // Wednesday 4 March 2026
    plan->days.dayWidth = 14;
    plan->setRoot(tree.get());
    plan->days.setPosition(-2);
    plan->days.update();
    save("plan_day_scale_wednesday.png");
    // Counted from a Wednesday, days 3 and 4 fall on Saturday and Sunday, and day 5 falls on a
    // Monday.
    EXPECT_TRUE(plan->isWorkingDay(0));
    EXPECT_FALSE(plan->isWorkingDay(3));
    EXPECT_FALSE(plan->isWorkingDay(4));
    EXPECT_TRUE(plan->isWorkingDay(5));
}

TEST_F(PlanGallery, ALinkBeingDragged) {
    plan->days.dayWidth = 16;
    plan->days.update();
    plan->setRoot(tree.get());
    // Work 8 (Frame, row 8) selected, then a drag from its end toward the start of Services.
    TRow* frame = plan->rows[8];
    TRow* services = plan->rows[9];
    const int midFrame = plan->yOfRow(frame) + 12;
    // A click on Frame at day 18, 12 pixels below its row's top, selects its work.
    driver.Click(plan, TPoint(plan->x(18), midFrame));
    ASSERT_EQ(plan->selectedWork, &frame->works[0]);
    // The press comes two pixels before x(24), the end day of Frame's work, and starts a link
    // drag; moving the mouse near the start of Services snaps the link.
    driver.MouseDown(plan, mbLeft, TPoint(plan->x(24) - 2, midFrame));
    ASSERT_EQ(plan->mouseState, msLinkDrag);
    driver.MoveMouse(plan, TPoint(plan->x(15) + 20, plan->yOfRow(services) + 12));
    EXPECT_TRUE(plan->linkSnapped);
    save("plan_link_drag.png");
    save_zoomed(TRect(plan->x(12), plan->yOfRow(frame) - 10, plan->x(26), plan->yOfRow(services) + 30), 3,
                "plan_link_drag_zoomed.png");
    // Esc cancels the drag before teardown.
    driver.PressKey(VK_ESCAPE);
}

TEST_F(PlanGallery, AnOpenCellEditor) {
    plan->Columns->Items(0)->Editor = etText;
    plan->Columns->Items(2)->Editor = etNumber;
    plan->setRoot(tree.get());
    TRow* walls = plan->rows[3];
    TColumn* daysColumn = plan->Columns->Items(2);
    const TPoint cell(daysColumn->left + 20, plan->yOfRow(walls) + 12);
    // The first click makes the Days cell of Walls current and the second opens its number editor;
    // the typed 14 shows in the picture.
    driver.Click(plan, cell);  // current
    driver.Click(plan, cell);  // the editor
    ASSERT_NE(plan->numberEditor, nullptr);
    ASSERT_EQ(plan->activeEditor, plan->numberEditor);
    driver.TypeText(u"14");
    save("plan_editor.png");
    save_zoomed(TRect(0, plan->yOfRow(walls) - 24, 300, plan->yOfRow(walls) + 48), 3, "plan_editor_zoomed.png");
}

// 12 x 12 images drawn by a rule for each pixel; clFuchsia is transparent.
std::unique_ptr<TImageList> drawn_images(int count, const std::function<TColor(int image, int x, int y)>& pixel) {
    auto list = std::make_unique<TImageList>(12, 12);
    for (int i = 0; i < count; ++i) {
        TBitmap b(12, 12);
        for (int yy = 0; yy < 12; ++yy)
            for (int xx = 0; xx < 12; ++xx) b.SetPixel(xx, yy, pixel(i, xx, yy));
        // Images are added in order, so image i is index i in the list.
        list->AddMasked(&b, clFuchsia);
    }
    return list;
}

// Four check images are drawn (hidden and visible, then both in gray for fixed columns) along with
// tool images; the dialog is answered through AnswerNextModal, and saved confirms that the
// callback ran.
TEST_F(PlanGallery, TheColumnDialog) {
    // Check boxes: hidden, visible, and the same two fixed (gray).
    auto states = drawn_images(4, [](int i, int xx, int yy) -> TColor {
        const bool frame = xx == 0 || yy == 0 || xx == 11 || yy == 11;
        const bool tick = (i % 2 == 1) && ((xx >= 2 && xx <= 4 && yy == xx + 4) || (xx >= 4 && xx <= 9 && yy == 12 - xx));
        if (frame) return static_cast<TColor>(0x707070);
        if (tick) return static_cast<TColor>(i >= 2 ? 0x909090 : 0x207020);
        return i >= 2 ? static_cast<TColor>(0xE0E0E0) : clWhite;
    });
    // Tool buttons: up (2), down (3), defaults (4).
    auto tools = drawn_images(5, [](int i, int xx, int yy) -> TColor {
        // For xx from 0 to 11, |2xx - 11| / 2 gives 5 down to 0 and back to 5, so each arrow
        // widens by one pixel per row from yy 3 to yy 8.
        const int h = std::abs(xx * 2 - 11) / 2;  // half-width from the middle
        if (i == 2 && yy >= 3 && yy <= 8 && h <= yy - 3) return static_cast<TColor>(0x905020);
        if (i == 3 && yy >= 3 && yy <= 8 && h <= 8 - yy) return static_cast<TColor>(0x905020);
        if (i == 4 && (yy == 3 || yy == 6 || yy == 9) && xx >= 1 && xx <= 10) return static_cast<TColor>(0x208040);
        return clFuchsia;
    });
    plan->Images = tools.get();
    plan->CheckImages = states.get();
    plan->Columns->Items(2)->Visible = false;
    // The line break makes a two-line caption for the dialog to show.
    plan->Columns->Items(1)->Caption = u"Start\ndate";
    bool saved = false;
    driver.AnswerNextModal([this, &saved](TCustomForm* f) {
        auto* dlg = dynamic_cast<TColumnDialog*>(f);
        ASSERT_NE(dlg, nullptr);
        dlg->listView->ItemIndex = 1;
        const std::string dir = std::string(ARDV_BINARY_DIR) + "/gallery";
        std::filesystem::create_directories(dir);
        driver.SaveSnapshotPng(dlg, dir + "/plan_column_dialog.png");
        saved = true;
        // mrCancel closes the dialog without applying the column changes.
        f->ModalResult = mrCancel;
    });
    plan->showColumnDialog();
    EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace plan_test
