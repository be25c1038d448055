#pragma once
// A forward-only walk over one object's properties, set by set in the host's order. Construct
// one per operation and restart it on object after object with set_object; the buffers keep
// their capacity between objects.
//
//   it.set_object(id, true);
//   while (!it.is_end()) { use(it.set_name, it.property_name, it.value_text); it.next(); }
#include <cstdint>
#include <string_view>

#include "host/sdk/ardenview_sdk.h"
#include "platform/rtl/unicode_string.h"
#include "plugin/query/host_lists.h"
#include "plugin/query/query_scope.h"
#include "plugin/query/value_text.h"

class PropertyIterator {
public:
    // The scope gives the handle and the yes / no words; it is kept for the iterator's life.
    // The real values' texts are cached in 2^real_slot_bits slots (RealTextCache).
    explicit PropertyIterator(const QueryScope& scope, unsigned real_slot_bits = RealTextCache::kDefaultSlotBits);

    // Restarts on an object and loads its first property (sets without properties are skipped).
    // With values off, value_text is left untouched.
    void set_object(object_id id, bool with_values);
    // True when no property is left.
    bool is_end() const;
    // The next property, moving on to later sets as needed.
    void next();
    // set name + " | " + property name.
    UnicodeString full_name() const;
    // True when the property name, or with `full` the full name, equals the text exactly
    // (without building the full name).
    bool name_equals(std::u16string_view text, bool full) const;
    // items_text_to_number of the value text.
    double value_number() const;

    // The current property's texts; read them only while is_end is false.
    UnicodeString set_name;
    UnicodeString property_name;
    UnicodeString value_text;

    // Position in the host's lists (the search and select windows point the host at it).
    std::int32_t current_set_index() const { return set_index; }
    std::int32_t current_property_index() const { return property_index; }
    // Fills value_text for the current property of a walk started without values, so that a
    // caller that looks for one property name formats only the values it needs.
    void load_value();

private:
    void load_properties();
    void load_current();

    QueryScope scope;
    ardv_handle handle;
    object_id object = 0;
    HostRecords<viewer::PropertySet> sets;
    HostRecords<viewer::Property> properties;
    std::int32_t set_index = 0;
    std::int32_t property_index = 0;
    bool with_values = true;
    RealTextCache reals;
};
