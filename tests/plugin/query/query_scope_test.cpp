// The scope a query runs in: the engines and iterators see its object list and its yes / no
// words, whatever the plug-in object holds.
#include "plugin/query/filter_engine.h"
#include "plugin/query/grouping_engine.h"
#include "plugin/query/property_iterator.h"
#include "plugin/query/search_engine.h"
#include "query_fixture.h"

namespace {

using query_test::ModelBuilder;

class Scope : public query_test::QueryTest {
protected:
    // Objects 1..4, each with one boolean property; 2 is inactive.
    void SetUp() override {
        QueryTest::SetUp();
        ModelBuilder b;
        for (object_id id : {1, 2, 3, 4}) {
            host::Object& o = b.object(id, u"Wall");
            o.active = id != 2;
            b.add_set(o, u"Pset", {b.number_property(u"IsExternal", ARDV_VALUE_BOOLEAN, id % 2 ? 1.0 : 0.0)});
        }
        load(b);
    }
    const std::vector<object_id> some{4, 2, 1};  // not the plug-in's list, nor in its order
    const UnicodeString yes = u"Ja", no = u"Nein";
};

std::vector<object_id> ids_of(const std::vector<FindResult>& hits) {
    std::vector<object_id> ids;
    for (const FindResult& h : hits) ids.push_back(h.id);
    return ids;
}

TEST_F(Scope, EnginesAndIteratorsSeeTheScopeNotThePlugin) {
    QueryMemory memory;
    const QueryScope scope(plugin.handle, some, yes, no, memory);
    EXPECT_EQ(ids_of(run_search(scope, {u"wall", FIND_IN_NAME})), (std::vector<object_id>{4, 2, 1}));
    EXPECT_EQ(ids_of(run_search(scope, {u"nein", FIND_IN_VALUE})), (std::vector<object_id>{4, 2}));
    EXPECT_TRUE(run_search(scope, {plugin.texts.no, FIND_IN_VALUE}).empty());

    std::vector<object_id> active;
    scope.get_objects(active, true, false, false, false);
    EXPECT_EQ(active, (std::vector<object_id>{4, 1}));

    GroupRequest by_value;
    by_value.item_index = 5;
    by_value.text = u"IsExternal";
    const GroupRun run = run_grouping(scope, by_value);
    EXPECT_EQ(run.groups.at(u"Ja"), (std::vector<object_id>{1}));
    EXPECT_EQ(run.groups.at(u"Nein"), (std::vector<object_id>{4, 2}));

    PropertyIterator it(scope);
    it.set_object(3, true);
    EXPECT_EQ(it.value_text, u"Ja");

    // A scope over nothing (no plug-in object behind it) finds nothing.
    EXPECT_TRUE(run_search(QueryScope(), {u"", FIND_ANYWHERE}).empty());
}

// The runs keep their working lists in the plug-in object's memory, one run to the next; unloading
// the plug-in gives all of it back, and the runs after a load work as before.
TEST_F(Scope, RunsWorkInThePluginsMemoryUntilItIsUnloaded) {
    GroupRequest by_entity;
    by_entity.item_index = GROUP_BY_ENTITY;
    by_entity.text = u"entity";
    const std::vector<Filter> by_name = {{FIELD_NAME, u"Name", OP_CONTAINS, u"wall"}};
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(run_grouping(plugin, by_entity).groups.at(u"IFCWALL").size(), 4u) << round;
        EXPECT_EQ(run_filter(plugin, by_name, {}).matches.size(), 4u) << round;
        const QueryMemory& memory = plugin.query_memory();
        EXPECT_GE(memory.infos.capacity(), 4u) << round;
        EXPECT_GE(memory.grouping.number_of.capacity(), 4u) << round;
        EXPECT_GE(memory.filter.collected.capacity(), 4u) << round;

        plugin.on_plugin_unload();
        const QueryMemory& left = plugin.query_memory();
        EXPECT_EQ(left.infos.capacity() + left.grouping.number_of.capacity() + left.grouping.addresses.capacity() +
                      left.filter.collected.capacity() + left.filter.candidates.capacity(),
                  0u)
            << round;
    }
}

} // namespace
