// One save of the saved-filters file as the filter window makes it: under the file's lock, the
// file read and parsed, the window's change applied (the last entry replaced), the list encoded
// and written to a temporary of the writer's own that is renamed over the file, after the
// temporaries of writers that died are looked for. Lists of 10 and 1,000 filters of 3 conditions.
//
// BM_SavedFilterFloor is its floor: the same bytes written to a new file and renamed over the
// target, nothing read, no lock, no look at the folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "plugin/query/saved_filters_file.h"

namespace {

namespace fs = std::filesystem;

std::vector<SavedFilter> sample_filters(std::size_t count) {
    std::vector<SavedFilter> list(count);
    for (std::size_t i = 0; i < count; ++i) {
        list[i].name = u"Filter " + Utf8ToUtf16(std::to_string(i));
        for (int c = 0; c < 3; ++c)
            list[i].conditions.push_back({FIELD_PROPERTY, u"Pset_WallCommon | FireRating", OP_EQUAL, u"EI 90"});
    }
    return list;
}

struct bench_folder {
    fs::path path = fs::temp_directory_path() / ("saved_file_bench_" + std::to_string(::getpid()));
    bench_folder() { fs::create_directories(path); }
    ~bench_folder() { fs::remove_all(path); }
    UnicodeString folder() const { return Utf8ToUtf16(path.string() + "/"); }
};

void BM_SavedFilterSave(benchmark::State& state) {
    const bench_folder dir;
    const auto count = static_cast<std::size_t>(state.range(0));
    if (!write_saved_filters_file(dir.folder(), sample_filters(count))) state.SkipWithError("no file written");
    SavedFilter replacement = sample_filters(1)[0];
    for (auto _ : state) {
        const bool saved = SavedFiltersFile::update(
            dir.folder(), SAVED_FILTERS_FILE, [&](std::vector<SavedFilter>& list) { list.back() = replacement; });
        if (!saved) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SavedFilterFloor(benchmark::State& state) {
    const bench_folder dir;
    const Bytes bytes = SavedFiltersFile::encode(sample_filters(static_cast<std::size_t>(state.range(0))));
    const std::string target = (dir.path / "filter.dat").string(), temporary = target + ".floor";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        if (fd >= 0) ::close(fd);
        if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_SavedFilterFloor)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedFilterSave)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
