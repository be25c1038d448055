#pragma once
// A folder of a test's own, made new under /tmp (which every user may reach, for tests that run
// some of their work as another user) and removed with all it holds when the object ends.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_folders {

class temp_folder {
public:
    explicit temp_folder(const std::string& stem) {
        std::string name = "/tmp/" + stem + "_XXXXXX";
        if (::mkdtemp(name.data())) path_ = name;
    }
    ~temp_folder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;
    // Empty when no folder could be made.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace test_folders
