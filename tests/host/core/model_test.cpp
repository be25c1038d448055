// Finding objects by id: whatever order the ids are asked in (a walk over all, over a part such as
// one group, backwards, at random) and whether or not the ids ascend in model order, each id
// answers its own object and an id the model lacks answers none. The selection the model keeps
// beside the objects' flags: whatever order objects are selected and unselected in, the count
// and the list in model order agree with the flags.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "host/core/model.h"

namespace {

// Ids 10, 20, ..., 10 * count in model order, or those ids shuffled (every third pair swapped).
void fill_model(host::Model& m, int count, bool ascending, std::vector<object_id>& ids) {
    for (int i = 1; i <= count; ++i) ids.push_back(static_cast<object_id>(10 * i));
    if (!ascending)
        for (size_t i = 0; i + 1 < ids.size(); i += 3) std::swap(ids[i], ids[i + 1]);
    for (object_id id : ids) m.add_object(id);
}

struct Walk {
    const char* name;
    std::vector<size_t> (*positions)(size_t count);
};

const Walk kWalks[] = {
    {"all in order", [](size_t n) { std::vector<size_t> p; for (size_t i = 0; i < n; ++i) p.push_back(i); return p; }},
    {"every seventh", [](size_t n) { std::vector<size_t> p; for (size_t i = 3; i < n; i += 7) p.push_back(i); return p; }},
    {"far apart", [](size_t n) { return std::vector<size_t>{0, n / 2, n - 1, 1, n - 2}; }},
    {"backwards", [](size_t n) { std::vector<size_t> p; for (size_t i = n; i-- > 0;) p.push_back(i); return p; }},
    {"each twice", [](size_t n) { std::vector<size_t> p; for (size_t i = 0; i < n; ++i) p.insert(p.end(), {i, i}); return p; }},
    {"scattered", [](size_t n) { std::vector<size_t> p; for (size_t i = 0; i < n; ++i) p.push_back(i * 7919 % n); return p; }},
};

// Runs check(model, ids, positions of the walk) on a model of 1,000 objects, its ids ascending
// and shuffled, for every walk.
template <class Check> void for_every_walk(Check&& check) {
    for (bool ascending : {true, false}) {
        std::vector<object_id> ids;
        host::Model m;
        fill_model(m, 1000, ascending, ids);
        for (const Walk& walk : kWalks) {
            SCOPED_TRACE(std::string(walk.name) + (ascending ? ", ascending" : ", shuffled"));
            check(m, ids, walk.positions(ids.size()));
        }
    }
}

TEST(ModelFind, EveryWalkFindsEachObjectByItsId) {
    for_every_walk([](host::Model& m, const std::vector<object_id>& ids, const std::vector<size_t>& walk) {
        for (size_t at : walk) {
            const host::Object* o = m.find(ids[at]);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o, &m.objects()[at]);
        }
    });
}

TEST(ModelFind, ABatchAnswersEveryIdInItsPlace) {
    for_every_walk([](host::Model& m, const std::vector<object_id>& ids, const std::vector<size_t>& walk) {
        // Each id of the walk followed by one the model lacks.
        std::vector<object_id> batch;
        for (size_t at : walk) batch.insert(batch.end(), {ids[at], ids[at] + 1});
        std::vector<const host::Object*> answered(batch.size(), nullptr);
        size_t calls = 0;
        m.for_each_of(batch.data(), batch.size(), [&](size_t i, const host::Object* o) {
            ASSERT_EQ(i, calls++);
            answered[i] = o;
        });
        ASSERT_EQ(calls, batch.size());
        for (size_t i = 0; i < batch.size(); ++i) {
            if (i % 2) EXPECT_EQ(answered[i], nullptr) << batch[i];
            else EXPECT_EQ(answered[i], m.find(batch[i])) << batch[i];
        }
    });
}

TEST(ModelFind, AnIdTheModelLacksFindsNothingFromAnyStart) {
    for (bool ascending : {true, false}) {
        std::vector<object_id> ids;
        host::Model m;
        fill_model(m, 100, ascending, ids);
        for (size_t start : {size_t{0}, size_t{50}, size_t{99}}) {
            for (object_id missing : {object_id{0}, object_id{5}, object_id{15}, object_id{505}, object_id{995},
                                      object_id{1005}, ~object_id{0}}) {
                SCOPED_TRACE(testing::Message() << "start " << start << ", id " << missing);
                ASSERT_NE(m.find(ids[start]), nullptr);
                EXPECT_EQ(m.find(missing), nullptr);
                // The next lookup still finds its object.
                EXPECT_EQ(m.find(ids[(start + 1) % ids.size()]), &m.objects()[(start + 1) % ids.size()]);
            }
        }
    }
}

TEST(ModelFind, AnObjectAddedAfterLookupsIsFound) {
    host::Model m;
    m.add_object(10);
    m.add_object(20);
    ASSERT_NE(m.find(20), nullptr);
    EXPECT_EQ(m.find(30), nullptr);
    m.add_object(30);
    m.add_object(25);  // model order no longer ascending
    EXPECT_EQ(m.find(30), &m.objects()[2]);
    EXPECT_EQ(m.find(25), &m.objects()[3]);
    EXPECT_EQ(m.find(20), &m.objects()[1]);
    EXPECT_EQ(m.find(27), nullptr);
    EXPECT_EQ(m.find(10), &m.objects()[0]);
}

TEST(ModelFind, AddingAnIdTwiceAnswersTheObjectItHas) {
    for (bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "shuffled");
        std::vector<object_id> ids;
        host::Model m;
        fill_model(m, 50, ascending, ids);
        for (object_id id : {ids.front(), ids[25], ids.back()}) {
            host::Object* o = m.find(id);
            EXPECT_EQ(&m.add_object(id), o);
        }
        EXPECT_EQ(m.objects().size(), ids.size());
    }
}

// The selection kept by the model against the flags of all objects.
void expect_selection_matches_flags(const host::Model& m) {
    std::vector<uint32_t> flagged;
    for (size_t i = 0; i < m.objects().size(); ++i)
        if (m.objects()[i].selected) flagged.push_back(static_cast<uint32_t>(i));
    EXPECT_EQ(m.selected_positions(), flagged);
    EXPECT_EQ(m.selected_count(), flagged.size());
}

TEST(ModelSelection, CountAndListFollowEverySelectAndUnselect) {
    for_every_walk([](host::Model& m, const std::vector<object_id>& ids, const std::vector<size_t>& order) {
        // Select along the walk (ids the model lacks among them), unselect every other one of
        // them, select some again.
        std::vector<object_id> walked;
        for (size_t at : order) walked.insert(walked.end(), {ids[at], ids[at] + 1});
        const size_t distinct = std::set<size_t>(order.begin(), order.end()).size();
        EXPECT_EQ(m.select_ids(walked.data(), walked.size()), distinct);
        EXPECT_EQ(m.select_ids(walked.data(), walked.size()), 0u);
        expect_selection_matches_flags(m);
        for (size_t k = 0; k < order.size(); k += 2) m.select(m.objects()[order[k]], false);
        expect_selection_matches_flags(m);
        for (size_t k = 0; k < order.size(); k += 4) m.select(m.objects()[order[k]], true);
        expect_selection_matches_flags(m);
        m.clear_selection();
        expect_selection_matches_flags(m);
        EXPECT_EQ(m.selected_count(), 0u);
    });
}

}  // namespace
