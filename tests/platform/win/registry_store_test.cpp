// The per-user registry store on disk: what is at the store's path when it is not a sound store
// file, a second writer's values, and processes writing at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/rtl/file_lock.h"
#include "platform/rtl/sysutils.h"
#include "platform/win/registry.h"
#include "tests/support/other_processes.h"
#include "tests/support/processes_at_once.h"

namespace {

namespace fs = std::filesystem;

const UnicodeString kKey = u"Software\\Maker\\Common";

class RegistryStoreTest : public ::testing::Test {
protected:
    fs::path dir;
    fs::path store;
    void SetUp() override {
        // One folder a test: ctest runs the cases side by side.
        dir = fs::path(ARDV_BINARY_DIR) / "registry_store" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = dir / "registry.dat";
        TRegistryStore::SetPath(store.string());
    }
    void TearDown() override {
        TRegistryStore::SetPath("");
        fs::remove_all(dir);
    }
    static std::string Contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void WriteString(const UnicodeString& name, const UnicodeString& value) {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteString(name, value);
    }
};

TEST_F(RegistryStoreTest, AFolderOrAFifoAtThePathReadsAsEmptyAndIsNotWrittenOver) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        fs::file_type type;
    } cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
        // Opened blocking, a FIFO without a writer would hold the read up for good.
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo},
    };
    for (const Case& c : cases) {
        fs::remove_all(store);
        c.make(store);
        TRegistry reg;
        EXPECT_FALSE(reg.KeyExists(u"Software")) << c.what;
        EXPECT_FALSE(reg.OpenKeyReadOnly(kKey)) << c.what;
        EXPECT_FALSE(reg.OpenKey(kKey, true)) << c.what << ": the key cannot be made";
        EXPECT_FALSE(reg.CreateKey(kKey)) << c.what;
        EXPECT_EQ(fs::status(store).type(), c.type) << c.what;
    }
}

TEST_F(RegistryStoreTest, EveryDamagedStoreIsKeptInABackupOfItsOwn) {
    WriteString(u"Name", u"first");
    const char* damages[] = {"garbage", "ARDVREG1 cut short"};
    const char* backups[] = {"registry.dat.bad", "registry.dat.bad.1"};
    for (int i = 0; i < 2; ++i) {
        std::ofstream(store, std::ios::binary | std::ios::trunc) << damages[i];
        TRegistry reg;
        EXPECT_FALSE(reg.KeyExists(kKey)) << "a damaged store reads as empty";
        WriteString(u"Name", u"again");
        EXPECT_EQ(Contents(dir / backups[i]), damages[i]);
    }
    EXPECT_EQ(Contents(dir / backups[0]), damages[0]) << "the first backup is not written over";
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(kKey));
    EXPECT_EQ(reg.ReadString(u"Name"), u"again");
}

TEST_F(RegistryStoreTest, ReadsKeepOneParseWhileTheFileStaysAndSeeASecondWritersChange) {
    WriteString(u"Mine", u"1");
    TRegistry mine;
    ASSERT_TRUE(mine.OpenKey(kKey, false));
    const auto before = TRegistryStore::Loads();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(mine.ReadString(u"Mine"), u"1");
    EXPECT_TRUE(mine.ValueExists(u"Mine"));
    EXPECT_EQ(TRegistryStore::Loads(), before) << "the file did not change: no new parse";

    WriteString(u"Theirs", u"2");  // another writer, through its own store
    EXPECT_EQ(mine.ReadString(u"Theirs"), u"2");
    mine.WriteString(u"Mine", u"3");
    TRegistry again;
    ASSERT_TRUE(again.OpenKeyReadOnly(kKey));
    EXPECT_EQ(again.ReadString(u"Theirs"), u"2") << "a write reads the file first";
    EXPECT_EQ(again.ReadString(u"Mine"), u"3");
}

// Each process writes values of its own, under a key of its own and under one key they share,
// all at the same time; every value written is in the store afterwards.
TEST_F(RegistryStoreTest, ProcessesWritingAtOnceKeepEveryValue) {
    constexpr int kProcesses = 3, kOwn = 60, kShared = 10;
    auto own_key = [](int p) { return kKey + u"\\Process" + IntToStr(p); };
    auto name = [](int p, int i) { return u"p" + IntToStr(p) + u"v" + IntToStr(i); };
    const std::vector<int> statuses = test_processes::run_processes_at_once(kProcesses, [&](int p) {
        TRegistry own, shared;
        if (!own.OpenKey(own_key(p), true) || !shared.OpenKey(kKey, true)) return 2;
        for (int i = 0; i < kOwn; ++i) {
            own.WriteInteger(name(p, i), i);
            if (i % (kOwn / kShared) == 0) shared.WriteInteger(name(p, i), i);
        }
        return 0;
    });
    EXPECT_EQ(statuses, std::vector<int>(kProcesses, 0)) << "a write failed";
    TRegistry shared;
    ASSERT_TRUE(shared.OpenKeyReadOnly(kKey));
    int lost = 0;
    for (int p = 0; p < kProcesses; ++p) {
        TRegistry own;
        const bool key_kept = own.OpenKeyReadOnly(own_key(p));
        for (int i = 0; i < kOwn; ++i) {
            if (!key_kept || !own.ValueExists(name(p, i)) || own.ReadInteger(name(p, i)) != i) ++lost;
            if (i % (kOwn / kShared) == 0 && !shared.ValueExists(name(p, i))) ++lost;
        }
    }
    EXPECT_EQ(lost, 0) << "of " << kProcesses * (kOwn + kShared) << " values";
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"registry.dat", "registry.dat.lock"})) << "no temporary file is left";
}

// While another writer holds the store's lock, no write path writes: each fails as a store that
// cannot be written does, and the file keeps its bytes. (The lock of this process's own conflicts
// with the store's as another process's would.)
TEST_F(RegistryStoreTest, NoWriteWhileAnotherWriterHoldsTheLock) {
    WriteString(u"Name", u"first");
    const file_lock other_writer((dir / "registry.dat.lock").string());
    ASSERT_TRUE(other_writer.held());
    const std::string before = Contents(store);
    const struct Case {
        const char* what;
        std::function<bool(TRegistry&)> write;
    } cases[] = {
        {"OpenKey creating", [](TRegistry& r) { return r.OpenKey(u"\\Software\\New", true); }},
        {"CreateKey", [](TRegistry& r) { return r.CreateKey(u"\\Software\\New"); }},
        {"DeleteKey", [](TRegistry& r) { return r.DeleteKey(u"\\" + kKey); }},
        {"DeleteValue", [](TRegistry& r) { return r.DeleteValue(u"Name"); }},
        {"WriteString",
         [](TRegistry& r) {
             try {
                 r.WriteString(u"Name", u"second");
                 return true;
             } catch (const ERegistryException&) {
                 return false;
             }
         }},
    };
    for (const Case& c : cases) {
        TRegistry reg;
        reg.LockWait = 0;
        ASSERT_TRUE(reg.OpenKey(kKey, false));
        EXPECT_FALSE(c.write(reg)) << c.what;
        EXPECT_EQ(Contents(store), before) << c.what;
    }
}

// A lock file that no writer can ever use does not stop the store's writes: each goes ahead
// without it, what stands at the lock's name stays, and it is said once.
TEST_F(RegistryStoreTest, AnUnusableLockFileDoesNotStopTheWrites) {
    const fs::path lock = dir / "registry.dat.lock";
    fs::create_directories(lock / "inside");
    ::testing::internal::CaptureStderr();
    WriteString(u"Name", u"first");
    WriteString(u"Other", u"second");
    TRegistry reg;
    const bool opened = reg.OpenKey(kKey, false);
    const bool deleted = opened && reg.DeleteValue(u"Name");
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(reg.ValueExists(u"Name"));
    EXPECT_EQ(reg.ReadString(u"Other"), u"second");
    EXPECT_TRUE(fs::is_directory(lock / "inside"));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(lock.string()), std::string::npos) << err;
}

// The temporary file of a writer that died mid-write goes with the next write; a living writer's
// stays.
TEST_F(RegistryStoreTest, AWriteRemovesTheTemporaryOfAWriterThatDied) {
    const auto temporary_of = [&](pid_t pid) { return dir / ("registry.dat.tmp" + std::to_string(pid)); };
    const pid_t dead = test_processes::ended_process();
    const test_processes::living_process living_writer;
    const pid_t living = living_writer.pid();
    ASSERT_GT(dead, 0);
    ASSERT_GT(living, 0);
    std::ofstream(temporary_of(dead)) << "half a store";
    std::ofstream(temporary_of(living)) << "half a store";
    WriteString(u"Name", u"value");
    EXPECT_FALSE(fs::exists(temporary_of(dead)));
    EXPECT_TRUE(fs::exists(temporary_of(living)));
}

}  // namespace
