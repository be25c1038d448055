// The column layout a chart writes to the user's store when it is destroyed: the bytes of the
// value, no value (and no stale one) when the column IDs have a gap, nothing without a value name.
#include <cstdio>
#include <filesystem>

#include "components/cmpt/plan/plan_column_layout.h"
#include "platform/rtl/file_lock.h"
#include "platform/win/registry.h"
#include "tests/components/cmpt/plan/plan_fixture.h"

namespace plan_test {
namespace {

class ColumnLayoutTest : public PlanTest {
public:
    std::string path;

    void SetUp() override {
        path = (std::filesystem::temp_directory_path() / ("plan_layout_" + std::to_string(::getpid()) + ".dat")).string();
        std::filesystem::remove(path);
        TRegistryStore::SetPath(path);
        NewPlan();
        for (int i = 0; i < 3; ++i) AddColumn(u"C", 50 + 10 * i);
    }
    void TearDown() override {
        PlanTest::TearDown();
        TRegistryStore::SetPath("");
        std::filesystem::remove(path);
        std::filesystem::remove(lock_file_beside(path));
    }

    static std::vector<uint8_t> Stored(const UnicodeString& name) {
        TRegistry reg;
        if (!reg.OpenKey(columnLayoutKey, false) || !reg.ValueExists(name)) return {};
        std::vector<uint8_t> data(static_cast<size_t>(reg.GetDataSize(name)));
        reg.ReadBinaryData(name, data.data(), static_cast<int>(data.size()));
        return data;
    }
    void DestroyChart() {
        form.reset();
        plan = nullptr;
    }
};

TEST_F(ColumnLayoutTest, ThreeColumnsGiveThirtySixBytes) {
    plan->Columns->FindItemID(2)->SetIndex(0);  // order: 2, 0, 1
    plan->Columns->FindItemID(1)->Visible = false;
    plan->layoutValueName = u"chart.columns";
    DestroyChart();
    const std::vector<uint8_t> expected = {
        1, 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0,  // ID 0: index 1, width 50, visible
        2, 0, 0, 0, 60, 0, 0, 0, 0, 0, 0, 0,  // ID 1: index 2, width 60, hidden
        0, 0, 0, 0, 70, 0, 0, 0, 1, 0, 0, 0,  // ID 2: index 0, width 70, visible
    };
    EXPECT_EQ(Stored(u"chart.columns"), expected);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"Software\\Larkwell\\Common", false));
    EXPECT_EQ(reg.GetDataType(u"chart.columns"), TRegDataType::Binary);
}

TEST_F(ColumnLayoutTest, IdsWithAGapWriteNothingAndRemoveAnEarlierValue) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(columnLayoutKey, true));
        const uint8_t old[12] = {};
        reg.WriteBinaryData(u"chart.columns", old, 12);
    }
    delete plan->Columns->FindItemID(1);
    AddColumn(u"New", 40);  // IDs 0, 2, 3
    plan->layoutValueName = u"chart.columns";
    DestroyChart();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(columnLayoutKey, false));
    EXPECT_FALSE(reg.ValueExists(u"chart.columns"));
}

TEST_F(ColumnLayoutTest, WithoutAValueNameNothingIsWritten) {
    DestroyChart();
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace plan_test
