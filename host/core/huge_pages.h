#pragma once
// Large arrays that are filled at once: page faults cost far more than the memory they bring
// (under a hypervisor most of all), so such arrays ask for huge pages, one fault per 2 MB.
#include <cstddef>

namespace host {

// Asks the system to back the whole 2 MB pages within [data, data + bytes) with huge pages when
// they are first touched (where the system allows; nothing for a smaller range). Call it before
// the memory is written.
void advise_huge_pages(const void* data, size_t bytes);

} // namespace host
