// The `ardenview` program with the real plug-in: what cannot be loaded at start-up is reported
// and the viewer goes on without it, every way out ends cleanly (no crash, hang or sanitizer
// report), and a script's failures reach its caller on standard error and in the exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/host/viewer/viewer_process.h"

namespace {

using viewer_test::kSampleModel;
using viewer_test::run_viewer;
using viewer_test::ViewerRun;

std::filesystem::path temp_dir() {
    const char* root = std::getenv("ARDV_TEST_TMP");
    const std::filesystem::path dir =
        std::filesystem::path(root ? root : std::filesystem::temp_directory_path().string()) / "viewer_program";
    std::filesystem::create_directories(dir);
    return dir;
}

// Models that cannot be loaded, with and without a script: the viewer says why, goes on with an
// empty model and the plug-in in place (its ribbon is there), and exits with 1.
TEST(ViewerProgram, AModelThatCannotBeLoadedAtStartUpLeavesTheViewerEmpty) {
    const std::filesystem::path dir = temp_dir();
    std::ofstream(dir / "empty.ifc").close();
    {
        std::ifstream in(kSampleModel, std::ios::binary);
        std::string head(400, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(dir / "truncated.ifc", std::ios::binary) << head;
    }
    std::filesystem::create_directories(dir / "folder.ifc");
    std::filesystem::remove(dir / "pipe.ifc");
    ASSERT_EQ(mkfifo((dir / "pipe.ifc").c_str(), 0600), 0);
    const struct { const char* file; const char* reason; } cases[] = {
        {"empty.ifc", "not a STEP file"},        {"truncated.ifc", "truncated.ifc: line"},
        {"missing.ifc", "cannot open"},          {"folder.ifc", "not a regular file"},
        {"pipe.ifc", "not a regular file"},
    };
    for (const auto& c : cases) {
        const std::string model = (dir / c.file).string();
        const ViewerRun bare = run_viewer({model});
        EXPECT_EQ(bare.status, 1) << c.file << ": " << bare.describe() << "\n" << bare.err;
        const ViewerRun scripted = run_viewer({model}, "info\nribbon\n");
        EXPECT_EQ(scripted.status, 1) << c.file << ": " << scripted.describe() << "\n" << scripted.err;
        EXPECT_NE(scripted.err.find("ardenview: "), std::string::npos) << c.file;
        EXPECT_NE(scripted.err.find(c.reason), std::string::npos) << c.file << ": " << scripted.err;
        EXPECT_NE(scripted.out.find("objects 0\n"), std::string::npos) << c.file << ": " << scripted.out;
        EXPECT_NE(scripted.out.find("group "), std::string::npos) << c.file << ": " << scripted.out;
    }
    // The check the suite runs before every stop.
    const ViewerRun hook = run_viewer({"--script", "/dev/null", (dir / "empty.ifc").string()});
    EXPECT_EQ(hook.status, 1) << hook.describe();
}

// A plug-in that cannot be loaded, or the same library again, is refused with a message; the
// viewer goes on with what it has (one ribbon group), and the run fails.
TEST(ViewerProgram, APlugInThatCannotBeLoadedOrIsLoadedAlreadyIsRefused) {
    const std::string again = std::filesystem::path(ARDV_PLUGIN_PATH).parent_path().string() + "/../lib/" +
                              std::filesystem::path(ARDV_PLUGIN_PATH).filename().string();
    const struct { std::string plugin, reason; } cases[] = {
        {(temp_dir() / "missing.so").string(), "cannot load plug-in"},
        {again, "is loaded already"},
    };
    for (const auto& c : cases) {
        const ViewerRun r = run_viewer({"--plugin", c.plugin, kSampleModel}, "ribbon\n");
        EXPECT_EQ(r.status, 1) << c.plugin << ": " << r.describe() << "\n" << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        std::istringstream lines(r.out);
        int groups = 0;
        for (std::string line; std::getline(lines, line);) groups += line.rfind("group ", 0) == 0;
        EXPECT_EQ(groups, 1) << r.out;
    }
}

// Failures that do not stop a script (a load, answers that do not fit their window or find none,
// a prompt nothing answered) go to standard error with the line that caused them; the script runs
// to its end and the run fails.
TEST(ViewerProgram, AScriptsFailuresReachItsCaller) {
    const ViewerRun r = run_viewer({kSampleModel},
                                   "load missing.ifc\n"
                                   "menu Nope\n"
                                   "ui frm_viewer lst_objects rclick\n"
                                   "answer Nope\n"
                                   "answer file missing.ifc\n"
                                   "ui frm_viewer btn_open click\n"
                                   "menu Hide\n"
                                   "info\n");
    EXPECT_EQ(r.status, 1) << r.describe() << "\n" << r.err;
    for (const char* expected : {":1: error: cannot open missing.ifc", ":2: error: menu Nope: no menu item \"Nope\"",
                                 ":4: error: answer Nope: no such button", ":6: error: modal window \"dlg_file\" closed",
                                 ":7: error: menu Hide: no window came for it"})
        EXPECT_NE(r.err.find(expected), std::string::npos) << expected << "\n" << r.err;
    EXPECT_NE(r.out.find("objects 105\n"), std::string::npos) << "the last line ran on the model it had\n" << r.out;
    EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
}

// The sample model in the program with the plug-in loaded, as a person opens it: the tree shows the
// project's emoji and opens all below, the structure grid shows the chosen wall's properties with a
// line separator in a value written as an escape.
TEST(ViewerProgram, TheTreeAndTheStructureGridShowTheSampleModel) {
    const ViewerRun r = run_viewer({kSampleModel},
                                   "ui frm_viewer tree_model click 60 10\n"
                                   "ui frm_viewer tree_model key *\n"
                                   "ui frm_viewer btn_structure click\n"
                                   "ui frm_viewer tree_model click 150 170\n"
                                   "grid frm_viewer tree_model\n"
                                   "grid frm_viewer grd_structure\n");
    EXPECT_EQ(r.status, 0) << r.describe() << "\n" << r.err;
    for (const char* expected : {"- House \xF0\x9F\x8F\xA0 project (IfcProject)\t\t\n",
                                 "        - Wand 1 (IfcWall)\t\tyes\n", "Pset_WallIdentity\t\tproperty set\n",
                                 "Comment\tGepr\xC3\xBC" "ft \xE2\x9C\x93 line one\\u2028two\ttext\n",
                                 "Mineral wool \xCE\xBB 0.035\t\tmaterial\n"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    EXPECT_EQ(r.err, "");
}

}  // namespace

namespace {

// An empty folder of its own as the viewer's user data home (XDG_DATA_HOME) while it lives; then
// the folder goes and the variable is put back as it was.
struct DataHome {
    explicit DataHome(const char* name) : path(temp_dir() / name) {
        std::filesystem::remove_all(path);
        if (const char* old = std::getenv("XDG_DATA_HOME")) previous = old;
        setenv("XDG_DATA_HOME", path.c_str(), 1);
    }
    ~DataHome() {
        std::filesystem::remove_all(path);
        if (previous) setenv("XDG_DATA_HOME", previous->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::path path;
    std::optional<std::string> previous;
};

// The search window of the real plug-in, driven by a script through the program: the hits on the
// sample model in the viewer's selection, the calls the viewer logged, and the history that the
// next run of the program offers again.
TEST(ViewerProgram, TheSearchWindowFindsStepsAndSelectsAll) {
    const DataHome home("search_data");
    const std::filesystem::path& data = home.path;
    const ViewerRun r = run_viewer({kSampleModel},
                                   "click 1\nwindows\n"
                                   "ui frm_find cmb_name choose Name\n"
                                   "ui frm_find cmb_text type decke\nui frm_find cmb_text key Enter\n"
                                   "text frm_find lbl_found\nselection\n"
                                   "ui frm_find btn_right click\ntext frm_find btn_right\nselection\n"
                                   "log clear\nui frm_find btn_select_objects click\nselection\nlog\n");
    const ViewerRun next = run_viewer({kSampleModel}, "click 1\ntext frm_find cmb_text\n");

    EXPECT_EQ(r.status, 0) << r.describe() << "\n" << r.err;
    for (const char* line : {"window \"Search\" Tfrm_find ", "text \"Found: 1 / 2\"\n", "selection 706\n",
                             "text \"\"\nenabled no\n", "selection 1434\n", "selection 706 1434\n",
                             "log select all false\nlog select_many 2 mode 2: 706 1434\nlog invalidate\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(next.status, 0) << next.describe() << "\n" << next.err;
    EXPECT_NE(next.out.find("item \"decke\"\n"), std::string::npos) << next.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "Ardenview/plugins/lorvane/find.dat"));
}

// A search window that was opened and given a text but never searched has nothing new for the
// history: the plug-in unloads without writing one.
TEST(ViewerProgram, ASearchWindowWithoutASearchWritesNoHistory) {
    const DataHome home("no_search_data");
    const ViewerRun r = run_viewer({kSampleModel}, "click 1\nui frm_find cmb_text type decke\nunload\n");
    EXPECT_EQ(r.status, 0) << r.describe() << "\n" << r.err;
    EXPECT_NE(r.out.find("unloaded 1\n"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(home.path / "Ardenview/plugins/lorvane/find.dat"));
}

}  // namespace
