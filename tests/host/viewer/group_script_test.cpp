// The group window in the `ardenview` program with the real plug-in, driven by a script as a
// person would: group by entity, mark a group, act on it from the context menu and the user-tag
// dialog, regroup over the active objects, unload.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/viewer/viewer_process.h"

namespace {

const char kDoors[] = "292 337 562 607 1020 1065 1290 1335";

TEST(GroupScript, GroupsMarksActsAndRegroupsInTheViewer) {
    const viewer_test::ViewerRun r = viewer_test::run_viewer({viewer_test::kSampleModel}, R"(click 2
text frm_group cmb_property
ui frm_group cmb_property choose "IFC entity"
grid frm_group grid
ui frm_group frm_results/grid click 60 8
ui frm_group grid key Down
ui frm_group grid key Down
ui frm_group grid key Down
selection
log clear
menu "Objects/Hide"
ui frm_group grid rclick 60 8
answer " 12 "
menu "Objects with children/Set user tag/..."
ui frm_group grid rclick 60 8
log
deactivate 292
ui frm_group cbx_active check on
text frm_group cbx_active
grid frm_group grid
unload
windows
)");
    ASSERT_EQ(r.status, 0) << r.describe() << "\n" << r.err << r.out;
    const auto has = [&](const std::string& line) { return r.out.find(line + "\n") != std::string::npos; };
    EXPECT_TRUE(has("item \"IFC entity\"")) << r.out;
    EXPECT_TRUE(has("\tIFCDOOR (8)\tIFCDOOR (8)\t")) << r.out;
    EXPECT_TRUE(has(std::string("selection ") + kDoors)) << r.out;
    EXPECT_TRUE(has("log set_object_visible 292 0")) << r.out;
    EXPECT_TRUE(has("log set_object_visible 1335 0")) << r.out;
    // The blanks around the typed tag do not keep it from being applied.
    EXPECT_TRUE(has("log set_user_data 292 12 children")) << r.out;
    EXPECT_TRUE(has("log set_user_data 1335 12 children")) << r.out;
    EXPECT_TRUE(has("state checked")) << r.out;
    EXPECT_TRUE(has("\tIFCDOOR (7)\tIFCDOOR (7)\t")) << r.out;
    // Unloading took the window away with the plug-in.
    EXPECT_EQ(r.out.find("Tfrm_group", r.out.find("unloaded")), std::string::npos) << r.out;
}

}  // namespace
