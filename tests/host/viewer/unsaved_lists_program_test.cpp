// Saved lists that cannot be written, in the `ardenview` program with the real plug-in, as a person
// meets it: another viewer holds the files' locks, so saving a filter and a select list fails and
// each save says so in a message box answered with OK; the menu still lists the filter. When the
// plug-in unloads, the filter (its lock let go meanwhile) is written, and the select list, whose
// lock is still held, is named on standard error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/rtl/file_lock.h"
#include "tests/host/viewer/filter_script.h"
#include "tests/host/viewer/viewer_process.h"
#include "tests/plugin/query/saved_files_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string kNotSaved =
    "\"The list could not be saved. The change is kept and will be written with the next save or when the plug-in "
    "closes.\"";

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(UnsavedLists, AFailedSaveIsToldAndWrittenAtUnloadOrNamedOnStandardError) {
    const char* root = std::getenv("ARDV_TEST_TMP");
    const fs::path data = fs::path(root ? root : fs::temp_directory_path().string()) / "unsaved_lists_program";
    fs::remove_all(data);
    const fs::path folder = data / "Ardenview/plugins/lorvane";
    const fs::path filters = folder / "filter.dat", lists = folder / "select_filter.dat";
    // The other viewer's locks.
    std::optional<file_lock> filters_lock(std::in_place, lock_file_beside(filters.string()));
    const file_lock lists_lock(lock_file_beside(lists.string()));
    ASSERT_TRUE(filters_lock->held() && lists_lock.held());
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    viewer_test::ViewerSession viewer({viewer_test::kSampleModel});
    ::unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(viewer.run(viewer_test::kNameContainsWand +
                           "menu \"Save this filter...\"\n"
                           "answer F\n"
                           "answer ok\n"
                           "ui frm_filter btn_load_filters click\n"
                           "menu \"Saved filters/F\"\n"
                           "ui frm_filter btn_load_filters click\n"
                           "click 4\n"
                           "ui frm_select grid key Enter\n"
                           "ui frm_select cmb_property choose Name\n"
                           "menu \"Save this list...\"\n"
                           "answer L\n"
                           "answer ok\n"
                           "ui frm_select btn_load_filters click\n"))
        << viewer.output() << "\n" << viewer.end().err;
    EXPECT_EQ(count_of(viewer.output(), "asked dlg_message \""), 2u) << viewer.output();
    EXPECT_EQ(count_of(viewer.output(), "\": " + kNotSaved + "\n"), 2u) << viewer.output();
    filters_lock.reset();
    ASSERT_TRUE(viewer.run("unload\n")) << viewer.output();
    const viewer_test::ViewerRun run = viewer.end();
    EXPECT_EQ(run.status, 0) << run.describe() << "\n" << run.err;

    std::vector<SavedFilter> saved;
    ASSERT_EQ(read_saved_filters_file(Utf8ToUtf16(filters.string()), saved), SavedFileStatus::ok);
    EXPECT_EQ(saved_files_test::names_of(saved), std::multiset<std::string>{"F"});
    EXPECT_FALSE(fs::exists(lists));
    const std::string said = "lorvane: the changes to the saved lists could not be written to ";
    EXPECT_EQ(count_of(run.err, said), 1u) << run.err;
    EXPECT_NE(run.err.find(said + lists.string() + "\n"), std::string::npos) << run.err;
    fs::remove_all(data);
}

}  // namespace
