// The stored column layout: written when the user changes the columns, read when a grid with the
// same Id is set up, and damaged records applied without harm.
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "components/cmpt/grids/grid_layout_store.h"
#include "tests/components/cmpt/grids/column_grid_fixture.h"

namespace {

using Entries = std::vector<config::GridColumn>;

class ColumnGridConfigTest : public ColumnGridTest {
protected:
    config::MemoryGrids store;

    // The grids read and write through the static GridsConfig, so each test points it at its own
    // in-memory store. snprintf truncates the Id to its buffer and terminates it.
    void SetUp() override {
        ColumnGridTest::SetUp();
        VO_column_grid::GridsConfig = &store;
        std::snprintf(rec.Id, sizeof rec.Id, "%s", "results");
    }
    void TearDown() override {
        ColumnGridTest::TearDown();
        // Reset only after the base teardown, because destroying a grid writes its layout and
        // needs the store still attached.
        VO_column_grid::GridsConfig = nullptr;
    }
    // A second grid like the first one, set up from the same tables.
    TTestColumnGrid* Another() {
        auto* g = new TTestColumnGrid(form.get());
        g->SetBounds(10, 10, 460, 200);
        g->Parent = form.get();
        // Set up from the same rec and cols, so it reads whatever record the first grid left under
        // "results".
        g->init_grid(&rec, cols);
        return g;
    }
    // Finds or adds the single "results" record and replaces its columns, so a call made before
    // each Init overwrites the previous case.
    config::Grid& Record(const Entries& columns, bool alignOn = false) {
        config::Grid* g = store.find(u"results");
        if (!g) g = store.add(u"results");
        g->columns = columns;
        g->align_col_on = alignOn;
        return *g;
    }
    static std::vector<std::string> Ids(const config::Grid& g) {
        std::vector<std::string> ids;
        for (const auto& c : g.columns) ids.push_back(c.id);
        return ids;
    }
};

TEST_F(ColumnGridConfigTest, AGridWithoutIdNeitherReadsNorWrites) {
    rec.Id[0] = '\0';
    // A record stored under the empty key must neither be applied, so the order stays 0..4, nor be
    // rewritten, so it keeps one entry.
    store.add(u"")->columns = {{"4", 90, false}};
    Init();
    grid->setColWidths(2, 99);
    grid->switchOneLineList();
    EXPECT_EQ(grid->colIdAt, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(store.item(0)->columns.size(), 1u);
}

TEST_F(ColumnGridConfigTest, WhatTheUserArrangedComesBackInTheNextGrid) {
    Init();
    EXPECT_EQ(store.count(), 0) << "setting up writes nothing";
    grid->MoveColumn(4, 1);
    grid->setColHidden(2, true);
    // Column id 3 now sits at position 4 after the move, so its 95 appears at written.columns[4].
    // Id 2, hidden, is at written.columns[3].
    grid->setColWidths(grid->get_col_nr(3), 95);  // written: the view is valid
    grid->switchOneLineList();
    ASSERT_NE(store.find(u"results"), nullptr);
    const config::Grid written = *store.find(u"results");
    EXPECT_EQ(Ids(written), (std::vector<std::string>{"0", "4", "1", "2", "3"}));
    EXPECT_EQ(written.columns[4].width, 95);
    EXPECT_TRUE(written.columns[3].hidden);
    EXPECT_EQ(written.columns[3].width, 60) << "a hidden column keeps its width";
    EXPECT_TRUE(written.one_row_list);
    EXPECT_TRUE(written.align_col_on) << "no align column in the set-up, none now";

    TTestColumnGrid* next = Another();
    EXPECT_EQ(next->colIdAt, (std::vector<int>{0, 4, 1, 2, 3}));
    EXPECT_EQ(next->GetColWidths(next->get_col_nr(3)), 95);
    EXPECT_TRUE(next->getColHidden(2));
    EXPECT_TRUE(next->getOneLineList());
    next->setColHidden(2, false);
    EXPECT_EQ(next->GetColWidths(next->get_col_nr(2)), 60);
    // Writing again without a change gives the same record.
    next->setColHidden(2, true);
    next->WriteColumnsToConfig();
    next->WriteColumnsToConfig();
    EXPECT_EQ(Ids(*store.find(u"results")), Ids(written));
    EXPECT_EQ(store.count(), 1);
}

TEST_F(ColumnGridConfigTest, ResizingByMouseAndDestroyingTheGridWriteTheLayout) {
    Init();
    const TRect c1 = grid->CellRect(1, 0);
    // Pressing on column 1's right border and dragging 30 pixels widens it from its table width of
    // 50 to 80. Releasing the mouse writes the record.
    driver.MouseDown(grid, mbLeft, TPoint(c1.Right, 5));
    driver.MoveMouse(grid, TPoint(c1.Right + 30, 5));
    driver.MouseUp(grid, mbLeft, TPoint(c1.Right + 30, 5));
    ASSERT_NE(store.find(u"results"), nullptr);
    EXPECT_EQ(store.find(u"results")->columns[1].width, 80);
    // The stored columns are emptied, so the five entries seen after the delete can only come from
    // the grid's destructor.
    store.find(u"results")->columns.clear();
    delete grid;
    // Cleared so that the fixture's teardown does not touch the deleted grid.
    grid = nullptr;
    EXPECT_EQ(store.find(u"results")->columns.size(), 5u);
}

// The table widths by id are 40, 50, 60, 70 and 80 (see the empty record). With repeated ids, the
// first "3" wins with 100 shown. Unknown ids such as "9" and "x" are dropped. Widths below 10 rise
// to 10, and too large a width falls to 8192. kept is the record found in the store after setup:
// in the older record column 2 is added back, in the one with an unknown entry it is not.
TEST_F(ColumnGridConfigTest, DamagedRecordsAreMendedWhileTheyAreRead) {
    struct Case {
        const char* what;
        Entries record;
        std::vector<int> order;
        std::vector<std::string> kept;
        std::vector<int> widths;  // by id, -1 hidden
    } cases[] = {
        {"repeated ids", {{"3", 100, false}, {"3", 120, true}, {"1", 55, false}, {"0", 40, false}, {"2", 60, false}, {"4", 80, false}},
         {3, 1, 0, 2, 4}, {"3", "1", "0", "2", "4"}, {40, 55, 60, 100, 80}},
        {"more entries than columns",
         {{"9", 30, false}, {"4", 80, false}, {"3", 70, false}, {"2", 60, false}, {"1", 50, false}, {"0", 40, false}, {"x", 1, true}},
         {4, 3, 2, 1, 0}, {"4", "3", "2", "1", "0"}, {40, 50, 60, 70, 80}},
        {"widths out of range", {{"0", -5, false}, {"1", 0, false}, {"2", 1000000, false}, {"3", 70, true}, {"4", 80, false}},
         {0, 1, 2, 3, 4}, {"0", "1", "2", "3", "4"}, {10, 10, 8192, -1, 80}},
        {"an older record without column 2", {{"4", 81, false}, {"3", 71, false}, {"1", 51, false}, {"0", 40, false}},
         {4, 3, 2, 1, 0}, {"4", "3", "2", "1", "0"}, {40, 51, 60, 71, 81}},
        {"an unknown entry in place of a column", {{"1", 51, false}, {"x", 5, false}, {"0", 40, false}, {"4", 81, false}, {"3", 71, false}},
         {1, 0, 4, 3, 2}, {"1", "0", "4", "3"}, {40, 51, 60, 71, 81}},
        {"an empty record", {}, {0, 1, 2, 3, 4}, {"0", "1", "2", "3", "4"}, {40, 50, 60, 70, 80}},
    };
    for (const Case& c : cases) {
        Record(c.record);
        Init();
        EXPECT_EQ(grid->colIdAt, c.order) << c.what;
        // get_col_id and get_col_nr must stay inverse at every position after mending.
        for (int p = 0; p < 5; ++p) EXPECT_EQ(grid->get_col_nr(grid->get_col_id(p)), p) << c.what;
        EXPECT_EQ(Ids(*store.find(u"results")), c.kept) << c.what;
        for (int id = 0; id < 5; ++id)
            EXPECT_EQ(grid->GetColWidths(grid->get_col_nr(id)), c.widths[static_cast<size_t>(id)]) << c.what << " id " << id;
    }
}

TEST_F(ColumnGridConfigTest, ARecordThatHidesEveryColumnKeepsColumnZeroShown) {
    // Order and widths as stored; only column id 0 is not hidden.
    Record({{"3", 71, true}, {"0", 41, true}, {"1", 51, true}, {"2", 61, true}, {"4", 81, true}});
    // Every entry is hidden, so column id 0 is shown again with its stored width of 41. The stored
    // order holds, and the current column moves to id 0.
    ASSERT_NO_THROW(Init());
    EXPECT_EQ(grid->colIdAt, (std::vector<int>{3, 0, 1, 2, 4}));
    EXPECT_FALSE(grid->getColHidden(0));
    EXPECT_EQ(grid->GetColWidths(grid->get_col_nr(0)), 41);
    for (int id = 1; id < 5; ++id) EXPECT_TRUE(grid->getColHidden(id)) << id;
    EXPECT_EQ(grid->getCurrentColId(), 0);

    // A record that leaves one other column shown is applied as it stands.
    Record({{"0", 41, true}, {"1", 51, true}, {"2", 61, false}, {"3", 71, true}, {"4", 81, true}});
    // Here id 2 stays shown, so id 0 keeps its stored hidden state.
    ASSERT_NO_THROW(Init());
    EXPECT_TRUE(grid->getColHidden(0));
    EXPECT_FALSE(grid->getColHidden(2));

    // Also over a table that hides every column, whose defaults complete an empty record.
    for (GRID_COLUMN& c : cols) c.Hidden = true;
    // An empty record takes the table's defaults, which now hide everything, and it ends like the
    // all-hidden record.
    for (const Entries& record : {Entries{{"0", 41, true}, {"1", 51, true}, {"2", 61, true}, {"3", 71, true}, {"4", 81, true}}, Entries{}}) {
        Record(record);
        ASSERT_NO_THROW(Init());
        EXPECT_FALSE(grid->getColHidden(0));
        for (int id = 1; id < 5; ++id) EXPECT_TRUE(grid->getColHidden(id)) << id;
    }
}

TEST_F(ColumnGridConfigTest, TheAlignColumnKeepsItsWidthOnlyWhenItsIdIsTheDecimalOne) {
    rec.AlignColId = 2;
    Record({{"0", 40, false}, {"1", 50, false}, {"2", 33, true}, {"3", 77, false}, {"4", 80, false}}, true);
    // GetColWidths takes a position. With the stored order 0..4, positions equal ids.
    Init();
    EXPECT_EQ(grid->getAlignColId(), 2);
    EXPECT_FALSE(grid->getColHidden(2)) << "the stored state of the align column is not applied";
    // The align column takes the free width, more than its table 60, and ignores its stored 33.
    // The other columns keep their stored widths, as id 3's 77 shows.
    EXPECT_GT(grid->GetColWidths(2), 60) << "it takes the free width";
    EXPECT_EQ(grid->GetColWidths(3), 77);

    const char* ids[5] = {"a", "b", "c", "d", "e"};
    // With ids renamed to a..e, no entry matches the text "2" of AlignColId.
    for (int i = 0; i < 5; ++i) cols[i].Id = ids[i];
    Record({{"a", 40, false}, {"b", 50, false}, {"c", 33, true}, {"d", 77, false}, {"e", 80, false}}, true);
    Init();
    EXPECT_TRUE(grid->getColHidden(2)) << "no entry has the text \"2\": the align column takes its stored state";
    EXPECT_EQ(grid->getAlignColId(), 2);

    Record({{"a", 40, false}, {"b", 50, false}, {"c", 33, false}, {"d", 77, false}, {"e", 80, false}}, false);
    // align_col_on false in the record turns the align column off, so column 2 simply keeps its
    // stored 33.
    Init();
    EXPECT_EQ(grid->getAlignColId(), -1) << "the free width was off when stored";
    EXPECT_EQ(grid->GetColWidths(2), 33);
}

}  // namespace
