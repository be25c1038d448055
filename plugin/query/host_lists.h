#pragma once
// The host's counted lists, read the way every query reads them: the count first (no buffer),
// then a buffer of at least that many zeroed records filled with exactly that capacity, so the
// host is never handed less room than it said it needs. The buffer is reused, so a walk over
// many objects allocates only when a list is longer than any before it. Counts are not trusted:
// a negative count reads as 0, and only the records the host says it filled (at most its count)
// are kept. Materials are the one list whose fill the host keeps within a smaller capacity, so
// MaterialIterator reads them in one call when its buffer is large enough.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/sdk/ardenview_sdk.h"

// A host count clamped to [0, capacity].
std::int32_t clamp_host_count(std::int32_t count, std::int32_t capacity);

// A buffer of host records that keeps its room between calls; holds the records of the last
// fetch. Every record is zero before the host fills it.
template <class Record>
class HostRecords {
public:
    std::int32_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Record& operator[](std::int32_t i) const { return buffer_[static_cast<std::size_t>(i)]; }
    const Record* begin() const { return buffer_.data(); }
    const Record* end() const { return buffer_.data() + count_; }

    // fill(buffer, capacity) answers the number filled; fill(nullptr, 0) the count.
    template <class Fill>
    void fetch(Fill&& fill) {
        // Every record beyond the list is zero, so only the last list's records need clearing.
        std::fill(buffer_.begin(), buffer_.begin() + count_, Record{});
        count_ = 0;
        const std::int32_t count = std::max(fill(nullptr, 0), std::int32_t{0});
        if (count == 0) return;
        if (buffer_.size() < static_cast<std::size_t>(count)) buffer_.resize(static_cast<std::size_t>(count));
        count_ = clamp_host_count(fill(buffer_.data(), count), count);
        // Records the host wrote past what it reports are no longer part of the list.
        std::fill(buffer_.begin() + count_, buffer_.begin() + count, Record{});
    }

private:
    std::vector<Record> buffer_;
    std::int32_t count_ = 0;
};

// The object's property sets, in the host's order.
void fetch_property_sets(ardv_handle handle, object_id id, HostRecords<viewer::PropertySet>& sets);
// The properties of one set of the object, in the host's order.
void fetch_properties(ardv_handle handle, object_id id, std::int32_t set_index,
                      HostRecords<viewer::Property>& properties);
// Every object id of the model, in the host's order (count first, then the ids).
void fetch_all_objects(ardv_handle handle, std::vector<object_id>& ids);
// The first selected object; false (and id 0) when nothing is selected or the host filled none.
bool fetch_first_selected(ardv_handle handle, object_id& id);
