/*
 * Writes the columns in ID order as little-endian integers into one buffer, then stores it as a
 * single binary value. Any exception from the registry is swallowed.
 */
#include "components/cmpt/plan/plan_column_layout.h"

#include <cstdint>
#include <vector>

#include "components/cmpt/plan/plan_columns.h"
#include "platform/win/registry.h"

namespace VO {

namespace {

// The low byte comes first. For example, 300 is written as 2C 01 00 00, and negative values go out
// in two's complement through the unsigned cast.
void put32(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

}  // namespace

void saveColumnLayout(const TColumns* columns, const UnicodeString& valueName) {
    try {
        TRegistry reg;
        reg.RootKey = HKEY_CURRENT_USER;
        // The key is created if it is missing. If it cannot be opened, nothing is written and any
        // old value stays.
        if (!reg.OpenKey(columnLayoutKey, true)) return;
        std::vector<uint8_t> data;
        for (int id = 0; id < columns->Count(); ++id) {
            const TColumn* c = columns->FindItemID(id);
            // IDs come from a counter that only grows, so a deleted column leaves a gap here.
            if (!c) {
                if (reg.ValueExists(valueName)) reg.DeleteValue(valueName);
                reg.CloseKey();
                return;
            }
            put32(data, c->Index());
            put32(data, c->GetWidth());
            put32(data, c->GetVisible() ? 1 : 0);
        }
        reg.WriteBinaryData(valueName, data.data(), static_cast<int>(data.size()));
        reg.CloseKey();
    } catch (...) {
        // The store could not be read or written: the layout is simply not kept.
    }
}

}  // namespace VO
