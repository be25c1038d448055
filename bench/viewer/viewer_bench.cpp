// The viewer window, headless, on a model built in memory (a project, ten storeys, the rest walls):
// selecting every object with Ctrl+A in the list (the whole tree open: its nodes, the list, the
// structure grid and the status line follow), and expanding the whole tree with '*' (its nodes made as it opens), each
// painted. The floors beside them: the host's own part of selecting all (the flags and the event),
// and laying out the model tree's structure; 1,000 objects beside 100,000 show the growth.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/core/host.h"
#include "host/viewer/window/model_tree.h"
#include "host/viewer/window/model_tree_view.h"
#include "host/viewer/window/object_list.h"
#include "host/viewer/window/ui_session.h"
#include "host/viewer/window/viewer_form.h"
#include "host/viewer/window/window_session.h"
#include "platform/automation/driver.h"

namespace {

std::unique_ptr<host::Model> Building(long objects) {
    auto m = std::make_unique<host::Model>();
    host::Object& project = m->add_object(1);
    project.entity = m->entity("IFCPROJECT", u"IfcProject");
    project.name = m->text(u"Project");
    const char* wall = m->entity("IFCWALL", u"IfcWall");
    const long storeys = 10, per_storey = (objects - 1 - storeys) / storeys;
    object_id next = 100;
    for (long s = 0; s < storeys; ++s) {
        const object_id storey_id = 2 + static_cast<object_id>(s);
        m->find(1)->children.push_back(storey_id);
        host::Object& storey = m->add_object(storey_id);
        storey.entity = m->entity("IFCBUILDINGSTOREY", u"IfcBuildingStorey");
        storey.name = m->text_utf8("Storey " + std::to_string(s));
        for (long w = 0; w < per_storey; ++w) {
            host::Object& o = m->add_object(next);
            o.entity = wall;
            o.name = m->text_utf8("Wall " + std::to_string(next));
            m->find(storey_id)->children.push_back(next++);
        }
    }
    return m;
}

viewer_app::TViewerForm* OpenViewer(long objects) {
    viewer_app::close_ui();
    host::Host::instance().reset();
    host::Host::instance().set_model(Building(objects));
    std::string message;
    viewer_app::UiMode mode;
    viewer_app::start_ui(true, true, mode, message);
    return viewer_app::open_viewer_window("");
}

void BM_SelectAllInTheList(benchmark::State& state) {
    viewer_app::TViewerForm* form = OpenViewer(state.range(0));
    TDriver& d = viewer_app::ui_driver();
    // The whole tree open: every object has a node to highlight.
    d.Click(&form->tree(), TPoint(60, 10));
    d.PressKey(VK_MULTIPLY);
    d.Click(form->objects().control(), TPoint(300, 30));
    for (auto _ : state) {
        d.PressKey('A', TShiftState{ssCtrl});
        d.ProcessMessages();
        state.PauseTiming();
        host::Host::instance().set_selection({});
        form->sync();
        d.ProcessMessages();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(host::Host::instance().model().objects().size());
    viewer_app::close_ui();
}
BENCHMARK(BM_SelectAllInTheList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_HostSelectAllFloor(benchmark::State& state) {
    host::Host::instance().reset();
    host::Host::instance().set_model(Building(state.range(0)));
    std::vector<object_id> all;
    for (const host::Object& o : host::Host::instance().model().objects()) all.push_back(o.id);
    for (auto _ : state) {
        host::Host::instance().set_selection(all);
        state.PauseTiming();
        host::Host::instance().set_selection({});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HostSelectAllFloor)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ExpandTheWholeTree(benchmark::State& state) {
    viewer_app::TViewerForm* form = OpenViewer(state.range(0));
    TDriver& d = viewer_app::ui_driver();
    viewer_app::TModelTreeView& tree = form->tree();
    for (auto _ : state) {
        state.PauseTiming();
        tree.reload();  // every node below the top made anew
        d.Click(&tree, TPoint(60, 10));
        d.ProcessMessages();
        state.ResumeTiming();
        d.PressKey(VK_MULTIPLY);
        d.ProcessMessages();
    }
    state.counters["rows"] = tree.RowCount();
    viewer_app::close_ui();
}
BENCHMARK(BM_ExpandTheWholeTree)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ModelTreeStructureFloor(benchmark::State& state) {
    const std::unique_ptr<host::Model> model = Building(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(viewer_app::build_model_tree(*model));
}
BENCHMARK(BM_ModelTreeStructureFloor)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
