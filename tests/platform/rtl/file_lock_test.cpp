#include "platform/rtl/file_lock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/support/processes_at_once.h"

namespace fs = std::filesystem;

struct FileLockTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        char tmpl[] = "/tmp/file_lock_test_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string lock_path() const { return (dir / "data.lock").string(); }
};

namespace {

int read_counter(const fs::path& path) {
    std::ifstream in(path);
    int value = 0;
    in >> value;
    return value;
}

}  // namespace

TEST_F(FileLockTest, OneHolderAtATimeAndTheLockFileStays) {
    {
        file_lock first(lock_path());
        ASSERT_TRUE(first.held());
        EXPECT_TRUE(::fcntl(first.descriptor(), F_GETFD) & FD_CLOEXEC);
        file_lock second(lock_path(), 0);
        EXPECT_FALSE(second.held());
    }
    file_lock again(lock_path(), 0);
    EXPECT_TRUE(again.held());
    EXPECT_TRUE(fs::is_regular_file(lock_path()));
}

TEST_F(FileLockTest, NotTakenWhereNoLockFileCanBe) {
    EXPECT_FALSE(file_lock((dir / "missing" / "data.lock").string(), 0).held());
    const std::string fifo = (dir / "fifo.lock").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(file_lock(fifo, 0).held());  // and does not hang on the FIFO
    fs::create_symlink(dir / "elsewhere", dir / "link.lock");
    EXPECT_FALSE(file_lock((dir / "link.lock").string(), 0).held());
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

// Processes that each add one to a number in a file many times, each read-change-write under the
// lock, lose no addition.
TEST_F(FileLockTest, ProcessesChangingOneFileLoseNoChange) {
    const fs::path counter = dir / "counter";
    std::ofstream(counter) << 0;
    constexpr int kProcesses = 4, kRounds = 200;
    const std::vector<int> statuses = test_processes::run_processes_at_once(kProcesses, [&](int) {
        for (int i = 0; i < kRounds; ++i) {
            file_lock lock(lock_path(), 60000);
            if (!lock.held()) return 2;
            const int value = read_counter(counter);
            const fs::path temp = counter.string() + "." + std::to_string(::getpid());
            std::ofstream(temp) << value + 1;
            std::rename(temp.c_str(), counter.c_str());
        }
        return 0;
    });
    EXPECT_EQ(statuses, std::vector<int>(kProcesses, 0));
    EXPECT_EQ(read_counter(counter), kProcesses * kRounds);
}
