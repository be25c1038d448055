/*
 * Lists each distinct field once by searching the fields gathered so far, in order of first use.
 */
#include "plugin/query/filter_condition.h"

std::vector<PropertySelect> filter_fields(const std::vector<Filter>& conditions) {
    std::vector<PropertySelect> fields;
    for (const Filter& f : conditions) {
        bool listed = false;
        for (const PropertySelect& s : fields) {
            // Kinds other than 0 compare by kind alone, so two name conditions give one field.
            if (s.kind == f.kind && (f.kind != FIELD_PROPERTY || s.property == f.property)) {
                listed = true;
                break;
            }
        }
        if (!listed) fields.push_back({f.kind, f.property});
    }
    return fields;
}
