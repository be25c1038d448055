#pragma once
// config::RegistryGrids: column layouts kept in the per-user registry store, one binary value per
// grid under a key the application names (relative to HKEY_CURRENT_USER), the value's name being
// the grid id. The records are read when the store is made; a record the grid changed is written
// back at once when its bytes differ from the stored ones. A value that does not read as a record
// (another type, cut short, an unknown format) is left out.
#include <map>
#include <vector>

#include "components/cmpt/grids/grid_layout_store.h"

namespace config {

class RegistryGrids : public Grids {
public:
    explicit RegistryGrids(UnicodeString key);
    void changed(const Grid& g) override;
    const UnicodeString& key() const { return key_; }

    // The bytes of a record, and a record from bytes (false when they are not one).
    static std::vector<std::uint8_t> encode(const Grid& g);
    static bool decode(const std::vector<std::uint8_t>& bytes, Grid& g);

private:
    UnicodeString key_;
    std::map<UnicodeString, std::vector<std::uint8_t>> written_;  // the bytes in the store, by name
};

}  // namespace config
