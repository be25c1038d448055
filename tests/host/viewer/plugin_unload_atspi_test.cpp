// A screen reader at work while the viewer unloads the plug-in, in real windows on a private
// display with the accessibility bus: the objects of the plug-in's windows that a client holds
// answer as defunct once the plug-in (code and all) has left the process, and the `ardenview`
// program, grouping, searching, loading, unloading and loading the plug-in again while a client
// walks its tree, ends as it should.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/core/host.h"
#include "host/viewer/script.h"
#include "host/viewer/window/window_session.h"
#include "tests/host/viewer/viewer_process.h"
#include "tests/platform/backend/gtk/held_objects_client.h"

namespace {

using atspi_held::answer_of;
using atspi_held::labels;

// Whether a module of the file's name is mapped into this process.
bool mapped(const std::string& file_name) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.size() >= file_name.size() && line.compare(line.size() - file_name.size(), file_name.size(), file_name) == 0)
            return true;
    return false;
}

using ScreenReaderAtUnload = atspi_held::OnTheBus;

TEST_F(ScreenReaderAtUnload, HeldObjectsOfThePluginsWindowsAnswerAsDefunctOnceItsModuleIsGone) {
    host::Host::instance().reset();
    std::string error;
    viewer_app::UiMode mode;
    ASSERT_TRUE(viewer_app::start_ui(false, false, mode, error)) << error;
    ASSERT_EQ(mode, viewer_app::UiMode::Window);
    // The group window's result rows, the filter window's condition cells and its result rows.
    const viewer_app::ScriptResult shown = viewer_app::run_script_text("plugin " + std::string(ARDV_PLUGIN_PATH) +
                                                                        "\nload " + viewer_test::kSampleModel + R"(
click 2
wait
ui frm_group cmb_property choose "IFC entity"
click 3
wait
ui frm_filter grid key Enter
wait
)");
    ASSERT_EQ(shown.status, 0) << shown.err << shown.out;
    {
        atspi_held::HeldObjectsClient client(folder.string(), 3);
        const atspi_held::Block held = client.held();
        const std::vector<std::string> children = labels(held, "child:");
        std::string roles;
        for (const std::string& label : children) roles += atspi_held::field(answer_of(held, label), 0) + ";";
        ASSERT_NE(roles.find("table row;"), std::string::npos) << roles;
        ASSERT_NE(roles.find("table cell;"), std::string::npos) << roles;

        const viewer_app::ScriptResult unloaded = viewer_app::run_script_text("unload\n");
        ASSERT_EQ(unloaded.status, 0) << unloaded.err << unloaded.out;
        ASSERT_FALSE(mapped("/" + std::filesystem::path(ARDV_PLUGIN_PATH).filename().string()))
            << "the plug-in's module is still in the process";
        const atspi_held::Block asked = client.ask_again();
        for (const char* prefix : {"table:", "child:"})
            for (const std::string& label : labels(held, prefix))
                EXPECT_TRUE(atspi_held::defunct(answer_of(asked, label))) << label << ": " << answer_of(asked, label);
        for (const std::string& label : labels(held, "window:")) {
            if (label.find("Ardenview") != std::string::npos) continue;  // the viewer's own
            EXPECT_TRUE(atspi_held::gone(answer_of(asked, label))) << label << ": " << answer_of(asked, label);
        }
    }
    viewer_app::close_ui();
    host::Host::instance().reset();
}

// The program itself, as a person with a screen reader would run it.
TEST_F(ScreenReaderAtUnload, TheViewerProgramEndsWellWhileAClientWalksItsTreeThroughUnloads) {
    const std::string plugin = ARDV_PLUGIN_PATH, model = viewer_test::kSampleModel;
    const std::string script = R"(click 2
wait 200
ui frm_group cmb_property choose "IFC entity"
wait 200
ui frm_group grid click 60 8
ui frm_group grid key Down
ui frm_group grid key shift+Right
ui frm_group grid key Down
wait 200
ui frm_group cmb_property choose Name
wait 200
click 1
ui frm_find cmb_name choose Name
ui frm_find cmb_text type wand
ui frm_find cmb_text key Enter
wait 200
load )" + model + R"(
wait 200
unload
wait 300
plugin )" + plugin + R"(
click 2
wait 200
ui frm_group cmb_property choose "IFC entity"
wait 200
unload
wait 300
plugin )" + plugin + R"(
click 3
wait 200
ui frm_filter grid key Enter
wait 200
unload
wait 300
)";
    const std::string walks = (folder / "walks.txt").string();
    int walker = 0;
    viewer_test::ViewerOptions options;
    options.headless = false;
    options.started = [&](int pid) {
        const char* python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
        walker = gui_test::StartTool({python, ARDV_ATSPI_WALKER_SCRIPT, std::to_string(pid), walks});
    };
    const viewer_test::ViewerRun r = viewer_test::run_viewer({model}, script, options);
    kill(walker, SIGTERM);
    gui_test::FinishTool(walker);
    EXPECT_TRUE(r.ended_cleanly() && r.status == 0) << r.describe() << "\n" << r.err << r.out;
    EXPECT_NE(r.out.find("unloaded"), std::string::npos) << r.out;
    std::ifstream in(walks);
    int walked = 0;
    for (std::string line; std::getline(in, line);) walked += line.rfind("walked ", 0) == 0 ? 1 : 0;
    EXPECT_GT(walked, 0) << "the client never met the program";
}

}  // namespace
