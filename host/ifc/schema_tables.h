#pragma once
// Entity tables of the IFC schemas the viewer reads: for every entity its STEP name (upper
// case), its spelling in the schema, whether it is an object of the model (the project and
// every product) and the number of attributes its instances have. The tables under
// host/ifc/generated/ are written by tools/ifc_schema.
#include <cstddef>
#include <string_view>

namespace host::ifc {

struct EntityInfo {
    const char* step_name;          // "IFCWALLSTANDARDCASE"
    const char16_t* schema_name;    // u"IfcWallStandardCase"
    bool is_object;                 // IfcProject or a subtype of IfcProduct
    unsigned char attributes;       // explicit attributes, inherited ones included
};

struct SchemaTable {
    const char* name;               // "IFC2X3", "IFC4", "IFC4X3"
    const EntityInfo* entities;     // sorted by step_name
    size_t count;
};

extern const SchemaTable kIfc2x3Schema;
extern const SchemaTable kIfc4Schema;
extern const SchemaTable kIfc4x3Schema;

// The table for a FILE_SCHEMA name ("IFC2X3", "IFC2X3_TC1", "IFC4", "IFC4X3_ADD2", any case);
// null when the schema is not one the viewer reads. The older releases of the IFC2X family
// (IFC2X_FINAL, IFC2X2_FINAL) are read with the IFC2X3 table; `older`, when given, tells so.
const SchemaTable* schema_for(std::string_view file_schema, bool* older = nullptr);

// The entity of an upper-case STEP name; null when the schema has no such entity.
const EntityInfo* find_entity(const SchemaTable& schema, std::string_view step_name);

} // namespace host::ifc
