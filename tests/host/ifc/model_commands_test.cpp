// The viewer's model commands, run as a script against the real host state.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/core/host.h"
#include "host/viewer/script.h"
#include "tests/host/ifc/ifc_test_support.h"

namespace {

// Runs the text as a script named "t.ardv", so every error the tests look for starts with
// "t.ardv:<script line>:".
viewer_app::ScriptResult run(const std::string& script) { return viewer_app::run_script_text(script, "t.ardv"); }

// Bumped by the host's model_load and model_clear events; SetUp zeroes both after registering, so
// each test counts only its own loads and clears.
int g_loads = 0;
void on_load() { ++g_loads; }
int g_clears = 0;
void on_clear() { ++g_clears; }

class host_ifc_ModelCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The host is a shared singleton, so it is reset before the handlers go on a fresh plugin
        // slot and again in TearDown, even when the test skips.
        host::Host::instance().reset();
        const ardv_handle h = host::Host::instance().new_plugin_slot();
        host::Host::instance().register_event(h, host::Event::model_load, on_load);
        host::Host::instance().register_event(h, host::Event::model_clear, on_clear);
        g_loads = g_clears = 0;
        if (!ifc_test::has_sample("small_house.ifc")) GTEST_SKIP() << ifc_test::missing_sample("small_house.ifc");
        house_ = ifc_test::sample_path("small_house.ifc");
    }
    void TearDown() override { host::Host::instance().reset(); }
    std::string house_;
};

TEST_F(host_ifc_ModelCommands, LoadInfoObjectAndObjects) {
    // The type is asked for in mixed case yet lists the IFCWALLSTANDARDCASE objects; object 53 is
    // the door, whose name and set come out as UTF-8 text.
    const viewer_app::ScriptResult r = run("load " + house_ + "\ninfo\nobject 53\nobjects IfcWallStandardCase\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(g_loads, 1);
    EXPECT_NE(r.out.find("loaded " + house_ + "\nobjects 8\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("schema IFC2X3\nobjects 8\nproperty-sets 5\nproperties 30\nmaterials 3\nload-ms "),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("id 53\nentity IFCDOOR\ntype IfcDoor\nname T\u00FCr 1\ndescription (null)\n"
                         "visibility 1\nactive 1\nselected 0\ngeometry 0\ntag 0\npset Pset_DoorCommon\n"
                         "prop FireExit = true (boolean)\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("50 IFCWALLSTANDARDCASE Wall North\n51 IFCWALLSTANDARDCASE Wall S\u00FCd\n"), std::string::npos);
    // Object 52 is a plain IFCWALL, so asking for the subtype must not list it.
    EXPECT_EQ(r.out.find("52 IFCWALL "), std::string::npos);
}

TEST_F(host_ifc_ModelCommands, StateChangesGoDownTheTreeWhenAsked) {
    // Visibility reads 0 hidden, 1 shown, 2 transparent: 50 goes 0 then 2, and "show 36" alone
    // puts back only 36; the deactivation of 34's tree reaches 52 and 53, and "activate 53" then
    // restores just 53.
    const viewer_app::ScriptResult r = run("load " + house_ +
                            "\nhide 36 children\ntransparent 50\nshow 36\nstate 50\nstate 51\nstate 36\n"
                            "deactivate 34 children\nactivate 53\ntag 30 7 children\nstate 53\nstate 52\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const host::Model& m = host::Host::instance().model();
    EXPECT_EQ(m.find(36)->visibility, 1);
    EXPECT_EQ(m.find(50)->visibility, 2);  // "show 36" without children leaves it
    EXPECT_EQ(m.find(51)->visibility, 0);
    EXPECT_FALSE(m.find(52)->active);
    EXPECT_TRUE(m.find(53)->active);
    EXPECT_EQ(m.find(53)->tag, 7);
    EXPECT_NE(r.out.find("id 53\nvisibility 0\nactive 1\nselected 0\ntag 7\nid 52\nvisibility 0\nactive 0\n"),
              std::string::npos) << r.out;
}

TEST_F(host_ifc_ModelCommands, AFailedLoadKeepsTheModelAndTheRunGoesOn) {
    const std::string bad = (ifc_test::temp_dir() / "bad.ifc").string();
    std::ofstream(bad) << "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n#1=IFCWALL('a';\n";
    // Both bad loads sit between a good load and the first info, which must still show the first
    // model.
    const viewer_app::ScriptResult r = run("load " + house_ + "\nload " + bad + "\nload " + bad + ".missing\ninfo\nclear\ninfo\n");
    EXPECT_EQ(r.status, 2) << "each failed load counts";
    EXPECT_NE(r.err.find("t.ardv:2: error: " + bad + ": line 6, column 15: expected ',' or ')'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("t.ardv:3: error: cannot open " + bad + ".missing"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("schema IFC2X3\nobjects 8\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("schema (none)\nobjects 0\n"), std::string::npos) << r.out;
    // Failed loads fire no event; only the first load and the clear do.
    EXPECT_EQ(g_loads, 1);
    EXPECT_EQ(g_clears, 1);
}

TEST_F(host_ifc_ModelCommands, BadArgumentsFailTheScript) {
    for (const char* line : {"object 999", "object x", "hide 36 all", "tag 36", "tag 36 99999999999", "load"}) {
        const viewer_app::ScriptResult r = run("load " + house_ + "\n" + line + "\n");
        EXPECT_NE(r.status, 0) << line;
        EXPECT_NE(r.err.find("t.ardv:2"), std::string::npos) << line << ": " << r.err;
    }
}

TEST_F(host_ifc_ModelCommands, NonAsciiNamesOfTheSampleModel) {
    // This model ships with the viewer's sources, so the test runs without the sample data.
    const std::string sample = std::string(ARDV_SOURCE_DIR) + "/host/viewer/sample/sample_house.ifc";
    const viewer_app::ScriptResult r = run("load " + sample + "\nobjects IFCPROJECT\nobjects IFCBUILDINGSTOREY\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("IFCPROJECT House \U0001F3E0 project\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("IFCBUILDINGSTOREY Erdgescho\u00DF\n"), std::string::npos) << r.out;
}

} // namespace
