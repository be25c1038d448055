// The property and material iterators over the stand-in viewer's model.
#include <string>

#include "plugin/query/material_iterator.h"
#include "plugin/query/property_iterator.h"
#include "plugin/query/value_text.h"
#include "query_fixture.h"

namespace {

using query_test::ModelBuilder;

// Each test gets a fresh viewer, a plug-in slot and the texts from set_query_texts, so "Tak" and
// "Nie" are the yes and no words below.
class Iterators : public query_test::QueryTest {};

// Every property the walk delivers as "set/name=value".
std::vector<std::string> walk(PropertyIterator& it, object_id id, bool values) {
    std::vector<std::string> seen;
    for (it.set_object(id, values); !it.is_end(); it.next())
        seen.push_back(Utf16ToUtf8(it.set_name + u"/" + it.property_name + u"=" + it.value_text));
    return seen;
}

TEST_F(Iterators, PropertyWalkSkipsEmptySetsAndFormatsValues) {
    ModelBuilder b;
    host::Object& o = b.object(1);
    // Sets with no properties, named or nameless, deliver nothing, so the walk opens at the third
    // set.
    b.add_set(o, u"Empty A", {});
    b.add_set(o, nullptr, {});
    b.add_set(o, u"Third", {b.text_property(u"Ref", u"W-1"), b.number_property(u"Width", ARDV_VALUE_REAL, 2.50),
                            b.number_property(u"Count", ARDV_VALUE_INTEGER, 7.0)});
    // Boolean 0 reads as the no word and any other number, here -1, as the yes word; a null text
    // value and the unknown type 9 both give empty text; a null property name leaves nothing after
    // the slash.
    b.add_set(o, u"Flags", {b.number_property(u"IsExternal", ARDV_VALUE_BOOLEAN, 0.0),
                            b.number_property(nullptr, ARDV_VALUE_BOOLEAN, -1.0), b.text_property(u"Note", nullptr),
                            b.number_property(u"Odd", 9, 1.0)});
    b.object(2);
    load(b);

    PropertyIterator it(plugin);
    // Numbers print without trailing zeros: the real 2.50 gives "2.5" and the integer 7.0 gives
    // "7".
    EXPECT_EQ(walk(it, 1, true),
              (std::vector<std::string>{"Third/Ref=W-1", "Third/Width=2.5", "Third/Count=7", "Flags/IsExternal=Nie",
                                        "Flags/=Tak", "Flags/Note=", "Flags/Odd="}));
    // Without values the value text stays as it was.
    it.value_text = u"kept";
    EXPECT_EQ(walk(it, 1, false).front(), "Third/Ref=kept");

    it.set_object(1, true);
    // The full name joins set and property with " | ".
    EXPECT_EQ(it.full_name(), u"Third | Ref");
    EXPECT_TRUE(it.name_equals(u"Third | Ref", true));
    EXPECT_FALSE(it.name_equals(u"Third | Ref", false));
    EXPECT_TRUE(it.name_equals(u"Ref", false));
    EXPECT_FALSE(it.name_equals(u"Third| Ref", true));
    // The index counts the empty sets too: "Third" is the third set, so the index is 2.
    EXPECT_EQ(it.current_set_index(), 2);
    it.next();
    // The second property, Width, is a real and yields 2.5; the first, Ref, is text and yields
    // NOT_A_NUMBER.
    EXPECT_EQ(it.value_number(), 2.5);
    it.set_object(1, true);
    EXPECT_EQ(it.value_number(), NOT_A_NUMBER);

    // An object without sets ends at once; next at the end stays there.
    it.set_object(2, true);
    EXPECT_TRUE(it.is_end());
    it.next();
    EXPECT_TRUE(it.is_end());
    // An id the model does not hold also ends at once.
    it.set_object(404, true);
    EXPECT_TRUE(it.is_end());
}

TEST_F(Iterators, LongListsAreReadWhole) {
    // More sets and properties than the first buffer holds, then fewer again.
    ModelBuilder b;
    host::Object& big = b.object(1);
    for (int s = 0; s < 20; ++s) {
        std::vector<host::Property> properties;
        // Only set 7 holds 40 properties, so the walk yields 19 + 40 = 59 entries. Sets 0 to 6
        // fill indices 0 to 6, set 7 spans 7 to 46, and set 19 comes last.
        for (int p = 0; p < (s == 7 ? 40 : 1); ++p) {
            const std::u16string name = u"P" + Utf8ToUtf16(std::to_string(s) + "." + std::to_string(p));
            properties.push_back(b.text_property(name.c_str(), u"v"));
        }
        b.add_set(big, u"S", std::move(properties));
    }
    b.add_set(b.object(2), u"T", {b.text_property(u"Q", u"w")});
    load(b);

    PropertyIterator it(plugin);
    const auto all = walk(it, 1, true);
    ASSERT_EQ(all.size(), 59u);
    EXPECT_EQ(all[7], "S/P7.0=v");
    EXPECT_EQ(all[46], "S/P7.39=v");
    EXPECT_EQ(all.back(), "S/P19.0=v");
    // Walking the small object after the large one must show nothing left over from the longer
    // lists.
    EXPECT_EQ(walk(it, 2, true), (std::vector<std::string>{"T/Q=w"}));
}

TEST_F(Iterators, MaterialBufferGrowsOnlyWhenFull) {
    ModelBuilder b;
    std::vector<std::u16string> names;
    for (int i = 0; i < 150; ++i) names.push_back(u"M" + Utf8ToUtf16(std::to_string(i)));
    host::Object& exact = b.object(1);
    // Object 1 has 100 materials and object 2 has 150, both in order. Object 3 has a null name in
    // the middle, and object 4 has none.
    for (int i = 0; i < 100; ++i) exact.materials.push_back(b.text(names[i].c_str()));
    host::Object& many = b.object(2);
    for (int i = 0; i < 150; ++i) many.materials.push_back(b.text(names[i].c_str()));
    b.add_materials(b.object(3), {u"Steel", nullptr, u"Glass"});
    b.object(4);
    load(b);

    MaterialIterator it(plugin);
    auto collect = [&](object_id id) {
        std::vector<std::u16string> out;
        it.set_object(id);
        // An object without materials is skipped whole; a null name is shown as "<null>".
        if (!it.is_empty())
            for (; !it.is_end(); it.next()) out.push_back(it.name() ? it.name() : u"<null>");
        return out;
    };
    EXPECT_EQ(collect(1).size(), 100u);
    EXPECT_EQ(collect(2), names);
    EXPECT_EQ(collect(3), (std::vector<std::u16string>{u"Steel", u"<null>", u"Glass"}));
    EXPECT_TRUE(collect(4).empty());
    it.set_object(3);
    // Object 3 has three materials, so five calls to next run past the end; the iterator stays at
    // the end and name() is null there.
    for (int i = 0; i < 5; ++i) it.next();
    EXPECT_TRUE(it.is_end());
    EXPECT_EQ(it.name(), nullptr);
}

} // namespace
