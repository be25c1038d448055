#pragma once
// Large arrays that are filled at once: page faults cost far more than the memory they bring
// (under a hypervisor most of all), so such arrays ask for huge pages, one fault per 2 MB.
#include <cstddef>

namespace host {

// Asks the system to back the whole 2 MB pages within [data, data + bytes) with huge pages
// (where the system allows), and brings in every page of the range at once, all of which the
// caller is about to write: one call instead of a fault for every 4 KB. Call it before the
// memory is written.
void prepare_pages(const void* data, size_t bytes);

} // namespace host
