// Two `ardenview` programs with the real plug-in and one user data folder, used as a person with
// two viewers open would: each opens the search, filter and select windows, then one saves a
// filter and a select list and searches for a new text and closes, then the other does the same.
// Everything both saved is in the files afterwards, and nothing was moved aside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/host/viewer/filter_script.h"
#include "tests/host/viewer/viewer_process.h"
#include "tests/plugin/query/saved_files_fixture.h"

namespace {

namespace fs = std::filesystem;
using viewer_test::ViewerSession;

const std::string kOpenWindows =
    "click 1\n"
    "click 3\n"
    "click 4\n";

// The lines of one viewer's session after its windows were opened: a filter and a select list
// saved under the name, the name searched for, and the plug-in unloaded (the viewer closing).
std::string save_and_close(const std::string& name) {
    return viewer_test::kNameContainsWand +
           "menu \"Save this filter...\"\n"
           "answer \"" + name + "\"\n"
           "ui frm_filter btn_load_filters click\n"
           "ui frm_select grid key Enter\n"
           "ui frm_select cmb_property choose Name\n"
           "menu \"Save this list...\"\n"
           "answer \"" + name + "\"\n"
           "ui frm_select btn_load_filters click\n"
           "ui frm_find cmb_text type \"" + name + "\"\n"
           "ui frm_find cmb_text key Enter\n"
           "unload\n";
}

TEST(TwoViewers, BothViewersSavedListsAndSearchesStay) {
    const char* root = std::getenv("ARDV_TEST_TMP");
    const fs::path data = fs::path(root ? root : fs::temp_directory_path().string()) / "two_viewers_saved_lists";
    fs::remove_all(data);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    {
        ViewerSession first({viewer_test::kSampleModel});
        ViewerSession second({viewer_test::kSampleModel});
        ASSERT_TRUE(first.run(kOpenWindows)) << first.output();
        ASSERT_TRUE(second.run(kOpenWindows)) << second.output();
        ASSERT_TRUE(first.run(save_and_close("first viewer"))) << first.output();
        ASSERT_TRUE(second.run(save_and_close("second viewer"))) << second.output();
        for (ViewerSession* viewer : {&first, &second}) {
            const viewer_test::ViewerRun run = viewer->end();
            EXPECT_EQ(run.status, 0) << run.describe() << "\n" << run.err;
        }
    }
    ::unsetenv("XDG_DATA_HOME");

    const fs::path folder = data / "Ardenview/plugins/lorvane";
    const saved_files_test::SavedFilesRead saved = saved_files_test::read_saved_files(Utf8ToUtf16(folder.string() + "/"));
    ASSERT_TRUE(saved.all_ok());
    const std::multiset<std::string> both = {"first viewer", "second viewer"};
    EXPECT_EQ(saved_files_test::names_of(saved.filters), both);
    EXPECT_EQ(saved_files_test::names_of(saved.lists), both);
    EXPECT_EQ(saved.history, (std::vector<UnicodeString>{u"second viewer", u"first viewer"}));
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files.insert(e.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"filter.dat", "filter.dat.lock", "find.dat", "find.dat.lock",
                                            "select_filter.dat", "select_filter.dat.lock"}));
    fs::remove_all(data);
}

}  // namespace
