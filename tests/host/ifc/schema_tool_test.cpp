/*
 * Regenerates each committed schema table by running the schema tool on the sample EXPRESS
 * schemas, and compares the output byte for byte with the generated source. It then checks lookups
 * through find_entity and schema_for. The entity checks cover the is_object flag, the mixed-case
 * schema name, nullptr for an unknown entity, and attribute counts that include the supertypes.
 * The schema_for checks cover suffixed and lower-case names, older IFC2X names mapped to the
 * IFC2X3 table with the flag set, and unknown names.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/ifc/schema_tables.h"
#include "tests/host/ifc/ifc_test_support.h"

namespace {

// The committed tables are what the tool makes of the schemas today.
TEST(host_ifc_SchemaTool, CommittedTablesMatchTheSchemas) {
    if (!sample_data::has("schema/IFC4.exp")) GTEST_SKIP() << sample_data::missing("schema/IFC4.exp");
    const std::string schemas = sample_data::path("schema") + "/";
    struct Table { const char* exp; const char* cpp; const char* symbol; };
    for (const Table& t : {Table{"IFC2X3", "ifc2x3_entities.cpp", "kIfc2x3Schema"},
                           Table{"IFC4", "ifc4_entities.cpp", "kIfc4Schema"},
                           Table{"IFC4X3", "ifc4x3_entities.cpp", "kIfc4x3Schema"}}) {
        const std::string out = (ifc_test::temp_dir() / t.cpp).string();
        // For IFC4 this runs the tool with the IFC4.exp path, a temporary ifc4_entities.cpp and
        // the symbol kIfc4Schema. Standard output is discarded, so only the written file is
        // compared.
        const std::string command = std::string(ARDV_IFC_SCHEMA_TOOL) + " " + schemas + t.exp + ".exp " + out + " " +
                                    t.symbol + " > /dev/null";
        // Stops at the first failing tool run, since its output file would then be missing or
        // stale.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(ifc_test::read_file(out),
                  ifc_test::read_file(std::string(ARDV_SOURCE_DIR) + "/host/ifc/generated/" + t.cpp)) << t.cpp;
    }
}

TEST(host_ifc_SchemaTool, ObjectsAreTheProjectAndTheProducts) {
    using host::ifc::find_entity;
    const struct { const char* name; bool object; } cases[] = {
        {"IFCPROJECT", true}, {"IFCWALLSTANDARDCASE", true}, {"IFCOPENINGELEMENT", true}, {"IFCSPACE", true},
        {"IFCANNOTATION", true}, {"IFCGRID", true}, {"IFCPROPERTYSET", false}, {"IFCWALLTYPE", false},
        {"IFCRELAGGREGATES", false}, {"IFCPRODUCT", true}};
    // Every case is checked in all three schemas, so each name must exist in IFC2X3, IFC4 and
    // IFC4X3 alike.
    for (const auto* schema : {&host::ifc::kIfc2x3Schema, &host::ifc::kIfc4Schema, &host::ifc::kIfc4x3Schema})
        for (const auto& c : cases) {
            const host::ifc::EntityInfo* e = find_entity(*schema, c.name);
            ASSERT_TRUE(e) << schema->name << " " << c.name;
            EXPECT_EQ(e->is_object, c.object) << schema->name << " " << c.name;
        }
    // Lookups take the upper-case name, while schema_name holds the schema's own spelling as
    // UTF-16.
    EXPECT_EQ(std::u16string(find_entity(host::ifc::kIfc4Schema, "IFCWALLSTANDARDCASE")->schema_name),
              u"IfcWallStandardCase");
    EXPECT_EQ(find_entity(host::ifc::kIfc4Schema, "IFCNOSUCHTHING"), nullptr);
    EXPECT_EQ(host::ifc::schema_for("IFC2X3_TC1"), &host::ifc::kIfc2x3Schema);
    EXPECT_EQ(host::ifc::schema_for("ifc4"), &host::ifc::kIfc4Schema);
    EXPECT_EQ(host::ifc::schema_for("IFC4X3_ADD2"), &host::ifc::kIfc4x3Schema);
    // Starts true so that the next check shows schema_for clears the flag for a directly supported
    // name.
    bool older = true;
    EXPECT_EQ(host::ifc::schema_for("IFC2X3", &older), &host::ifc::kIfc2x3Schema);
    EXPECT_FALSE(older);
    for (const char* name : {"IFC2X2_FINAL", "IFC2X_FINAL", "ifc2x2"}) {
        // Reset each time, so a true value can only come from this call.
        older = false;
        EXPECT_EQ(host::ifc::schema_for(name, &older), &host::ifc::kIfc2x3Schema) << name;
        EXPECT_TRUE(older) << name;
    }
    // IFC2X4 and IFC2 are rejected although they share a start with known names.
    for (const char* name : {"IFC5", "IFC2X4", "IFC2", "CIS2", ""}) EXPECT_EQ(host::ifc::schema_for(name), nullptr) << name;
}

// Attributes of an instance: the entity's explicit ones after those of its supertypes.
TEST(host_ifc_SchemaTool, AttributeCountsIncludeTheSupertypes) {
    using host::ifc::find_entity;
    // Each count is a total over the supertype chain; for example, IFCSITE has 14 in both IFC2X3
    // and IFC4.
    const struct { const host::ifc::SchemaTable* schema; const char* name; int attributes; } cases[] = {
        {&host::ifc::kIfc2x3Schema, "IFCSITE", 14}, {&host::ifc::kIfc4Schema, "IFCSITE", 14},
        {&host::ifc::kIfc2x3Schema, "IFCWALLSTANDARDCASE", 8}, {&host::ifc::kIfc4Schema, "IFCWALL", 9},
        {&host::ifc::kIfc2x3Schema, "IFCMATERIAL", 1}, {&host::ifc::kIfc4Schema, "IFCMATERIAL", 3},
        {&host::ifc::kIfc4Schema, "IFCSIUNIT", 4},  // a derived attribute is written as * and counts
        {&host::ifc::kIfc4x3Schema, "IFCRELDEFINESBYPROPERTIES", 6}, {&host::ifc::kIfc4Schema, "IFCDOOR", 13}};
    for (const auto& c : cases) {
        const host::ifc::EntityInfo* e = find_entity(*c.schema, c.name);
        ASSERT_TRUE(e) << c.schema->name << " " << c.name;
        EXPECT_EQ(e->attributes, c.attributes) << c.schema->name << " " << c.name;
    }
}

} // namespace
