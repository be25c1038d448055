// The README's example of a schedule chart, compiled and painted as it stands there: the lines
// between the markers below are the README's code block, which the test compares with the README.
#include <filesystem>
#include <fstream>

#include "components/cmpt/controls/cmpt_color_math.h"
#include "tests/components/cmpt/plan/plan_fixture.h"

namespace plan_test {
namespace {

// The lines of `text` between the line that holds `begin` and the next line that holds `end`,
// without the first `indent` characters of each.
std::string lines_between(std::istream& in, const std::string& begin, const std::string& end, size_t indent) {
    std::string line, out;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            inside = line.find(begin) != std::string::npos;
            continue;
        }
        if (line.find(end) != std::string::npos) break;
        out += (line.size() > indent ? line.substr(indent) : std::string()) + "\n";
    }
    return out;
}

class PlanReadme : public PlanTest {};

TEST_F(PlanReadme, TheExampleBuildsAndPaintsAChart) {
    form = std::make_unique<TForm>(nullptr, 0);
    form->SetClientSize(820, 220);
    form->Show();
    TForm* const owner = form.get();
    // README: begin
    // A tree of nodes the application keeps: the rows follow it (here a project of two tasks).
    auto root = std::make_unique<Smp_Node_Ex>(1);
    root->add_child(new Smp_Node_Ex(2));
    root->add_child(new Smp_Node_Ex(3));
    root->set_expanded(true);

    auto* plan = new VO::TPlan(owner);  // the form owns the chart
    plan->Parent = owner;
    plan->SetBounds(0, 0, 800, 200);
    VO::TColumn* task = plan->Columns->Add();  // the grid on the left: one column here
    task->Caption = u"Task";
    task->Width = 160;
    task->DrawTree = true;
    plan->OnCellSetData = [](TObject*, VO::TCell& cell) {
        const int id = cell.row->node->id;
        cell.text = id == 1 ? u"House" : id == 2 ? u"Walls" : u"Roof";
    };
    plan->OnGetWorks = [](TObject*, VO::TRow* row) {  // a row's bars, in days from day 0
        if (row->node->id == 2) row->works.push_back(VO::TWork{0, 8, 0xE0A03C});
        if (row->node->id == 3) row->works.push_back(VO::TWork{8, 12, 0xE0A03C});
    };
    plan->OnGetLinks = [](TObject*, VO::TLinks& links) {  // the roof starts where the walls end
        if (links.plan->rows.count() < 3) return;  // the tree is not shown
        VO::TRow* walls = links.plan->rows[1];
        VO::TRow* roof = links.plan->rows[2];
        auto* link = new VO::TLink;
        link->first = VO::TLinkEnd{VO::ltStop, 8, walls->index, &walls->works[0]};
        link->second = VO::TLinkEnd{VO::ltStart, 8, roof->index, &roof->works[0]};
        link->color = 0x606060;
        links.add(link);
    };
    plan->baseDate = 46083;    // day 0 is Monday 2 March 2026; 0 numbers the days instead
    plan->days.scale = 1;      // 1 days, 2 weeks, 3 months
    plan->days.dayWidth = 14;  // pixels a day
    plan->setRoot(root.get());  // builds the rows, their works and the links, and repaints
    // README: end
    this->plan = plan;
    driver.ProcessMessages();
    ASSERT_EQ(plan->rows.count(), 3);
    ASSERT_EQ(plan->links.count(), 1);
    EXPECT_EQ(PixelAt(plan->x(1) + 3, plan->yOfRow(plan->rows[1]) + 12), 0xE0A03C);  // Tuesday of the walls
    EXPECT_EQ(PixelAt(plan->x(5) + 3, plan->yOfRow(plan->rows[1]) + 12), blendColors(0xE0A03C, clWhite, 0));
    const std::string dir = std::string(ARDV_BINARY_DIR) + "/gallery";
    std::filesystem::create_directories(dir);
    driver.SaveSnapshotPng(form.get(), dir + "/plan_readme.png");
    plan->setRoot(nullptr);  // the rows go before the tree they show
}

TEST(PlanReadmeText, TheReadmeShowsTheTestedCode) {
    std::ifstream self(std::string(ARDV_SOURCE_DIR) + "/tests/components/cmpt/plan/plan_readme_test.cpp");
    std::ifstream readme(std::string(ARDV_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(self && readme);
    const std::string tested = lines_between(self, "// README: " "begin", "// README: " "end", 4);
    const std::string shown = lines_between(readme, "```cpp", "```", 0);
    ASSERT_FALSE(tested.empty());
    EXPECT_EQ(shown, tested);
}

}  // namespace
}  // namespace plan_test
