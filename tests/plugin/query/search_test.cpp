// The search run over a small model: every field choice, case and exact options, value texts of
// every type, the order of the hits and the state options.
#include <random>

#include "plugin/query/query_memory.h"
#include "plugin/query/search_engine.h"
#include "plugin/query/text_match.h"
#include "query_fixture.h"

namespace {

using query_test::ModelBuilder;
using Hits = std::vector<FindResult>;

// 1 "Wall" (desc "outer wall"): sets Pset_Wall {Width real 2.50, Count integer 2.9,
// IsExternal boolean 1, Ref text "wall-7"} and Wall {Offset integer -2.9, Load real 1e300};
// 2 "Drywall" inactive: set Finish {Colour text "WALL white", Hidden boolean 0};
// 3 no name, selected: set Wall {Comment text null}; 4 "WALL", hidden.
class Search : public query_test::QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        ModelBuilder b;
        host::Object& wall = b.object(1, u"Wall");
        wall.description = b.text(u"outer wall");
        b.add_set(wall, u"Pset_Wall", {b.number_property(u"Width", ARDV_VALUE_REAL, 2.50),
                                        b.number_property(u"Count", ARDV_VALUE_INTEGER, 2.9),
                                        b.number_property(u"IsExternal", ARDV_VALUE_BOOLEAN, 1.0),
                                        b.text_property(u"Ref", u"wall-7")});
        b.add_set(wall, u"Wall", {b.number_property(u"Offset", ARDV_VALUE_INTEGER, -2.9),
                                  b.number_property(u"Load", ARDV_VALUE_REAL, 1e300)});
        host::Object& dry = b.object(2, u"Drywall");
        dry.active = false;
        b.add_set(dry, u"Finish", {b.text_property(u"Colour", u"WALL white"),
                                   b.number_property(u"Hidden", ARDV_VALUE_BOOLEAN, 0.0)});
        host::Object& unnamed = b.object(3);
        b.select(unnamed);
        b.add_set(unnamed, u"Wall", {b.text_property(u"Comment", nullptr)});
        b.object(4, u"WALL").visibility = 0;
        load(b);
    }
    Hits find(const char16_t* text, int32_t where, bool case_sensitive = false, bool exact = false) {
        return run_search(plugin, {text, where, case_sensitive, exact});
    }
};

// A window keeps its hits between searches: each search replaces them (none of the last run's
// left over, also when the new one finds nothing or examines nothing) in the room they had.
TEST_F(Search, KeptHitsAreReplacedInTheirRoom) {
    Hits hits;
    hits.reserve(64);
    const FindResult* room = hits.data();
    run_search(plugin, {u"wall", FIND_ANYWHERE}, hits);
    EXPECT_EQ(hits, find(u"wall", FIND_ANYWHERE));
    run_search(plugin, {u"drywall", FIND_IN_NAME}, hits);
    EXPECT_EQ(hits, (Hits{{2, FOUND_NAME, -1, -1}}));
    for (const int32_t where : {int32_t{FIND_IN_NAME}, int32_t{6}}) {
        run_search(plugin, {u"nothing like it", where}, hits);
        EXPECT_TRUE(hits.empty());
    }
    EXPECT_EQ(hits.data(), room);
}

TEST_F(Search, EveryFieldChoiceInHitOrder) {
    struct Case { int32_t where; Hits expected; };
    const Case cases[] = {
        {FIND_ANYWHERE, {{1, FOUND_NAME, -1, -1}, {1, FOUND_DESCRIPTION, -1, -1}, {1, FOUND_SET_NAME, 0, -1},
                         {1, FOUND_VALUE, 0, 3},
                         {1, FOUND_SET_NAME, 1, -1}, {2, FOUND_NAME, -1, -1}, {2, FOUND_VALUE, 0, 0},
                         {3, FOUND_SET_NAME, 0, -1}, {4, FOUND_NAME, -1, -1}}},
        {FIND_IN_NAME, {{1, FOUND_NAME, -1, -1}, {2, FOUND_NAME, -1, -1}, {4, FOUND_NAME, -1, -1}}},
        {FIND_IN_DESCRIPTION, {{1, FOUND_DESCRIPTION, -1, -1}}},
        {FIND_IN_GROUP, {{1, FOUND_SET_NAME, 0, -1}, {1, FOUND_SET_NAME, 1, -1}, {3, FOUND_SET_NAME, 0, -1}}},
        {FIND_IN_PROPERTY, {}},
        {FIND_IN_VALUE, {{1, FOUND_VALUE, 0, 3}, {2, FOUND_VALUE, 0, 0}}},
        {6, {}},
        {-1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(find(u"wall", c.where), c.expected) << c.where;
}

TEST_F(Search, CaseAndExactOptions) {
    struct Case { const char16_t* text; bool case_sensitive, exact; Hits expected; };
    const Hits all_names{{1, FOUND_NAME, -1, -1}, {2, FOUND_NAME, -1, -1}, {4, FOUND_NAME, -1, -1}};
    const Case cases[] = {
        {u"wall", false, true, {{1, FOUND_NAME, -1, -1}, {4, FOUND_NAME, -1, -1}}},
        {u"wall", true, true, {}},
        {u"Wall", true, true, {{1, FOUND_NAME, -1, -1}}},
        {u"wall", true, false, {{2, FOUND_NAME, -1, -1}}},
        {u"WALL", true, false, {{4, FOUND_NAME, -1, -1}}},
        {u"wAlL", false, false, all_names},
        {u"", false, false, {{1, FOUND_NAME, -1, -1}, {2, FOUND_NAME, -1, -1}, {3, FOUND_NAME, -1, -1},
                             {4, FOUND_NAME, -1, -1}}},  // "" is in every text, the null name too
        {u"", false, true, {{3, FOUND_NAME, -1, -1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find(c.text, FIND_IN_NAME, c.case_sensitive, c.exact), c.expected)
            << Utf16ToUtf8(c.text) << c.case_sensitive << c.exact;
}

TEST_F(Search, ValueTextsOfEveryType) {
    struct Case { const char16_t* text; bool exact; Hits expected; };
    const Case cases[] = {
        {u"2.5", true, {{1, FOUND_VALUE, 0, 0}}},
        {u"2.50", false, {}},
        {u"2", true, {{1, FOUND_VALUE, 0, 1}}},          // 2.9 as an integer
        {u"-2", true, {{1, FOUND_VALUE, 1, 0}}},         // -2.9 as an integer
        {u"tak", true, {{1, FOUND_VALUE, 0, 2}}},        // the yes text, upper-cased with the rest
        {u"nie", true, {{2, FOUND_VALUE, 0, 1}}},
        {u"1", true, {}},                                // booleans are no digits
        {u"true", false, {}},
        {u"e+300", false, {{1, FOUND_VALUE, 1, 1}}},     // a huge real keeps a readable form
    };
    for (const Case& c : cases) EXPECT_EQ(find(c.text, FIND_IN_VALUE, false, c.exact), c.expected) << Utf16ToUtf8(c.text);
    // The null text value of object 3 reads as "" and matches an exact empty search only.
    EXPECT_EQ(find(u"", FIND_IN_VALUE, false, true), (Hits{{3, FOUND_VALUE, 0, 0}}));
}

// A number's text is the same wherever the number comes again, but a real and an integer of
// the same value read differently.
using SearchNumbers = query_test::QueryTest;

TEST_F(SearchNumbers, RepeatedNumbersKeepTheirKind) {
    ModelBuilder b;
    for (object_id id = 1; id <= 3; ++id)
        b.add_set(b.object(id, u"Beam"), u"Size", {b.number_property(u"Width", ARDV_VALUE_REAL, 2.9),
                                                   b.number_property(u"Count", ARDV_VALUE_INTEGER, 2.9)});
    load(b);
    const auto hits = [&](const char16_t* text, std::int32_t property) {
        Hits expected;
        for (object_id id = 1; id <= 3; ++id) expected.push_back({id, FOUND_VALUE, 0, property});
        EXPECT_EQ(run_search(plugin, {text, FIND_IN_VALUE, false, true}), expected) << Utf16ToUtf8(text);
    };
    hits(u"2.9", 0);
    hits(u"2", 1);
}

TEST_F(Search, ValueOfAnUnknownTypeIsEmpty) {
    // A value type the viewer should not report has no text: it never repeats the property's
    // name (or any earlier text) as a value hit.
    host::Model& m = host::Host::instance().model();
    host::PropertySet odd{m.text(u"Odd"), {{m.text(u"Oddity"), 9, nullptr, 1.0}}};
    m.find(4)->property_sets.push_back(m.add_property_set(std::move(odd)));
    EXPECT_EQ(find(u"oddity", FIND_ANYWHERE), (Hits{{4, FOUND_PROPERTY_NAME, 0, 0}}));
    EXPECT_EQ(find(u"", FIND_IN_VALUE, false, true), (Hits{{3, FOUND_VALUE, 0, 0}, {4, FOUND_VALUE, 0, 0}}));
}

TEST_F(Search, StateOptionsPickTheObjects) {
    struct Case { bool active, visible, selected; std::vector<object_id> expected; };
    const Case cases[] = {
        {false, false, false, {1, 2, 4}},
        {true, false, false, {1, 4}},
        {false, true, false, {1}},
        {false, false, true, {}},
    };
    for (const Case& c : cases) {
        FindRequest r{u"wall", FIND_IN_NAME};
        r.only_active = c.active;
        r.only_visible = c.visible;
        r.only_selected = c.selected;
        std::vector<object_id> ids;
        for (const FindResult& h : run_search(plugin, r)) ids.push_back(h.id);
        EXPECT_EQ(ids, c.expected);
    }
}

TEST_F(Search, OneObjectCanHitManyTimes) {
    EXPECT_EQ(find(u"Wall", FIND_ANYWHERE, true, true),
              (Hits{{1, FOUND_NAME, -1, -1}, {1, FOUND_SET_NAME, 1, -1}, {3, FOUND_SET_NAME, 0, -1}}));
    EXPECT_EQ(find(u"a", FIND_IN_PROPERTY, true),
              (Hits{{1, FOUND_PROPERTY_NAME, 0, 2}, {1, FOUND_PROPERTY_NAME, 1, 1}}));
}

TEST(MatchText, ExactOrContained) {
    EXPECT_TRUE(match_text(u"Drywall", u"wall", false));
    EXPECT_FALSE(match_text(u"Drywall", u"wall", true));
    EXPECT_TRUE(match_text(u"wall", u"wall", true));
    EXPECT_TRUE(match_text(u"", u"", true));
    EXPECT_FALSE(match_text(u"", u"x", false));
    CandidateMatcher upper(u"gęś", false, false);
    EXPECT_TRUE(upper.matches(u"GĘŚLĄ"));
    EXPECT_TRUE(upper.matches(u"gęślą"));
    EXPECT_FALSE(upper.matches(static_cast<const char16_t*>(nullptr)));
    CandidateMatcher greek(u"σοφία", false, true);
    EXPECT_TRUE(greek.matches(u"ΣΟΦΊΑ"));
}

TEST(MatchText, AgreesWithUpperCasingAndFindOnRandomTexts) {
    // Few letters, so that partial matches are frequent; 's', 'i' and 'k' have three or more
    // units that upper-case alike (the long s, the dotless i, the Kelvin sign is its own).
    const char16_t alphabet[] = u"aAbBsS\u017F\u0131iIkK\u212A0 ";
    const std::size_t letters = std::size(alphabet) - 1;
    std::mt19937 rng(7);
    auto random_text = [&](std::size_t max) {
        UnicodeString t(rng() % (max + 1), u' ');
        for (char16_t& c : t) c = alphabet[rng() % letters];
        return t;
    };
    auto reference = [](UnicodeString candidate, UnicodeString text, bool case_sensitive, bool exact) {
        if (!case_sensitive) {
            upper_case(candidate);
            upper_case(text);
        }
        return match_text(candidate, text, exact);
    };
    for (int round = 0; round < 1500; ++round) {
        const UnicodeString text = random_text(4);
        const bool case_sensitive = round % 3 == 0, exact = round % 5 == 0;
        CandidateMatcher matcher(text, case_sensitive, exact);
        for (int n = 0; n < 8; ++n) {
            // Copies at every offset of a block, so that texts start anywhere in it.
            const UnicodeString candidate = exact && n % 2 ? text : random_text(40);
            const std::size_t offset = static_cast<std::size_t>(n);
            UnicodeString storage = UnicodeString(offset, u'x') + candidate;
            const char16_t* at = storage.c_str() + offset;
            const bool expected = reference(candidate, text, case_sensitive, exact);
            ASSERT_EQ(matcher.matches(at), expected) << Utf16ToUtf8(candidate) << " / " << Utf16ToUtf8(text);
            ASSERT_EQ(matcher.matches(std::u16string_view(candidate)), expected) << Utf16ToUtf8(candidate);
        }
    }
}

// The room made ready before a first search is the one the search fills: no new room up to the
// prepared count, and every record zero again whatever the last user left in it; the window's
// hits get room for a hit per object and keep those they had.
TEST(ObjectInfoRoom, PreparedRoomServesLaterRunsZeroed) {
    constexpr std::size_t kObjects = 30000;  // large-page room
    Hits hits{{7, FOUND_NAME, -1, -1}};
    QueryMemory memory;
    const std::vector<object_id> no_objects;
    const UnicodeString no_text;
    prepare_search(QueryScope(0, no_objects, no_text, no_text, memory), kObjects, hits);
    EXPECT_GE(hits.capacity(), kObjects);
    EXPECT_EQ(hits, (Hits{{7, FOUND_NAME, -1, -1}}));
    ObjectInfoBuffer& small = object_info_buffer(memory, 10);
    const viewer::ObjectInfo* room = small.data();
    small[3].name = u"left over";
    const ObjectInfoBuffer& full = object_info_buffer(memory, kObjects);
    EXPECT_EQ(full.data(), room);
    ASSERT_EQ(full.size(), kObjects);
    EXPECT_EQ(full[3].name, nullptr);
}

} // namespace
