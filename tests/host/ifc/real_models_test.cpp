#include <gtest/gtest.h>

#include <map>

#include "host/ifc/ifc_loader.h"
#include "tests/host/ifc/ifc_test_support.h"

namespace {

// Counts worked out from the files themselves, apart from the reader: objects are the instances
// of IfcProject and of every IfcProduct subtype of the file's schema (found with a script over
// the EXPRESS schema and the instance lines), the rest by counting instance lines per entity.
struct Expected {
    const char* file;
    const char* schema;
    size_t objects, walls, doors, storeys;
    size_t property_sets;  // IFCPROPERTYSET + IFCELEMENTQUANTITY instances (all of them are used)
    size_t warnings = 0;   // instances the file gets wrong
};

const Expected kModels[] = {
    {"AC20-FZK-Haus.ifc", "IFC4", 128, 13, 5, 2, 306 + 176},
    {"EmptyTest.ifc", "IFC2X3", 0, 0, 0, 0, 0},
    {"IfcOpenHouse_IFC4.ifc", "IFC4", 48, 4, 1, 1, 0},
    {"WallStandardCase-01A.ifc", "IFC2X3", 26, 14, 0, 1, 0},
    {"ac16_unicode.ifc", "IFC2X3", 30, 8, 1, 3, 30 + 27},
    {"duplex.ifc", "IFC2X3", 296, 57, 14, 4, 1459 + 21},
    {"revit-example.ifc", "IFC2X3", 121, 17, 0, 2, 647, 1},  // #9989, an IFCSPACE of 8 attributes
    {"revit2013_unicode.ifc", "IFC2X3", 31, 8, 1, 3, 127},
    {"small_house.ifc", "IFC2X3", 8, 3, 1, 1, 3},
};

TEST(host_ifc_RealModels, EveryModelLoadsWithTheCountedObjects) {
    for (const Expected& e : kModels) {
        if (!ifc_test::has_sample(e.file)) GTEST_SKIP() << ifc_test::missing_sample(e.file);
        std::string error;
        host::IfcLoadReport report;
        auto model = host::load_ifc_file(ifc_test::sample_path(e.file), error, {}, &report);
        ASSERT_TRUE(model) << e.file << ": " << error;
        EXPECT_EQ(model->schema, e.schema) << e.file;
        EXPECT_EQ(report.warning_count, e.warnings) << e.file << ": " << (report.warnings.empty() ? "" : report.warnings[0]);
        std::map<std::string, size_t> by_entity;
        size_t roots = 0, children = 0;
        for (const host::Object& o : model->objects()) {
            ++by_entity[o.entity];
            children += o.children.size();
            roots += std::string(o.entity) == "IFCPROJECT";
        }
        EXPECT_EQ(model->objects().size(), e.objects) << e.file;
        EXPECT_EQ(by_entity["IFCWALL"] + by_entity["IFCWALLSTANDARDCASE"], e.walls) << e.file;
        EXPECT_EQ(by_entity["IFCDOOR"], e.doors) << e.file;
        EXPECT_EQ(by_entity["IFCBUILDINGSTOREY"], e.storeys) << e.file;
        EXPECT_EQ(model->property_set_count(), e.property_sets) << e.file;
        EXPECT_EQ(roots, e.objects ? 1u : 0u) << e.file;
        EXPECT_LE(children, e.objects) << e.file;
    }
}

TEST(host_ifc_RealModels, JapaneseNamesComeThroughX2) {
    if (!ifc_test::has_sample("ac16_unicode.ifc")) GTEST_SKIP() << ifc_test::missing_sample("ac16_unicode.ifc");
    std::string error;
    auto ac16 = host::load_ifc_file(ifc_test::sample_path("ac16_unicode.ifc"), error);
    ASSERT_TRUE(ac16) << error;
    EXPECT_EQ(std::u16string(ac16->find(42)->name), u"\u30D7\u30ED\u30B8\u30A7\u30AF\u30C8");  // '\X2\30D730ED30B830A730AF30C8\X0\'
    EXPECT_EQ(std::u16string(ac16->find(1112)->name), u"2\u968E");
    EXPECT_EQ(std::u16string(ac16->find(2271)->name), u"\u5C4B\u6839");
    auto revit = host::load_ifc_file(ifc_test::sample_path("revit2013_unicode.ifc"), error);
    ASSERT_TRUE(revit) << error;
    EXPECT_EQ(std::u16string(revit->find(60)->name), u"1\u968E");
}

} // namespace
