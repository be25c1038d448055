/*
 * Builds a host::Model of `count` objects whose fields all follow from the object's index, so one
 * count always gives the same model. Strings go through the model's text(), entity names through
 * entity(), and each property set through add_property_set before its result is stored on the
 * object.
 */
#include "bench/model/generated_model.h"

#include <string>
#include <utility>

#include "platform/rtl/unicode_string.h"

namespace bench_model {

namespace {

const char16_t* const kSetNames[4] = {u"Pset_WallCommon", u"Pset_Dimensions", u"Pset_FireRating", u"Custom"};
const char16_t* const kMaterials[5] = {u"Concrete", u"Steel", u"Brick", u"Gypsum board", u"Mineral wool"};

std::u16string number_text(std::size_t n) { return Utf8ToUtf16(std::to_string(n)); }

}  // namespace

std::unique_ptr<host::Model> generate(std::size_t count) {
    auto m = std::make_unique<host::Model>();
    // Entity names are looked up once; object i takes them by i % 3, e.g. object 4 is a slab.
    const char* entities[3] = {m->entity("IFCWALL"), m->entity("IFCSLAB"), m->entity("IFCBEAM")};
    for (std::size_t i = 0; i < count; ++i) {
        host::Object& o = m->add_object(1000 + i);
        o.entity = entities[i % 3];
        o.name = m->text(u"Basic Wall:Exterior " + number_text(i));
        o.description = m->text(u"Type " + number_text(i % 40));
        o.tag = static_cast<int32_t>(i % 7);
        o.has_geometry = i % 5 != 0;
        o.active = i % 11 != 0;
        for (int s = 0; s < 4; ++s) {
            const std::u16string suffix = number_text(s);
            host::PropertySet set{m->text(kSetNames[s]), {}};
            // Five properties per set, with the number of each in the double, e.g. Width for i =
            // 3, s = 1 is (4 % 997) * 0.25 = 1.0.
            set.properties.push_back({m->text(u"Reference" + suffix), ARDV_VALUE_TEXT,
                                      m->text(u"REF-" + number_text((i * 7 + s) % 5000)), 0.0});
            set.properties.push_back({m->text(u"Width" + suffix), ARDV_VALUE_REAL, nullptr,
                                      static_cast<double>((i + s) % 997) * 0.25});
            set.properties.push_back({m->text(u"Count" + suffix), ARDV_VALUE_INTEGER, nullptr,
                                      static_cast<double>((i * 3 + s) % 50)});
            set.properties.push_back({m->text(u"IsExternal" + suffix), ARDV_VALUE_BOOLEAN, nullptr,
                                      static_cast<double>((i + s) % 2)});
            set.properties.push_back({m->text(u"Note" + suffix), ARDV_VALUE_TEXT,
                                      m->text(u"checked by team " + number_text((i + s) % 13)), 0.0});
            o.property_sets.push_back(m->add_property_set(std::move(set)));
        }
        // Two materials two places apart in kMaterials, e.g. object 4 gets Mineral wool and Steel.
        o.materials = {m->text(kMaterials[i % 5]), m->text(kMaterials[(i + 2) % 5])};
    }
    return m;
}

}  // namespace bench_model
