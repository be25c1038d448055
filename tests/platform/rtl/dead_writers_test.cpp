/*
 * Checks remove_dead_writers_temporaries, which deletes temporary files left beside a target by
 * writers whose processes have ended. A name is built from the target, an infix and a process id.
 * With a second argument of 1 a dot and a number follow the id; with 0 nothing follows it. Living,
 * own, zero or overflowing ids, other prefixes or suffixes, folders and symbolic links must all
 * remain.
 */
#include "platform/rtl/dead_writers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/other_processes.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

TEST(DeadWriters, OnlyRegularFilesOfDeadWritersNamedExactlyAfterTheTargetGo) {
    const test_folders::temp_folder temp("dead_writers_test");
    const fs::path& dir = temp.path();
    ASSERT_FALSE(dir.empty());
    const test_processes::living_process living;
    // One helper process exits normally and one is killed, so both ways of ending count as dead.
    const pid_t ended = test_processes::ended_process(), killed = test_processes::ended_process(true);
    ASSERT_GT(living.pid(), 0);
    ASSERT_GT(ended, 0);
    ASSERT_GT(killed, 0);
    const std::string e = std::to_string(ended), k = std::to_string(killed), l = std::to_string(living.pid()),
                      own = std::to_string(::getpid());
    enum kind { file, folder, link };
    struct Entry {
        std::string name;
        kind what;
        bool removed;
    };
    // An id of 0 and a 20-digit id are both kept, as are names with a missing, doubled or
    // non-numeric counter.
    const std::vector<Entry> entries = {
        {"data.dat.tmp." + e + ".0", file, true},
        {"data.dat.tmp." + k + ".17", file, true},
        {"data.dat.tmp." + l + ".0", file, false},    // its writer lives
        {"data.dat.tmp." + own + ".0", file, false},  // this process's own
        {"data.dat.tmp." + e + ".1", folder, false},
        {"data.dat.tmp." + e + ".2", link, false},
        {"data.dat.tmp." + e, file, false},
        {"data.dat.tmp." + e + ".0.bak", file, false},
        {"data.dat.tmp." + e + ".x", file, false},
        {"data.dat.tmp." + e + "..0", file, false},
        {"data.dat.tmp.0.0", file, false},
        {"data.dat.tmp.99999999999999999999.0", file, false},
        {"other.dat.tmp." + e + ".0", file, false},
        {"xdata.dat.tmp." + e + ".0", file, false},
        {"registry.dat.tmp" + e, file, true},
        {"registry.dat.tmp" + k, file, true},
        {"registry.dat.tmp" + l, file, false},
        {"registry.dat.tmp." + e, file, false},
        {"registry.dat.tmp" + e + ".0", file, false},
    };
    std::ofstream(dir / "kept") << "kept";
    for (const Entry& entry : entries) {
        const fs::path path = dir / entry.name;
        if (entry.what == file) std::ofstream(path) << "x";
        if (entry.what == folder) fs::create_directories(path / "inside");
        if (entry.what == link) fs::create_symlink(dir / "kept", path);
    }
    // For data.dat the infix ".tmp." is followed by the id, a dot and a counter; for registry.dat
    // ".tmp" is followed directly by the id and nothing more.
    remove_dead_writers_temporaries((dir / "data.dat").string(), {".tmp.", 1});
    remove_dead_writers_temporaries((dir / "registry.dat").string(), {".tmp", 0});
    for (const Entry& entry : entries)
        EXPECT_EQ(fs::exists(fs::symlink_status(dir / entry.name)), !entry.removed) << entry.name;
    // The folder keeps its contents, and the link's target is left in place.
    EXPECT_TRUE(fs::exists(dir / ("data.dat.tmp." + e + ".1") / "inside"));
    EXPECT_TRUE(fs::is_regular_file(dir / "kept"));
}
