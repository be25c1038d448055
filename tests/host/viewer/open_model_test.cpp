// Opening a model file the viewer's one way: the console's progress lines, the warnings of a load,
// and the host keeping its model when a file cannot be read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/core/host.h"
#include "host/viewer/open_model.h"

namespace {

// OnLoad and on_model_changed both append here, so the order of entries shows which the host fired
// first. SetUp clears it after hooking both, and a test clears it again after any load it does not
// mean to check.
std::vector<std::string> g_heard;  // what the host told, in order
void ARDV_CALL OnLoad() { g_heard.push_back("model_load"); }

// Writes the text to a file named `name` in a host_viewer folder under ARDV_TEST_TMP, or under
// /tmp when that is unset. The folder is made if needed, an earlier file of that name is
// truncated, and the full path is returned.
std::string temp_file(const std::string& name, const std::string& text) {
    const char* env = std::getenv("ARDV_TEST_TMP");
    const std::filesystem::path dir = std::filesystem::path(env ? env : "/tmp") / "host_viewer";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
}

// A storey whose containment lists `missing` objects that are not in the file: one warning each.
std::string model_with_dangling(int missing) {
    // The wall #3 is always listed, so the containment has one real member. Each missing object
    // adds a reference from #900 upward: missing = 2 gives "#3,#900,#901", and missing = 0 gives
    // "#3" alone, a file with no warnings.
    std::string refs = "#3";
    for (int i = 0; i < missing; ++i) refs += ",#" + std::to_string(900 + i);
    return "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n"
           "#1=IFCPROJECT('g',$,'P',$,$,$,$,$,$);\n"
           "#2=IFCBUILDINGSTOREY('g',$,'S',$,$,$,$,$,.ELEMENT.,0.);\n"
           "#3=IFCWALL('g',$,'W',$,$,$,$,$,$);\n"
           "#10=IFCRELAGGREGATES('g',$,$,$,#1,(#2));\n"
           "#11=IFCRELCONTAINEDINSPATIALSTRUCTURE('g',$,$,$,(" + refs + "),#2);\n"
           "ENDSEC;\nEND-ISO-10303-21;\n";
}

class OpenModel : public ::testing::Test {
protected:
    // Resetting the singleton first drops the handlers and model of earlier tests. OnLoad then
    // goes on a fresh slot, so every model_load the host fires lands in g_heard.
    void SetUp() override {
        host::Host& h = host::Host::instance();
        h.reset();
        h.register_event(h.new_plugin_slot(), host::Event::model_load, OnLoad);
        h.on_model_changed = [] { g_heard.push_back("model_changed"); };
        g_heard.clear();
    }
    // Resetting again keeps the handlers that write to g_heard from reaching later tests.
    void TearDown() override { host::Host::instance().reset(); }
};

TEST(ConsoleProgress, WritesEveryTenthOnlyOnceTheLoadIsSlow) {
    // A line is written at the first percent and then whenever the tens digit changes. Tracing the
    // first case: 0 writes, 3 is the same tenth, 10 writes, 15 is skipped, 27 writes, 29 is
    // skipped, 100 writes. With a quiet time of 60 s, a fast loop writes nothing.
    const struct { std::chrono::milliseconds quiet; std::vector<int> percents; const char* lines; } cases[] = {
        {std::chrono::milliseconds(0), {0, 3, 10, 15, 27, 29, 100},
         "loading m.ifc 0%\nloading m.ifc 10%\nloading m.ifc 27%\nloading m.ifc 100%\n"},
        {std::chrono::milliseconds(0), {45}, "loading m.ifc 45%\n"},
        {std::chrono::seconds(60), {0, 50, 100}, ""},  // a quick load says nothing
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        // Each case builds its own callable, so the last tenth it remembers starts fresh.
        const host::LoadProgress progress = viewer_app::console_progress(out, "m.ifc", c.quiet);
        for (int p : c.percents) progress(p);
        EXPECT_EQ(out.str(), c.lines);
    }
}

// The file holds a project, a storey and a wall, so three objects. Its 23 dangling references give
// 21 lines: 20 single warnings, each carrying the "w: " prefix of the sink, then "3 more" for the
// rest.
TEST_F(OpenModel, AModelReachesTheHostWithItsWarningsAndThePlugInsHearOfItFirst) {
    const std::string path = temp_file("dangling.ifc", model_with_dangling(23));
    std::ostringstream progress, warnings;
    std::string error;
    ASSERT_TRUE(viewer_app::open_model(path, error, progress, {warnings, "w: "})) << error;
    EXPECT_EQ(host::Host::instance().model().objects().size(), 3u);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"model_load", "model_changed"}));
    std::istringstream lines(warnings.str());
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    ASSERT_EQ(got.size(), 21u) << warnings.str();
    EXPECT_EQ(got[0], "w: #11 refers to #900, which is not in the file");
    EXPECT_EQ(got[20], "w: 3 more");
    EXPECT_EQ(progress.str(), "");  // read in well under a second
}

TEST_F(OpenModel, AFileThatCannotBeReadLeavesTheModelAndTellsNobody) {
    std::ostringstream quiet;
    std::string error;
    // A good load comes first, so that a failing open has a model to keep.
    ASSERT_TRUE(viewer_app::open_model(temp_file("good.ifc", model_with_dangling(0)), error, quiet, {quiet, ""}));
    g_heard.clear();
    const host::Model* before = &host::Host::instance().model();
    const std::string bad =
        temp_file("bad.ifc", "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n#1=IFCWALL('a';\n");
    // The first path is a truncated DATA section, the second a file never written. Each must fail,
    // name its path in the error, and leave the host's model at the same address.
    for (const std::string& path : {bad, bad + ".missing"}) {
        EXPECT_FALSE(viewer_app::open_model(path, error, quiet, {quiet, ""})) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_EQ(&host::Host::instance().model(), before);
    }
    EXPECT_TRUE(g_heard.empty());
    EXPECT_EQ(quiet.str(), "");
}

}  // namespace
