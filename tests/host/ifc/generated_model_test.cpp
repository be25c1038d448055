/*
 * Checks that the reader finds what the generator writes. Each test writes a model with
 * ifcgen::generate_file into the temporary directory. The first loads it in IFC2X3 and IFC4 and
 * matches the model against the generator's Stats. The second checks that a size target is met.
 * The third compares the default output byte for byte with the sample file in the source tree.
 */
#include <gtest/gtest.h>

#include <map>

#include "host/ifc/ifc_loader.h"
#include "tests/host/ifc/ifc_test_support.h"
#include "tools/ifcgen/ifc_generator.h"

namespace {

// The generator counts what it writes; the reader must find the same in both schemas.
TEST(host_ifc_Generated, ReaderFindsWhatTheGeneratorWrote) {
    for (const char* schema : {"IFC2X3", "IFC4"}) {
        ifcgen::Options options;
        options.schema = schema;
        options.storeys = 2;
        options.rooms_x = 3;
        options.rooms_y = 2;
        // Each schema writes a file of its own name, so the two runs never share one file.
        const std::string path = (ifc_test::temp_dir() / (std::string("generated_") + schema + ".ifc")).string();
        ifcgen::Stats stats;
        std::string error;
        ASSERT_TRUE(ifcgen::generate_file(options, path, stats, error)) << error;

        host::IfcLoadReport report;
        auto model = host::load_ifc_file(path, error, {}, &report);
        ASSERT_TRUE(model) << schema << ": " << error;
        EXPECT_EQ(model->schema, schema);
        // A generated model must load without any warning; the first warning is printed when there
        // is one.
        EXPECT_EQ(report.warning_count, 0u) << (report.warnings.empty() ? "" : report.warnings[0]);
        std::map<std::string, uint64_t> entities;
        uint64_t sets = 0, properties = 0, materials = 0, children = 0;
        for (const host::Object& o : model->objects()) {
            ++entities[o.entity];
            sets += o.property_sets.size();
            // Properties are counted through every link, so a set shared by two objects adds its
            // properties twice; Stats has to count them the same way for the sums to match.
            for (uint32_t s : o.property_sets) properties += model->property_set(s).properties.size();
            materials += o.materials.size();
            children += o.children.size();
            // Only the four spatial entities are written without geometry; every other object must
            // have it.
            EXPECT_EQ(o.has_geometry, std::string(o.entity) != "IFCPROJECT" && std::string(o.entity) != "IFCSITE" &&
                                          std::string(o.entity) != "IFCBUILDING" &&
                                          std::string(o.entity) != "IFCBUILDINGSTOREY") << o.id;
        }
        EXPECT_EQ(model->objects().size(), stats.objects) << schema;
        // Comparing the maps checks the count of each entity kind, not only the total.
        EXPECT_EQ(entities, stats.entities) << schema;
        EXPECT_EQ(sets, stats.property_sets) << schema;
        EXPECT_EQ(properties, stats.properties) << schema;
        EXPECT_EQ(materials, stats.materials) << schema;
        EXPECT_EQ(children, stats.children) << schema;
        // Names beyond ASCII: an emoji (\X2\ surrogate pair) and \S\ letters.
        EXPECT_EQ(std::u16string(model->objects().front().name), u"House \U0001F3E0 project");
        bool storey_found = false;
        for (const host::Object& o : model->objects())
            if (o.name && std::u16string(o.name) == u"Erdgescho\u00DF") storey_found = true;
        EXPECT_TRUE(storey_found) << schema;
    }
}

TEST(host_ifc_Generated, SizeTargetIsReached) {
    ifcgen::Options options;
    options.target_bytes = 300 * 1024;
    const std::string path = (ifc_test::temp_dir() / "generated_size.ifc").string();
    ifcgen::Stats stats;
    std::string error;
    ASSERT_TRUE(ifcgen::generate_file(options, path, stats, error)) << error;
    // For the 300 KiB target, stats.bytes must lie in [307200, 614400).
    EXPECT_GE(stats.bytes, options.target_bytes);
    EXPECT_LT(stats.bytes, options.target_bytes * 2);
    auto model = host::load_ifc_file(path, error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->objects().size(), stats.objects);
}

// The viewer's default model is the generator's small house, as
//   ifcgen --schema IFC4 --storeys 2 --rooms 2 2 host/viewer/sample/sample_house.ifc
// writes it today.
TEST(host_ifc_Generated, CommittedSampleIsTheGeneratorsHouse) {
    ifcgen::Options options;  // IFC4, 2 storeys, 2 x 2 rooms
    const std::string path = (ifc_test::temp_dir() / "sample_house.ifc").string();
    ifcgen::Stats stats;
    std::string error;
    ASSERT_TRUE(ifcgen::generate_file(options, path, stats, error)) << error;
    // Any change to what the generator writes fails here until the sample is written again with
    // the command above.
    EXPECT_EQ(ifc_test::read_file(path),
              ifc_test::read_file(std::string(ARDV_SOURCE_DIR) + "/host/viewer/sample/sample_house.ifc"));
}

} // namespace
