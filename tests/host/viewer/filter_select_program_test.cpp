// The `ardenview` program with the real plug-in, used through a script as a person would: a
// filter of two conditions saved, the viewer started again and the filter loaded back, the select
// window on a chosen object, and both windows over a theme and touch change, a model loaded again
// and the plug-in unloaded and loaded again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/host/viewer/filter_script.h"
#include "tests/host/viewer/viewer_process.h"

namespace {

using viewer_test::run_viewer;
using viewer_test::ViewerRun;

// The lines of a condition list: the name contains "Wand", the width is above 300.
const std::string kBuildFilter = viewer_test::kNameContainsWand +
                                 "ui frm_filter grid key Down\n"
                                 "ui frm_filter grid key Left\n"
                                 "ui frm_filter grid key Left\n"
                                 "ui frm_filter grid key Left\n"
                                 "ui frm_filter grid key Enter\n"
                                 "ui frm_filter cmb_property choose Width\n"
                                 "ui frm_filter grid key Right\n"
                                 "ui frm_filter grid key Enter\n"
                                 "ui frm_filter cmb_op choose >\n"
                                 "ui frm_filter grid key Right\n"
                                 "ui frm_filter grid type 300\n"
                                 "ui frm_filter cmb_value key Enter\n";

const char* const kConditions = "Parameter\tOperator\tValue\t\nName\t*\tWand\t\nWidth\t>\t300\t\n+ add\t=\t\t\n";

class FilterSelectProgram : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("ARDV_TEST_TMP");
        // A folder of each test's own: ctest runs the tests side by side.
        data = std::filesystem::path(root ? root : std::filesystem::temp_directory_path().string()) /
               (std::string("filter_program_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(data);
    }
    ViewerRun run(const std::string& script) {
        ViewerRun r = run_viewer({viewer_test::kSampleModel}, script);
        EXPECT_EQ(r.status, 0) << r.describe() << "\n" << r.err;
        return r;
    }
    std::filesystem::path data;
};

TEST_F(FilterSelectProgram, ASavedFilterComesBackAfterARestart) {
    const ViewerRun first = run(kBuildFilter +
                                "grid frm_filter grid\n"
                                "grid frm_filter frm_results/grid\n"
                                "menu \"Save this filter...\"\n"
                                "answer \"Thick walls\"\n"
                                "ui frm_filter btn_load_filters click\n");
    EXPECT_NE(first.out.find(kConditions), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("match  (16)"), std::string::npos) << first.out;
    EXPECT_TRUE(std::filesystem::exists(data / "Ardenview/plugins/lorvane/filter.dat"));

    const ViewerRun second = run(
        "click 3\n"
        "menu \"Saved filters/Thick walls\"\n"
        "ui frm_filter btn_load_filters click\n"
        "grid frm_filter grid\n"
        "grid frm_filter frm_results/grid\n");
    EXPECT_NE(second.out.find(kConditions), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("match  (16)"), std::string::npos) << second.out;
}

// Saved names are the user's own text: "-" is an entry, not a separator, and '&' stays itself (in a
// script "&&" is one '&'). A separator line itself is never chosen.
TEST_F(FilterSelectProgram, SavedNamesShowAsTheyWereTypedAndASeparatorIsNeverChosen) {
    const std::string& build = kBuildFilter;
    const size_t second_condition = build.find("ui frm_filter grid key Down\n");
    run(build.substr(0, second_condition) +
        "menu \"Save this filter...\"\n"
        "answer \"a&b\"\n"
        "ui frm_filter btn_load_filters click\n" +
        build.substr(second_condition) +
        "menu \"Save this filter...\"\n"
        "answer -\n"
        "ui frm_filter btn_load_filters click\n");

    const ViewerRun r = run_viewer({viewer_test::kSampleModel},
                                   "click 3\n"
                                   "menu \"Saved filters/a&&b\"\n"
                                   "ui frm_filter btn_load_filters click\n"
                                   "grid frm_filter grid\n"
                                   "menu \"Saved filters/-\"\n"
                                   "ui frm_filter btn_load_filters click\n"
                                   "grid frm_filter grid\n"
                                   "menu \"Objects/-\"\n"
                                   "ui frm_filter frm_results/grid rclick 60 8\n");
    EXPECT_EQ(r.status, 1) << r.describe() << "\n" << r.err;
    const std::string one_condition = "Parameter\tOperator\tValue\t\nName\t*\tWand\t\n+ add\t=\t\t\n";
    const size_t first = r.out.find(one_condition);
    EXPECT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(kConditions, first), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(":8: error: menu Objects/-: menu item \"-\" is a separator line"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(":2: error"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(":5: error"), std::string::npos) << r.err;
}

TEST_F(FilterSelectProgram, TheSelectWindowFollowsTheSelectionAndBothWindowsLiveThroughTheViewersEvents) {
    const ViewerRun r = run(kBuildFilter +
                            "click 4\n"
                            "ui frm_select grid key Enter\n"
                            "ui frm_select cmb_property choose Name\n"
                            "ui frm_select grid key Down\n"
                            "ui frm_select grid key Enter\n"
                            "ui frm_select cmb_property choose FireRating\n"
                            "select 166\n"
                            "grid frm_select grid\n"
                            "select 211 256\n"
                            "grid frm_select grid\n"
                            "theme dark\n"
                            "touch on\n"
                            "grid frm_filter grid\n"
                            "load " + viewer_test::kSampleModel + "\n"
                            "grid frm_filter grid\n"
                            "select 256\n"
                            "grid frm_select grid\n"
                            "unload\n"
                            "plugin " ARDV_PLUGIN_PATH "\n"
                            "click 4\n"
                            "text frm_select cbx_group_name\n"
                            "grid frm_select grid\n");
    EXPECT_NE(r.out.find("Name\tWand 1\t\nFireRating\tREI 90\t\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Name\tWand 2\t\n"), std::string::npos) << r.out;
    // Theme and touch leave the conditions; a model load drops them.
    EXPECT_NE(r.out.find(std::string("touch on\n") + kConditions), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Parameter\tOperator\tValue\t\n+ add\t=\t\t\n"), std::string::npos) << r.out;
    // The select rows stay over a model load and show the new selection.
    EXPECT_NE(r.out.find("Name\tWand 3\t\n"), std::string::npos) << r.out;
    // A window made after loading the plug-in again has its texts and starts with no rows.
    EXPECT_NE(r.out.find("text \"Include property group name\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Parameter\tValue\t\n+ add\t\t\n"), std::string::npos) << r.out;
}

}  // namespace
