// A file written beside its path: nothing at the path, and no leftover, until it is committed;
// then it replaces an earlier file (keeping that file's permissions), through a link the file the
// link points to.
#include "components/cmpt/grids/export_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder named after itself, under ARDV_TEST_TMP when that is set and else
// under the system temporary folder, so two tests never see each other's files.
class ExportFileTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        const char* base = std::getenv("ARDV_TEST_TMP");
        dir = fs::path(base ? base : fs::temp_directory_path().string()) /
              (std::string("export_file_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first means a folder left by an interrupted run cannot add entries to Count.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Counts every entry in the folder, a temporary file written beside the path included, so
    // leftovers show up here.
    size_t Count() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }
};

TEST_F(ExportFileTest, NothingAppearsUntilCommitted) {
    const std::string path = (dir / "a.csv").string();
    {
        export_file f(path);
        f.write("half", 4);
        EXPECT_FALSE(fs::exists(path));
        // The temporary file lives in the same folder as the final path.
        EXPECT_EQ(fs::path(f.temp_path()).parent_path(), dir);
    }
    // The first writer went out of scope without commit, and nothing of it is left.
    EXPECT_EQ(Count(), 0u);
    {
        export_file f(path);
        f.write("whole", 5);
        f.commit();
    }
    EXPECT_EQ(Read(path), "whole");
    EXPECT_EQ(Count(), 1u);
    // A path whose parent folder does not exist makes the constructor throw.
    EXPECT_THROW(export_file((dir / "none" / "a.csv").string()), std::runtime_error);
}

TEST_F(ExportFileTest, ReplacesAnEarlierFileAndWhatALinkPointsTo) {
    const fs::path target = dir / "target.csv", link = dir / "link.csv";
    std::ofstream(target) << "earlier";
    ::chmod(target.c_str(), 0640);
    // The link's target is relative, so it resolves against the link's own folder.
    fs::create_symlink("target.csv", link);
    {
        export_file f(link.string());
        f.write("new", 3);
        // Until commit the target still holds its earlier text.
        EXPECT_EQ(Read(target), "earlier");
        f.commit();
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(target), "new");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Two entries: the link, still a link, and its target; no temporary file remains.
    EXPECT_EQ(Count(), 2u);
}

}  // namespace
