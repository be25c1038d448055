/*
 * Evaluates a condition list over the scope's objects as one AND. run_filter drops unusable
 * conditions, collects the candidates into lists kept in the scope's memory, then lets
 * FilterEvaluator apply each condition to the survivors of the previous one. A Condition prepares
 * the typed value once (its number, that number's normal text and a contains matcher) and tests
 * single field values, while FilterEvaluator decides by kind whether a value comes from the
 * information record, the user tag, the materials or the properties of the wanted name. A final
 * walk splits the collected list into matches and complement.
 */
#include "plugin/query/filter_engine.h"

#include <string_view>

#include "plugin/host_api.h"
#include "platform/rtl/large_pages.h"
#include "plugin/query/material_iterator.h"
#include "plugin/query/property_iterator.h"
#include "plugin/query/text_match.h"
#include "plugin/query/value_text.h"

namespace {

// One condition prepared for evaluation over many objects.
class Condition {
public:
    // The typed value is parsed once per condition; normal_text is filled only when it is a
    // number.
    explicit Condition(const Filter& f)
        : filter(f), number(items_text_to_number(f.value)), is_number(number != NOT_A_NUMBER),
          contains(f.value, false, false) {
        if (is_number) real_value_text(number, normal_text);
    }

    // A text field (name, description, entity, material) against the condition.
    bool text_satisfies(std::u16string_view candidate) {
        switch (filter.op) {
        case OP_EQUAL: return candidate == filter.value;
        case OP_NOT_EQUAL: return candidate != filter.value;
        // An empty typed value never contains-matches, so "*" with nothing typed keeps no object.
        case OP_CONTAINS: return !filter.value.empty() && contains.matches(candidate);
        default: return false;  // ">" and "<" never hold for texts
        }
    }

    // The user tag, compared as a number (a value that is no number compares as the mark).
    bool tag_satisfies(std::int32_t tag) const {
        const double u = tag;
        switch (filter.op) {
        case OP_EQUAL: return u == number;
        case OP_GREATER: return u > number;
        case OP_LESS: return u < number;
        case OP_NOT_EQUAL: return u != number;
        default: return false;
        }
    }

    // One property whose name matched; its value text is loaded.
    bool property_satisfies(const PropertyIterator& it) {
        const UnicodeString& text = it.value_text;
        switch (filter.op) {
        case OP_EQUAL: return equals_value(text);
        case OP_NOT_EQUAL: return !equals_value(text);
        case OP_GREATER:
        case OP_LESS: {
            // ">" and "<" need both sides to be numbers: a property whose text does not parse
            // fails, and so does any property when the typed value is no number. With "10" typed
            // and a property of "9.5", "<" holds.
            if (!is_number) return false;
            const double v = it.value_number();
            if (v == NOT_A_NUMBER) return false;
            return filter.op == OP_GREATER ? v > number : v < number;
        }
        case OP_CONTAINS: return !filter.value.empty() && contains.matches(std::u16string_view(text));
        default: return false;
        }
    }

    // Held by reference: the Condition must not outlive the Filter it was built from, which here
    // lives through apply.
    const Filter& filter;

private:
    // "=" of a property: the value as typed, or the normal text of the number typed.
    bool equals_value(const UnicodeString& text) const {
        return text == filter.value || (is_number && text == normal_text);
    }

    double number;
    bool is_number;
    UnicodeString normal_text;
    CandidateMatcher contains;
};

class FilterEvaluator {
public:
    // The iterators are made once and reused for every condition and object.
    FilterEvaluator(const QueryScope& scope, bool group_name)
        : handle(scope.handle()), memory(scope.memory()), group_name(group_name), properties(scope),
          materials(scope) {}

    // The candidates that satisfy the condition (a usable one), in order.
    void apply(const Filter& filter, const std::vector<object_id>& candidates, std::vector<object_id>& out) {
        // Emptied first because run_filter passes back the previous list as `out`; its room is
        // reused.
        out.clear();
        Condition condition(filter);
        switch (filter.kind) {
        case FIELD_NAME:
        case FIELD_DESCRIPTION:
        case FIELD_ENTITY: apply_info(condition, candidates, out); break;
        case FIELD_USER_TAG:
            for (object_id id : candidates)
                if (condition.tag_satisfies(host_api::get_user_data(handle, id))) out.push_back(id);
            break;
        case FIELD_MATERIAL:
            for (object_id id : candidates)
                if (material_satisfies(condition, id)) out.push_back(id);
            break;
        // Only usable conditions reach here, so the remaining kind is 0, a property.
        default:
            for (object_id id : candidates)
                if (property_satisfies(condition, id)) out.push_back(id);
            break;
        }
    }

private:
    void apply_info(Condition& condition, const std::vector<object_id>& candidates, std::vector<object_id>& out) {
        ObjectInfoBuffer& infos = object_info_buffer(memory, candidates.size());
        // The host is not asked for zero records.
        if (!candidates.empty())
            host_api::get_object_info(handle, candidates.data(), infos.data(),
                                      static_cast<std::int32_t>(candidates.size()));
        UnicodeString entity;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const viewer::ObjectInfo& info = infos[i];
            bool ok;
            if (condition.filter.kind == FIELD_ENTITY) {
                entity = entity_text(info.entity);
                ok = condition.text_satisfies(entity);
            } else {
                const char16_t* text = condition.filter.kind == FIELD_NAME ? info.name : info.description;
                // A null name or description counts as empty text, so "=" with an empty value
                // matches it.
                ok = condition.text_satisfies(text ? std::u16string_view(text) : std::u16string_view());
            }
            if (ok) out.push_back(candidates[i]);
        }
    }

    bool material_satisfies(Condition& condition, object_id id) {
        materials.set_object(id);
        // An object without materials fails every operator, "<>" included; with materials, one
        // name that satisfies is enough.
        if (materials.is_empty()) return false;
        for (; !materials.is_end(); materials.next()) {
            const char16_t* name = materials.name();
            if (name && condition.text_satisfies(name)) return true;
        }
        return false;
    }

    bool property_satisfies(Condition& condition, object_id id) {
        const UnicodeString& wanted = condition.filter.property;
        // Any property of the wanted name that satisfies makes the object match; an object lacking
        // that property fails even "<>".
        for (properties.set_object(id, false); !properties.is_end(); properties.next()) {
            if (!properties.name_equals(wanted, group_name)) continue;
            properties.load_value();
            if (condition.property_satisfies(properties)) return true;
        }
        return false;
    }

    ardv_handle handle;
    QueryMemory& memory;
    bool group_name;
    PropertyIterator properties;
    MaterialIterator materials;
};

} // namespace

FilterRun run_filter(const QueryScope& scope, const std::vector<Filter>& all_conditions, const FilterOptions& options) {
    FilterRun run;
    run_filter(scope, all_conditions, options, run);
    return run;
}

void run_filter(const QueryScope& scope, const std::vector<Filter>& all_conditions, const FilterOptions& options,
                FilterRun& run) {
    run.matches.clear();
    run.complement.clear();
    run.fields.clear();
    // A condition whose kind or operator is out of range (read from a saved file) is skipped.
    const std::vector<Filter> conditions = usable_entries(all_conditions);
    // With no usable condition the run stays empty, field list included.
    if (conditions.empty()) return;

    // The lists a run works in are the scope's memory, kept between runs (see prepare_filter).
    auto& [collected, candidates, matched] = scope.memory().filter;
    scope.get_objects(collected, options.only_active, options.only_visible, false, options.geometric);

    FilterEvaluator evaluator(scope, options.group_name);
    // No condition can keep more objects than were collected, so room for the whole list is
    // reserved up front.
    reserve_large(candidates, collected.size());
    reserve_large(matched, collected.size());
    candidates = collected;
    for (const Filter& filter : conditions) {
        evaluator.apply(filter, candidates, matched);
        // After the swap candidates holds the survivors, and matched holds the older list, which
        // the next apply clears.
        candidates.swap(matched);
    }

    run.fields = filter_fields(conditions);
    // The matches are a part of the collected list in its order: one walk over both splits it.
    std::size_t next_match = 0;
    reserve_large(run.matches, candidates.size());
    run.matches = candidates;
    // Never negative, as the matches are drawn from the collected list.
    reserve_large(run.complement, collected.size() - candidates.size());
    for (object_id id : collected) {
        if (next_match < candidates.size() && candidates[next_match] == id) ++next_match;
        else run.complement.push_back(id);
    }
}

void prepare_filter(const QueryScope& scope, std::size_t objects, FilterRun& run) {
    prepare_object_info_buffer(scope.memory(), objects);
    auto& [collected, candidates, matched] = scope.memory().filter;
    // Each list gets room for every object, since any of them can end up holding all of them.
    for (std::vector<object_id>* list : {&collected, &candidates, &matched, &run.matches, &run.complement})
        prepare_room(*list, objects);
}
