/*
 * Maps a header's FILE_SCHEMA name, compared in upper case, to the entity table read for it. It
 * also finds an entity in a table by binary search on its upper-case STEP name.
 */
#include "host/ifc/schema_tables.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace host::ifc {

const SchemaTable* schema_for(std::string_view file_schema, bool* older) {
    std::string upper(file_schema);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto starts = [&](std::string_view prefix) { return upper.compare(0, prefix.size(), prefix) == 0; };
    // Exact name or name plus '_': "IFC2X_FINAL" matches "IFC2X", but "IFC2X3" does not.
    auto release = [&](std::string_view name) { return upper == name || starts(std::string(name) + "_"); };
    if (older) *older = false;
    if (starts("IFC2X3")) return &kIfc2x3Schema;
    if (release("IFC2X") || release("IFC2X2")) {  // IFC2X_FINAL, IFC2X2_FINAL
        if (older) *older = true;
        return &kIfc2x3Schema;
    }
    if (starts("IFC4X3")) return &kIfc4x3Schema;
    if (upper == "IFC4" || starts("IFC4_") || starts("IFC4X1") || starts("IFC4X2")) return &kIfc4Schema;
    return nullptr;
}

const EntityInfo* find_entity(const SchemaTable& schema, std::string_view step_name) {
    const EntityInfo* end = schema.entities + schema.count;
    // Needs entities sorted bytewise by step_name. The check below rejects the neighbour
    // lower_bound lands on when the name is absent.
    const EntityInfo* it = std::lower_bound(schema.entities, end, step_name,
        [](const EntityInfo& e, std::string_view name) { return std::string_view(e.step_name) < name; });
    return it != end && std::string_view(it->step_name) == step_name ? it : nullptr;
}

} // namespace host::ifc
