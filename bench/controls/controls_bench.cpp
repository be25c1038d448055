// Tree building and display-order walks (time per node must not grow with the tree), and the
// cost of one number formatting and one number parsing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "components/cmpt/controls/smp_tree.h"
#include "components/cmpt/controls/vo_format.h"
#include "components/cmpt/controls/vo_util.h"

namespace {

constexpr int kChildrenPerGroup = 1000;

// `groups` roots of kChildrenPerGroup children each; groups expanded. Returns the first root.
Smp_Node* build_groups(int groups) {
    Smp_Node* first = nullptr;
    Smp_Node* last = nullptr;
    for (int g = 0; g < groups; ++g) {
        auto* group = new Smp_Node;
        group->set_expanded(true);
        for (int c = 0; c < kChildrenPerGroup; ++c) group->add_child(new Smp_Node);
        if (last)
            last->add_next(group);
        else
            first = group;
        last = group;
    }
    return first;
}

void delete_roots(Smp_Node* first) {
    while (first) {
        // The next pointer is read before the delete, because the node can no longer be read once
        // it is freed.
        Smp_Node* next = first->next;
        delete first;
        first = next;
    }
}

void set_per_node(benchmark::State& state, int groups) {
    // Each group counts its root plus its 1000 children. For example, 100 groups give 100 × 1001 =
    // 100,100 nodes.
    const double nodes = static_cast<double>(groups) * (kChildrenPerGroup + 1);
    state.counters["nodes"] = nodes;
    // Seconds per node (printed with an SI prefix, e.g. 14.2n).
    state.counters["per_node"] = benchmark::Counter(
        nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BuildTree(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Smp_Node* root = build_groups(groups);
        benchmark::DoNotOptimize(root);
        // Freeing is paused so that only the tree building is timed.
        state.PauseTiming();
        delete_roots(root);
        state.ResumeTiming();
    }
    set_per_node(state, groups);
}
BENCHMARK(BM_BuildTree)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_WalkDisplayOrder(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    // The tree is built once, outside the timed loop, so each iteration measures only the walk.
    Smp_Node* root = build_groups(groups);
    for (auto _ : state) {
        long visited = 0;
        // The walk starts at the first root and follows get_next_visible until it returns null,
        // counting every node it reaches.
        for (Smp_Node* n = root; n; n = n->get_next_visible()) ++visited;
        benchmark::DoNotOptimize(visited);
    }
    set_per_node(state, groups);
    delete_roots(root);
}
BENCHMARK(BM_WalkDisplayOrder)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FormatDouble(benchmark::State& state) {
    double value = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format_double(value, 6, 0));
        // The value changes on each iteration, so each call formats a different number.
        value += 1.25;
    }
}
BENCHMARK(BM_FormatDouble);

void BM_TextToDouble(benchmark::State& state) {
    // The inputs mix a decimal comma, surrounding spaces, an exponent, non-numeric text and a
    // large value.
    const std::vector<std::string> texts = {"1234.5678", "-0,25", "  42 ", "1.5e3", "abc", "98765432.1"};
    size_t i = 0;
    double out = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text_to_double(texts[i].c_str(), &out));
        // The index cycles 0 to 5 over the six texts.
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_TextToDouble);

}  // namespace
