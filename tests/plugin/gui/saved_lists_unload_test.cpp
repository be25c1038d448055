// The saved lists of the search, filter and select windows when another viewer replaces their file
// while the window is open and the plug-in is then unloaded: a window with nothing new to save
// leaves that viewer's file as it is, one with something new adds it to that file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win/virtual_keys.h"
#include "plugin/gui/frm_find.h"
#include "tests/plugin/gui/loaded_plugin_fixture.h"
#include "tests/plugin/query/saved_files_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace saved_files_test;

Bytes file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void put_bytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SavedListsAtUnload : public results_test::LoadedPluginTest {
protected:
    // Types the text into the search window and presses Enter.
    void search(const UnicodeString& text) {
        auto* find = window_as<Tfrm_find>(WindowSlot::find);
        ASSERT_NE(find, nullptr);
        driver.Click(find->cmb_text);
        driver.TypeText(text);
        driver.PressKey(VK_RETURN);
        driver.ProcessMessages();
    }
    std::size_t files_in_folder() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
};

TEST_F(SavedListsAtUnload, AFileAnotherViewerWroteTakesOnlySomethingNew) {
    const Bytes history = FindHistoryFile::encode({u"Old text"});
    const Bytes their_history = FindHistoryFile::encode({u"their text", u"Old text"});
    std::vector<SavedFilter> their_filters = kFilters;
    their_filters.push_back({u"theirs", false, {}});
    std::vector<SavedSelectFilter> their_selects = kSelects;
    their_selects.push_back({u"theirs", true, {}});
    struct Case {
        const char* what;
        const char* file;
        int32_t Plugin::*button;
        Bytes read;               // the file when the window opens
        Bytes theirs;             // what another viewer writes there while it is open
        const char16_t* search;   // a text searched in the search window, or none
        Bytes after;              // the file after the unload
    };
    const Bytes new_history = FindHistoryFile::encode({u"new text", u"their text", u"Old text"});
    const Case cases[] = {
        {"search window only opened", "find.dat", &Plugin::search_button_id, history, their_history, nullptr, their_history},
        {"a listed text searched again", "find.dat", &Plugin::search_button_id, history, their_history, u"Old text",
         their_history},
        {"filter window opened", "filter.dat", &Plugin::filter_button_id, kFilterBytes,
         SavedFiltersFile::encode(their_filters), nullptr, SavedFiltersFile::encode(their_filters)},
        {"select window opened", "select_filter.dat", &Plugin::select_button_id, kSelectBytes,
         SavedSelectFile::encode(their_selects), nullptr, SavedSelectFile::encode(their_selects)},
        // Something new is saved in front of what the other viewer saved.
        {"a new text searched", "find.dat", &Plugin::search_button_id, history, their_history, u"new text", new_history},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        put_bytes(folder / c.file, c.read);
        load();
        host::Host::instance().click((*plugin).*c.button);
        driver.ProcessMessages();
        if (c.search) search(c.search);
        put_bytes(folder / c.file, c.theirs);
        unload();
        EXPECT_EQ(file_bytes(folder / c.file), c.after);
        // A save leaves the file's lock file beside it, and no backup.
        const bool saved = c.after != c.theirs;
        EXPECT_EQ(files_in_folder(), saved ? 2u : 1u);
        EXPECT_EQ(fs::exists(folder / (std::string(c.file) + ".lock")), saved);
    }
}

}  // namespace
