#include "platform/rtl/file_lock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/support/processes_at_once.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

struct FileLockTest : ::testing::Test {
    test_folders::temp_folder folder{"file_lock_test"};
    const fs::path& dir = folder.path();
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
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

// Only another holder makes a writer wait and give up. What stands at the lock's name and is not
// a regular file lets the writer go ahead without the lock (unusable), and stays as it was; a
// folder that is missing fails the lock.
TEST_F(FileLockTest, WhatStandsAtTheNameDecidesWhetherAWriterGoesAhead) {
    const fs::path elsewhere = dir / "elsewhere";
    std::ofstream(dir / "target") << "target";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // puts something at the lock's name
        lock_state state;
    } cases[] = {
        {"a regular file", [](const fs::path& p) { std::ofstream(p) << "x"; }, lock_state::held},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, lock_state::unusable},
        {"a FIFO, which is not opened", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         lock_state::unusable},
        {"a link to nothing", [&](const fs::path& p) { fs::create_symlink(elsewhere, p); }, lock_state::unusable},
        {"a link to a regular file", [&](const fs::path& p) { fs::create_symlink(dir / "target", p); },
         lock_state::unusable},
        {"a missing folder", [](const fs::path&) {}, lock_state::failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path name = c.state == lock_state::failed ? dir / "missing" / "data.lock"
                                                            : dir / (std::string(c.what) + ".lock");
        c.make(name);
        const auto type = fs::symlink_status(name).type();
        ::testing::internal::CaptureStderr();
        const file_lock lock(name.string(), 0);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(lock.state(), c.state);
        EXPECT_EQ(lock.lets_write(), c.state == lock_state::held || c.state == lock_state::unusable);
        EXPECT_EQ(lock.held(), lock.descriptor() >= 0);
        EXPECT_EQ(fs::symlink_status(name).type(), type) << "left as it was";
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.state == lock_state::unusable ? 1 : 0) << err;
        if (c.state == lock_state::unusable) {
            EXPECT_NE(err.find(name.string()), std::string::npos) << err;
        }
    }
    EXPECT_FALSE(fs::exists(elsewhere));
    std::ifstream target(dir / "target");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "target");
}

// A writer goes ahead without an unusable lock every time, and says so once a process and lock
// file.
TEST_F(FileLockTest, AnUnusableLockIsToldOnceAProcessAndLockFile) {
    fs::create_directory(dir / "a.lock");
    fs::create_directory(dir / "b.lock");
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(file_lock((dir / "a.lock").string(), 0).lets_write());
        EXPECT_TRUE(file_lock((dir / "b.lock").string(), 0).lets_write());
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

// A lock file that its owner made readable to nobody else (the super-user's, left by a run under
// sudo with umask 077) cannot be opened by the user at all: the user's writes go ahead without
// it. Running out of descriptors is passing: the lock fails. Each in a process of its own.
TEST_F(FileLockTest, ALockFileNoOneMayOpenLetsWritesGoAheadAndNoDescriptorFails) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the super-user to make another user's lock file";
    fs::permissions(dir, fs::perms::all);
    const fs::path lock = dir / "data.lock";
    ASSERT_EQ(::close(::open(lock.c_str(), O_RDWR | O_CREAT, 0600)), 0);
    ::chmod(lock.c_str(), 0600);
    const fs::path reachable = dir / "reachable";
    const std::vector<int> statuses = test_processes::run_processes_at_once(2, [&](int p) {
        if (p == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 10;
            // The folder is the user's to write in: only the lock file is closed to them.
            if (::close(::open(reachable.c_str(), O_RDWR | O_CREAT, 0600)) != 0) return 11;
            return file_lock(lock.string(), 0).state() == lock_state::unusable ? 0 : 1;
        }
        const struct rlimit few = {64, 64};
        if (::setrlimit(RLIMIT_NOFILE, &few) != 0) return 12;
        while (::open("/dev/null", O_RDONLY) >= 0) {
        }
        if (errno != EMFILE) return 13;
        return file_lock((dir / "other.lock").string(), 0).state() == lock_state::failed ? 0 : 1;
    });
    EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
    EXPECT_FALSE(fs::exists(dir / "other.lock"));
    struct stat st {};
    ASSERT_EQ(::stat(lock.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "the lock file keeps its rights";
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
