/*
 * Walks an object's properties set by set. set_object fetches the sets and the properties of the
 * first set that has any; next steps through them and loads the following set's list when one runs
 * out. Each stop copies the set and property names and, when values are on, the value text
 * formatted through the real-value cache.
 */
#include "plugin/query/property_iterator.h"

#include "plugin/query/value_text.h"

PropertyIterator::PropertyIterator(const QueryScope& query_scope, unsigned real_slot_bits)
    : scope(query_scope), handle(query_scope.handle()), reals(real_slot_bits) {}

void PropertyIterator::set_object(object_id id, bool values) {
    object = id;
    with_values = values;
    fetch_property_sets(handle, id, sets);
    set_index = 0;
    property_index = 0;
    const std::int32_t set_count = sets.size();
    // Sets that report no properties are passed over here, so is_end right after set_object means
    // that no set has any.
    while (set_index < set_count) {
        load_properties();
        if (property_index < properties.size()) break;
        ++set_index;
    }
    if (set_index < set_count) load_current();
}

bool PropertyIterator::is_end() const { return set_index >= sets.size(); }

void PropertyIterator::next() {
    if (is_end()) return;
    ++property_index;
    while (property_index >= properties.size()) {
        property_index = 0;
        ++set_index;
        if (is_end()) return;  // the texts keep the last property's contents
        load_properties();
    }
    load_current();
}

UnicodeString PropertyIterator::full_name() const { return set_name + u" | " + property_name; }

bool PropertyIterator::name_equals(std::u16string_view text, bool full) const {
    if (!full) return text == property_name;
    constexpr std::u16string_view separator = u" | ";
    // Compares the three parts in place: for set "A" and property "B" only a text of size 5 that
    // reads "A | B" matches, and no full name is built.
    return text.size() == set_name.size() + separator.size() + property_name.size() &&
           text.starts_with(set_name) && text.substr(set_name.size(), separator.size()) == separator &&
           text.ends_with(property_name);
}

double PropertyIterator::value_number() const { return items_text_to_number(value_text); }

void PropertyIterator::load_properties() {
    // The set name is taken from the current set record before that set's properties are fetched
    // into the shared buffer.
    assign_host_text(sets[set_index].name, set_name);
    fetch_properties(handle, object, set_index, properties);
    property_index = 0;
}

void PropertyIterator::load_current() {
    // An out-of-range index leaves the names as they were instead of reading past the fetched
    // list.
    if (property_index < 0 || property_index >= properties.size()) return;
    const viewer::Property& property = properties[property_index];
    assign_host_text(property.name, property_name);
    if (with_values) load_value();
}

void PropertyIterator::load_value() {
    if (is_end() || property_index < 0 || property_index >= properties.size()) return;
    const viewer::Property& property = properties[property_index];
    char16_t scratch[VALUE_SCRATCH_UNITS];
    // Boolean values read as the scope's yes / no words; the formatted text is copied into
    // value_text.
    value_text.assign(property_value_view(property, scope.yes(), scope.no(), scratch, &reals));
}
