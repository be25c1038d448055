#pragma once
// The memory the query runs work in, kept between runs: the object records of one
// get_object_info call over many objects, and the working lists of a grouping by name,
// description or entity and of a filter run. At a million objects it is tens of megabytes that
// the system maps and clears page by page when it is fresh, so a run keeps it for the next one,
// and its large rooms are made of large pages (see large_pages.h). The plug-in object owns one,
// hands it to its runs through their scope, and gives it back when the plug-in is unloaded.
// One user at a time: a run, or a results window filling its rows, takes a part, fills and reads
// it, and calls nothing else that takes the same part.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/sdk/ardenview_sdk.h"
#include "platform/rtl/large_pages.h"
#include "platform/rtl/unicode_string.h"
#include "plugin/query/pointer_slots.h"

// Object records filled by one get_object_info call over many objects.
using ObjectInfoBuffer = std::vector<viewer::ObjectInfo, large_page_allocator<viewer::ObjectInfo>>;

// What a grouping by name, description or entity works in: per object, its text's address number
// and the objects placed by that number; per address, its number's table, the address, its
// objects' count, where they end, its place in key order and its text.
struct InfoScratch {
    using Positions = std::vector<std::uint32_t, large_page_allocator<std::uint32_t>>;
    Positions number_of, placed;
    PointerSlots numbers;
    std::vector<const void*> addresses;
    Positions counts, ends, order;
    std::vector<std::u16string_view> keys;  // the host's texts, or the entity texts below
    std::vector<UnicodeString> entity_texts;
    std::vector<std::uint32_t> positions;
};

// The lists a filter run works in.
struct FilterScratch {
    std::vector<object_id> collected, candidates, matched;
};

struct QueryMemory {
    ObjectInfoBuffer infos;
    InfoScratch grouping;
    FilterScratch filter;
};

// The memory's record buffer holding `count` zeroed records.
ObjectInfoBuffer& object_info_buffer(QueryMemory& memory, std::size_t count);
// Gives the record buffer room for `count` records with its pages brought in, so that a later
// object_info_buffer of up to that many does not wait on fresh memory.
void prepare_object_info_buffer(QueryMemory& memory, std::size_t count);
