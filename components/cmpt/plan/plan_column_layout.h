#pragma once
// The chart's column layout as one binary value under the library's key of the user's store, for
// applications that keep it from one run to the next (the chart writes it, it never reads it).
// For each collection ID k from 0 to count - 1, twelve bytes: the Index, the Width and the Visible
// flag (0 or 1) of the column with ID k, each a little-endian 32-bit integer.
#include "platform/rtl/unicode_string.h"

namespace VO {

class TColumns;

// The key under HKEY_CURRENT_USER.
inline constexpr const char16_t* columnLayoutKey = u"Software\\Larkwell\\Common";

// Writes the value. When an ID in 0 .. count - 1 has no column the layout cannot be told: nothing
// is written and an earlier value of the name is removed, so no stale layout is left. Failures of
// the store are silent.
void saveColumnLayout(const TColumns* columns, const UnicodeString& valueName);

}  // namespace VO
