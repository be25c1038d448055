#include "plugin/query/search_engine.h"

#include <cstring>
#include <optional>

#include "platform/rtl/large_pages.h"
#include "platform/win/char_upper.h"
#include "plugin/host_api.h"
#include "plugin/query/host_lists.h"
#include "plugin/query/text_match.h"
#include "plugin/query/value_text.h"

namespace {

bool examines_objects(std::int32_t where) { return where <= FIND_IN_DESCRIPTION; }
bool examines_sets(std::int32_t where) { return where == FIND_ANYWHERE || where >= FIND_IN_GROUP; }
bool examines_properties(std::int32_t where) {
    return where == FIND_ANYWHERE || where == FIND_IN_PROPERTY || where == FIND_IN_VALUE;
}
bool wants(std::int32_t where, std::int32_t field) { return where == FIND_ANYWHERE || where == field; }

constexpr std::size_t kTextsAhead = 16;

// Whether the text of a number value matches, kept per value while its slot holds it: the text
// of a real or integer value depends on the value alone during a run, and models repeat their
// widths, counts and areas many times, so most values are neither written nor compared again.
class NumberMatches {
public:
    template <class Compute>
    bool matches(std::int32_t type, double number, Compute&& compute) {
        std::uint64_t bits;
        std::memcpy(&bits, &number, sizeof bits);
        Slot& slot = slots_[((bits ^ static_cast<std::uint64_t>(type)) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
        if (slot.known && slot.bits == bits && slot.type == type) return slot.matches;
        slot = Slot{bits, type, true, compute()};
        return slot.matches;
    }

private:
    static constexpr unsigned kSlotBits = 12;
    struct Slot {
        std::uint64_t bits = 0;
        std::int32_t type = 0;
        bool known = false;
        bool matches = false;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << kSlotBits);
};

} // namespace

std::vector<FindResult> run_search(const QueryScope& scope, const FindRequest& request) {
    std::vector<FindResult> hits;
    run_search(scope, request, hits);
    return hits;
}

void run_search(const QueryScope& scope, const FindRequest& request, std::vector<FindResult>& hits) {
    hits.clear();
    const std::int32_t where = request.where;
    if (where < FIND_ANYWHERE || where > FIND_IN_VALUE) return;

    CandidateMatcher matcher(request.text, request.case_sensitive, request.exact_match);
    std::vector<object_id> chosen;
    const std::vector<object_id>& ids =
        scope.objects_to_read(chosen, request.only_active, request.only_visible, request.only_selected, false);
    const ardv_handle handle = scope.handle();

    ObjectInfoBuffer& infos = object_info_buffer(scope.memory(), examines_objects(where) ? ids.size() : 0);
    if (examines_objects(where))
        host_api::get_object_info(handle, ids.data(), infos.data(), static_cast<std::int32_t>(ids.size()));

    HostRecords<viewer::PropertySet> sets;
    HostRecords<viewer::Property> properties;
    char16_t scratch[VALUE_SCRATCH_UNITS];
    // The memos of number texts only for a search of values: they take some 100 KB, fresh
    // memory for the first search of a session.
    std::optional<RealTextCache> reals;
    std::optional<NumberMatches> numbers;
    if (wants(where, FIND_IN_VALUE)) {
        reals.emplace();
        numbers.emplace();
    }
    // A boolean's text is one of two, so whether it matches is known once for the run.
    const bool yes_matches = matcher.matches(std::u16string_view(scope.yes()));
    const bool no_matches = matcher.matches(std::u16string_view(scope.no()));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const object_id id = ids[i];
        if (examines_objects(where)) {
            // The texts of the objects a little ahead are asked for now: the host keeps them
            // apart from one another, and in a large model each would otherwise be a wait.
            if (i + kTextsAhead < ids.size()) {
                if (wants(where, FIND_IN_NAME)) __builtin_prefetch(infos[i + kTextsAhead].name);
                if (wants(where, FIND_IN_DESCRIPTION)) __builtin_prefetch(infos[i + kTextsAhead].description);
            }
            if (wants(where, FIND_IN_NAME) && matcher.matches(infos[i].name))
                hits.push_back({id, FOUND_NAME, -1, -1});
            if (wants(where, FIND_IN_DESCRIPTION) && matcher.matches(infos[i].description))
                hits.push_back({id, FOUND_DESCRIPTION, -1, -1});
        }
        if (!examines_sets(where)) continue;
        fetch_property_sets(handle, id, sets);
        for (std::int32_t s = 0; s < sets.size(); ++s) {
            if (wants(where, FIND_IN_GROUP) && matcher.matches(sets[s].name))
                hits.push_back({id, FOUND_SET_NAME, s, -1});
            if (!examines_properties(where)) continue;
            fetch_properties(handle, id, s, properties);
            for (std::int32_t p = 0; p < properties.size(); ++p) {
                const viewer::Property& property = properties[p];
                if (wants(where, FIND_IN_PROPERTY) && matcher.matches(property.name))
                    hits.push_back({id, FOUND_PROPERTY_NAME, s, p});
                if (!wants(where, FIND_IN_VALUE)) continue;
                bool value_matches;
                if (property.value_type == ARDV_VALUE_BOOLEAN)
                    value_matches = property.value.number == 0.0 ? no_matches : yes_matches;
                else if (property.value_type == ARDV_VALUE_TEXT)
                    value_matches = matcher.matches(property.value.text);
                else if (property.value_type == ARDV_VALUE_REAL || property.value_type == ARDV_VALUE_INTEGER)
                    value_matches = numbers->matches(property.value_type, property.value.number, [&] {
                        return matcher.matches(property_value_view(property, scope.yes(), scope.no(), scratch, &*reals));
                    });
                else
                    value_matches = matcher.matches(
                        property_value_view(property, scope.yes(), scope.no(), scratch, &*reals));
                if (value_matches) hits.push_back({id, FOUND_VALUE, s, p});
            }
        }
    }
}

void prepare_search(const QueryScope& scope, std::size_t objects, std::vector<FindResult>& hits) {
    char_upper_table();
    prepare_object_info_buffer(scope.memory(), objects);
    hits.reserve(objects);
    prepare_pages(hits.data() + hits.size(), (hits.capacity() - hits.size()) * sizeof(FindResult));
}
