// The registry-backed layout store: records survive from one store object (one run) to the next,
// and values that are not records are left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "components/cmpt/grids/grid_layout_registry.h"
#include "platform/rtl/sysutils.h"
#include "platform/win/registry.h"

namespace {

// The key every store in these tests is opened on; the test of many records writes under it with
// the HKEY_CURRENT_USER prefix through the file store directly.
const UnicodeString kKey = u"Software\\Larkwell\\Common\\Grids";

class GridLayoutRegistryTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    // Each test gets its own folder and registry file, emptied before the test and removed after
    // it, so no test sees another's records.
    void SetUp() override {
        // One folder a test: ctest runs the cases side by side.
        dir = std::filesystem::path(ARDV_BINARY_DIR) / "grid_layout_registry" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // From here on every registry and store object in the test reads and writes this one file;
        // TearDown sets the path back to empty.
        TRegistryStore::SetPath((dir / "registry.dat").string());
    }
    void TearDown() override {
        TRegistryStore::SetPath("");
        std::filesystem::remove_all(dir);
    }
    // A record with its flags set, reserved at 7 and three columns, the second hidden and the
    // third with a non-ASCII id, so the read-back checks each field and the UTF-8 bytes of an id.
    static config::Grid Sample() {
        config::Grid g;
        g.name = u"frm_filter.grid";
        g.align_col_on = true;
        g.reserved = 7;
        g.one_row_list = true;
        g.columns = {{"mark", 20, false}, {"name", 180, true}, {"wartość", 75, false}};
        return g;
    }
};

TEST_F(GridLayoutRegistryTest, ARecordWrittenInOneRunIsReadInTheNext) {
    {
        // Inside a block so that this store is destroyed before `again` is built: the second
        // object can then only see what the first left in the file.
        config::RegistryGrids store(kKey);
        EXPECT_EQ(store.count(), 0);
        config::Grid* g = store.add(u"frm_filter.grid");
        *g = Sample();
        store.changed(*g);
    }
    config::RegistryGrids again(kKey);
    ASSERT_EQ(again.count(), 1);
    const config::Grid* g = again.find(u"frm_filter.grid");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->align_col_on);
    EXPECT_EQ(g->reserved, 7);
    EXPECT_TRUE(g->one_row_list);
    ASSERT_EQ(g->columns.size(), 3u);
    EXPECT_EQ(g->columns[1].id, "name");
    EXPECT_EQ(g->columns[1].width, 180);
    EXPECT_TRUE(g->columns[1].hidden);
    EXPECT_EQ(g->columns[2].id, "wartość");
    EXPECT_EQ(again.find(u"FRM_FILTER.GRID"), nullptr) << "names compare exactly";
}

TEST_F(GridLayoutRegistryTest, ValuesThatAreNotRecordsAreLeftOut) {
    // Beside one valid record, the key gets a string, an integer, the record one byte short, the
    // record with a trailing byte, the record with its first byte set to 2, and a short made-up
    // value; only "good" may come back.
    const std::vector<std::uint8_t> good = config::RegistryGrids::encode(Sample());
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteBinaryData(u"good", good.data(), static_cast<int>(good.size()));
        reg.WriteString(u"text", u"not a record");
        reg.WriteInteger(u"number", 5);
        std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
        reg.WriteBinaryData(u"cut", cut.data(), static_cast<int>(cut.size()));
        std::vector<std::uint8_t> longer = good;
        longer.push_back(0);
        reg.WriteBinaryData(u"longer", longer.data(), static_cast<int>(longer.size()));
        std::vector<std::uint8_t> future = good;
        future[0] = 2;
        reg.WriteBinaryData(u"future", future.data(), static_cast<int>(future.size()));
        std::vector<std::uint8_t> huge = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
        reg.WriteBinaryData(u"huge", huge.data(), static_cast<int>(huge.size()));
    }
    config::RegistryGrids store(kKey);
    ASSERT_EQ(store.count(), 1);
    // The record is named after its value, "good", not after the name held in the encoded bytes.
    EXPECT_EQ(store.item(0)->name, u"good");
    EXPECT_EQ(store.item(0)->columns.size(), 3u);
}

TEST_F(GridLayoutRegistryTest, ManyRecordsAreReadWithOneParseOfTheStore) {
    {
        TRegistryStore file;
        // One Update writes all 10000 records, each with its first column's width set to its
        // index, so grid9999 must read back as 9999.
        ASSERT_TRUE(file.Update([](TRegistryStore& s) {
            config::Grid g = Sample();
            for (int i = 0; i < 10000; ++i) {
                g.columns[0].width = i;
                const std::vector<std::uint8_t> bytes = config::RegistryGrids::encode(g);
                s.SetValue(u"HKEY_CURRENT_USER\\" + kKey, u"grid" + IntToStr(i), {TRegDataType::Binary, bytes});
            }
            return true;
        }));
    }
    // Loads() counts parses of the registry file; building the store must add exactly one, not one
    // for each record.
    const auto before = TRegistryStore::Loads();
    config::RegistryGrids store(kKey);
    EXPECT_EQ(TRegistryStore::Loads() - before, 1u);
    ASSERT_EQ(store.count(), 10000);
    ASSERT_NE(store.find(u"grid9999"), nullptr);
    EXPECT_EQ(store.find(u"grid9999")->columns[0].width, 9999);
}

TEST_F(GridLayoutRegistryTest, AStoreThatIsNotAFileGivesNoRecordsAndKeepsNone) {
    // A folder and then a FIFO take the registry file's path; the store must give no records, and
    // changed() must not leave a regular file in their place.
    for (const bool fifo : {false, true}) {
        std::filesystem::remove_all(dir / "registry.dat");
        if (fifo) ASSERT_EQ(::mkfifo((dir / "registry.dat").c_str(), 0600), 0);
        else std::filesystem::create_directory(dir / "registry.dat");
        config::RegistryGrids store(kKey);
        EXPECT_EQ(store.count(), 0);
        config::Grid* g = store.add(u"frm_filter.grid");
        *g = Sample();
        store.changed(*g);
        EXPECT_FALSE(std::filesystem::is_regular_file(dir / "registry.dat")) << fifo;
    }
}

TEST_F(GridLayoutRegistryTest, EveryCutOfARecordFailsToDecode) {
    const std::vector<std::uint8_t> bytes = config::RegistryGrids::encode(Sample());
    config::Grid g;
    ASSERT_TRUE(config::RegistryGrids::decode(bytes, g));
    // Every prefix shorter than the whole record, from zero bytes up, must fail to decode, while
    // the whole record decodes.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(config::RegistryGrids::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)), g)) << n;
}

}  // namespace
