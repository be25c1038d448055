// The per-user registry store on disk: what is at the store's path when it is not a sound store
// file, and a second writer's values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include "platform/win/registry.h"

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

}  // namespace
