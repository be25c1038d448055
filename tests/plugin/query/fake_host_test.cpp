// The plug-in against a viewer whose answers are not to be trusted: negative counts, more
// records claimed than the buffer holds, fills that deliver fewer records than counted. Host
// functions are replaced one by one in the binding table; the rest stay the stand-in viewer's.
#include <map>
#include <string>

#include "plugin/query/host_lists.h"
#include "plugin/query/material_iterator.h"
#include "plugin/query/property_iterator.h"
#include "plugin/query/query_memory.h"
#include "plugin/query/search_engine.h"
#include "query_fixture.h"

namespace {

using query_test::ModelBuilder;

std::map<std::string, void*> overrides;
std::map<std::string, int> calls;

void* lookup(const char* name) {
    auto it = overrides.find(name);
    return it != overrides.end() ? it->second : host_api::lookup_in_executable(name);
}

class FakeHost : public query_test::QueryTest {
protected:
    void TearDown() override {
        overrides.clear();
        calls.clear();
        host_api::bind(host_api::lookup_in_executable);
        QueryTest::TearDown();
    }
    template <class Fn> void replace(const char* name, Fn* fn) {
        overrides[name] = reinterpret_cast<void*>(fn);
        host_api::bind(lookup);
    }
};

int32_t negative_count(ardv_handle, object_id*, int32_t) { return -3; }
int32_t negative_sets(ardv_handle, object_id, ardv_PropertySet*, int32_t) { return -1; }

TEST_F(FakeHost, NegativeCountsReadAsNothing) {
    ModelBuilder b;
    b.add_set(b.object(1, u"Wall"), u"S", {b.text_property(u"P", u"v")});
    host::Host::instance().set_model(std::move(b.m));
    replace("get_all_objects", negative_count);
    replace("get_property_sets", negative_sets);
    plugin.collect_property_names();
    EXPECT_TRUE(plugin.objects.empty());
    EXPECT_EQ(plugin.property_names.size(), 5u);

    PropertyIterator it(plugin);
    it.set_object(1, true);
    EXPECT_TRUE(it.is_end());
}

// Counts three properties but fills one; claims more filled records than the buffer has.
int32_t short_properties(ardv_handle, const ardv_PropertyKey*, ardv_Property* props, int32_t capacity) {
    if (!props) return 3;
    static const char16_t name[] = u"Only";
    props[0] = ardv_Property{};
    props[0].name = name;
    (void)capacity;
    return 1;
}
int32_t overfull_sets(ardv_handle, object_id, ardv_PropertySet* sets, int32_t capacity) {
    if (!sets) return 2;
    for (int32_t i = 0; i < capacity; ++i) sets[i] = ardv_PropertySet{};
    return 1000;
}

TEST_F(FakeHost, OnlyFilledRecordsAreRead) {
    ModelBuilder b;
    b.object(1, u"Wall");
    load(b);
    replace("get_properties", short_properties);
    replace("get_property_sets", overfull_sets);

    HostRecords<viewer::Property> props;
    fetch_properties(plugin.handle, 1, 0, props);
    ASSERT_EQ(props.size(), 1);
    HostRecords<viewer::PropertySet> sets;
    fetch_property_sets(plugin.handle, 1, sets);
    EXPECT_EQ(sets.size(), 2);

    // Two sets of one property each; the search sees exactly those.
    const auto hits = run_search(plugin, {u"only", FIND_IN_PROPERTY, false, true});
    EXPECT_EQ(hits, (std::vector<FindResult>{{1, FOUND_PROPERTY_NAME, 0, 0}, {1, FOUND_PROPERTY_NAME, 1, 0}}));
}

// Write as many records as they count, whatever capacity they are given: the plug-in must ask
// the count first and hand over room for all of them.
constexpr int32_t kCarelessCount = 17;
std::vector<int32_t> capacities;  // per call: -1 for a count call, else the capacity given
template <class Record>
int32_t careless_fill(Record* records, int32_t capacity) {
    static const char16_t name[] = u"N";
    capacities.push_back(records ? capacity : -1);
    for (int32_t i = 0; records && i < kCarelessCount; ++i) {
        records[i] = Record{};
        records[i].name = name;
    }
    return kCarelessCount;
}
int32_t careless_sets(ardv_handle, object_id, ardv_PropertySet* sets, int32_t capacity) {
    return careless_fill(sets, capacity);
}
int32_t careless_properties(ardv_handle, const ardv_PropertyKey*, ardv_Property* props, int32_t capacity) {
    return careless_fill(props, capacity);
}

TEST_F(FakeHost, SetsAndPropertiesAreCountedBeforeTheyAreFilled) {
    replace("get_property_sets", careless_sets);
    replace("get_properties", careless_properties);
    capacities.clear();
    PropertyIterator it(plugin);
    int walked = 0;
    for (it.set_object(1, false); !it.is_end(); it.next()) ++walked;
    EXPECT_EQ(walked, kCarelessCount * kCarelessCount);
    // Count, then fill with room for the count: once for the sets and once per set.
    ASSERT_EQ(capacities.size(), 2u * (1 + kCarelessCount));
    for (std::size_t i = 0; i < capacities.size(); i += 2) {
        EXPECT_EQ(capacities[i], -1) << i;
        EXPECT_EQ(capacities[i + 1], kCarelessCount) << i;
    }
}

// Claims 500 materials whatever the buffer; fills at most the capacity.
int32_t boasting_materials(ardv_handle, object_id, ardv_Material* materials, int32_t capacity) {
    ++calls["materials"];
    static const char16_t name[] = u"Steel";
    for (int32_t i = 0; materials && i < capacity; ++i) {
        materials[i] = ardv_Material{};
        materials[i].name = name;
    }
    return materials ? capacity + 400 : 500;
}

TEST_F(FakeHost, MaterialCountAboveTheBufferIsClamped) {
    replace("get_object_materials", boasting_materials);
    MaterialIterator it(plugin);
    it.set_object(1);
    int n = 0;
    for (; !it.is_end(); it.next()) {
        ASSERT_NE(it.name(), nullptr);
        ++n;
    }
    EXPECT_EQ(n, 500);
    EXPECT_EQ(calls["materials"], 3);
}

int32_t counted_materials(ardv_handle h, object_id id, ardv_Material* materials, int32_t capacity) {
    ++calls["materials"];
    using Fn = int32_t (*)(ardv_handle, object_id, ardv_Material*, int32_t);
    return reinterpret_cast<Fn>(host_api::lookup_in_executable("get_object_materials"))(h, id, materials, capacity);
}

TEST_F(FakeHost, ExactlyFullMaterialBufferIsNotFetchedAgain) {
    ModelBuilder b;
    std::vector<std::u16string> names;
    for (int i = 0; i < 100; ++i) names.push_back(u"M" + Utf8ToUtf16(std::to_string(i)));
    host::Object& o = b.object(1);
    for (const auto& n : names) o.materials.push_back(b.text(n.c_str()));
    b.add_materials(b.object(2), {u"Glass"});
    host::Host::instance().set_model(std::move(b.m));
    replace("get_object_materials", counted_materials);

    MaterialIterator it(plugin);
    it.set_object(1);
    EXPECT_EQ(calls["materials"], 2);  // the fill and the count call
    calls.clear();
    it.set_object(2);
    EXPECT_EQ(calls["materials"], 1);
}

int32_t selected_unfilled(ardv_handle, object_id* ids, int32_t) { return ids ? 0 : 4; }
int32_t selected_negative(ardv_handle, object_id* ids, int32_t) { return ids ? -2 : 4; }

TEST_F(FakeHost, SelectionThatFillsNothingIsNoSelection) {
    object_id id = 77;
    replace("get_selected", selected_unfilled);
    EXPECT_FALSE(fetch_first_selected(plugin.handle, id));
    EXPECT_EQ(id, 0u);
    replace("get_selected", selected_negative);
    EXPECT_FALSE(fetch_first_selected(plugin.handle, id));
}

bool counted_representation(ardv_handle, object_id id) {
    ++calls["has_representation"];
    return id % 2 == 0;
}

TEST_F(FakeHost, RepresentationIsAskedOnlyWhereItDecides) {
    ModelBuilder b;
    for (object_id id = 1; id <= 6; ++id) b.select(b.object(id), id >= 4);
    load(b);
    replace("has_representation", counted_representation);
    std::vector<object_id> out;
    plugin.get_objects(out, false, false, true, true);
    EXPECT_EQ(out, (std::vector<object_id>{4, 6}));
    EXPECT_EQ(calls["has_representation"], 3);
    plugin.get_objects(out, true, false, false, false);
    EXPECT_EQ(calls["has_representation"], 3);
}

} // namespace

// The records buffer that the runs share keeps its room between runs, from the heap when small
// and in large pages when large: whatever the last run left in it, the next gets zeroed records.
TEST(ObjectInfoBuffer, EveryFetchStartsZeroedAtItsSize) {
    static const char16_t kLeft[] = u"left by the last run";
    QueryMemory memory;
    for (const std::size_t count : {std::size_t{10}, std::size_t{100000}, std::size_t{5}, std::size_t{250000},
                                    std::size_t{100000}, std::size_t{0}}) {
        ObjectInfoBuffer& infos = object_info_buffer(memory, count);
        ASSERT_EQ(infos.size(), count);
        std::size_t dirty = 0;
        for (const viewer::ObjectInfo& info : infos) dirty += info.name || info.description || info.entity;
        EXPECT_EQ(dirty, 0u) << count;
        for (viewer::ObjectInfo& info : infos) info.name = kLeft;
    }
}
