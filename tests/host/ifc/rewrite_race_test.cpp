#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "host/ifc/ifc_loader.h"
#include "tests/host/ifc/ifc_test_support.h"
#include "tools/ifcgen/ifc_generator.h"

namespace {

// Keeps the calling thread on one processor while it lives, then gives it back the ones it had.
class OneProcessor {
public:
    explicit OneProcessor(int cpu) {
        sched_getaffinity(0, sizeof before_, &before_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneProcessor() { sched_setaffinity(0, sizeof before_, &before_); }

    // The first processor the calling thread may run on.
    static int first() {
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set)) return cpu;
        return 0;
    }

private:
    cpu_set_t before_;
};

// A writer that rewrites a model in place with two versions of the same size, over and over,
// on the same processor as the loads: a load whose read falls inside one write sees the same
// size and time before and after it. None of the loads may offer walls of both versions.
TEST(host_ifc_RewriteRace, ModelRewrittenOnTheLoadsProcessorNeverLoadsMixed) {
    ifcgen::Options options;
    options.storeys = 2;
    options.rooms_x = 3;
    options.rooms_y = 4;
    const std::string path = (ifc_test::temp_dir() / "model_rewritten.ifc").string();
    ifcgen::Stats stats;
    std::string error;
    ASSERT_TRUE(ifcgen::generate_file(options, path, stats, error)) << error;
    const std::string first = ifc_test::read_file(path);
    // The other version: every wall's name starts with another letter.
    std::string second = first;
    size_t walls = 0;
    for (size_t at = second.find("=IFCWALL("); at != std::string::npos; at = second.find("=IFCWALL(", at + 1)) {
        const size_t name = second.find(",'", second.find(',', at) + 1);
        ASSERT_NE(name, std::string::npos);
        second[name + 2] = '~';
        ++walls;
    }
    ASSERT_GT(walls, 10u);

    const int cpu = OneProcessor::first();
    std::atomic<bool> stop{false};
    size_t writes = 0;
    std::thread writer([&] {
        OneProcessor pinned(cpu);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        for (; fd >= 0 && !stop.load(std::memory_order_relaxed); ++writes) {
            const std::string& text = writes % 2 ? second : first;
            if (::pwrite(fd, text.data(), text.size(), 0) < 0) break;
        }
        if (fd >= 0) ::close(fd);
    });
    int loaded = 0, mixed = 0, refused = 0;
    {
        OneProcessor pinned(cpu);
        for (int i = 0; i < 200; ++i) {
            auto model = host::load_ifc_file(path, error);
            if (!model) {
                EXPECT_NE(error.find("the file changed while it was read"), std::string::npos) << error;
                ++refused;
                continue;
            }
            ++loaded;
            size_t of_second = 0, of_walls = 0;
            for (const host::Object& o : model->objects()) {
                if (!o.entity || std::string_view(o.entity) != "IFCWALL") continue;
                ++of_walls;
                if (o.name && o.name[0] == u'~') ++of_second;
            }
            if (of_second != 0 && of_second != of_walls) ++mixed;
        }
    }
    stop = true;
    writer.join();
    EXPECT_GT(writes, 0u);
    EXPECT_EQ(mixed, 0) << "of " << loaded << " loads that succeeded (" << refused << " refused)";
}

} // namespace
