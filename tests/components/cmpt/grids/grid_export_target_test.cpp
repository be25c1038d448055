// Where both formats of the grid's export land: names up to the longest the folder takes, links
// (absolute or relative, dangling, chained, looping) whose end is written while the link stays, and
// a folder that takes no new file but holds a file that may be written. A failure shows the message
// and leaves the folder as it was; no temporary file stays behind, here or in the temporary folder.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "components/cmpt/controls/vo_localization.h"
#include "tests/components/cmpt/grids/export_target_fixture.h"

namespace {

namespace fs = std::filesystem;

// A file name of the given length in bytes that ends in ext, of two-byte letters (so that bytes and
// letters differ).
std::string name_of(size_t bytes, const std::string& ext) {
    std::string name;
    while (name.size() + 2 + ext.size() <= bytes) name += "\xC5\x82";  // ł
    while (name.size() + ext.size() < bytes) name += 'a';
    return name + ext;
}

TEST_F(ExportTargetTest, LongNamesAndLinksEndWhereTheFolderPutsThem) {
    struct Case {
        const char* what;
        std::string name;           // exported to
        std::vector<Entry> before;  // in the folder
        std::string written;        // the file that gets the content; empty when the export fails
    };
    for (const char* format : {".csv", ".xlsx"}) {
        ext = format;
        const auto long_name = [this](size_t bytes) { return name_of(bytes, ext); };
        const Case cases[] = {
            {"short", "a*", {}, "a*"},
            {"200 bytes", long_name(200), {}, long_name(200)},
            {"250 bytes", long_name(250), {{long_name(250), ""}}, long_name(250)},
            {"255 bytes", long_name(255), {}, long_name(255)},
            {"256 bytes", long_name(256), {}, ""},
            {"absolute dangling link", "link*", {{"link*", "/target*"}}, "target*"},
            {"relative dangling link", "link*", {{"link*", "target*"}}, "target*"},
            {"absolute link to a file", "link*", {{"link*", "/target*"}, {"target*", ""}}, "target*"},
            {"relative link to a file", "link*", {{"link*", "target*"}, {"target*", ""}}, "target*"},
            {"chain from a subfolder", "link*", {{"link*", "sub/inner*"}, {"sub/inner*", "../target*"}}, "target*"},
            {"link into a missing folder", "link*", {{"link*", "none/target*"}}, ""},
            {"loop of links", "link*", {{"link*", "back*"}, {"back*", "link*"}}, ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + format);
            fs::remove_all(dir);
            fs::create_directories(dir);
            Make(c.before);
            const std::set<std::string> files = Files(), links = Links();
            UnicodeString caption;
            if (c.written.empty()) ExpectMessage(caption);
            EXPECT_EQ(Export(c.name), !c.written.empty());
            EXPECT_EQ(Links(), links);
            EXPECT_EQ(Strays(), 0u);
            if (c.written.empty()) {
                EXPECT_EQ(caption, localizedText(LT_WARNING_ERROR));
                EXPECT_EQ(Files(), files);
                continue;
            }
            std::set<std::string> grown = files;
            grown.insert(Real(c.written));
            EXPECT_EQ(Files(), grown);
            EXPECT_EQ(ReadBytes(Utf8ToUtf16((dir / Real(c.written)).string())).substr(0, 3), Head());
        }
    }
}

// A folder that takes no new file, also for the super-user: without write permission, and as the
// super-user immutable as well (on a file system that has the flag).
class ClosedFolderTest : public ExportTargetTest {
protected:
    bool immutable = false;

    // Closes the folder; false when it takes new files all the same.
    bool Close() {
        ::chmod(dir.c_str(), 0555);
        if (TakesNewFile() && ::geteuid() == 0) immutable = SetImmutable(true);
        return !TakesNewFile();
    }
    void Open() {
        if (immutable) immutable = !SetImmutable(false);
        ::chmod(dir.c_str(), 0755);
    }
    bool SetImmutable(bool on) const {
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    bool TakesNewFile() const {
        const fs::path probe = dir / "probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    void TearDown() override {
        Open();
        ExportTargetTest::TearDown();
    }
};

// The file there is written into (its link and permissions stay); a new name fails; a fill that
// fails keeps the file's bytes.
TEST_F(ClosedFolderTest, AWritableFileIsWrittenIntoAndAFailureKeepsItsBytes) {
    struct Case {
        const char* what;
        std::string name;
        bool fails_to_fill;
        bool written;
    };
    const Case cases[] = {
        {"the file", "file*", false, true},
        {"a link to the file", "link*", false, true},
        {"a new name", "new*", false, false},
        {"a fill that fails", "file*", true, false},
    };
    for (const char* format : {".csv", ".xlsx"}) {
        ext = format;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + format);
            Open();
            fs::remove_all(dir);
            fs::create_directories(dir);
            Make({{"file*", ""}, {"link*", "file*"}});
            ::chmod(Real("/file*").c_str(), 0604);
            if (!Close())
                GTEST_SKIP() << "the folder of the test takes new files whatever its "
                                "permissions";
            bool fail = c.fails_to_fill;  // once: the message's window paints the grid too
            look = [&fail](GridCellData& d) {
                if (fail && d.row == 4) {
                    fail = false;
                    throw std::runtime_error("cell data failed");
                }
            };
            UnicodeString caption;
            if (!c.written) ExpectMessage(caption);
            EXPECT_EQ(Export(c.name), c.written);
            EXPECT_EQ(caption, c.written ? UnicodeString() : localizedText(LT_WARNING_ERROR));
            EXPECT_EQ(Files(), (std::set<std::string>{Real("file*"), Real("link*")}));
            EXPECT_TRUE(fs::is_symlink(dir / Real("link*")));
            const std::string bytes = ReadBytes(Utf8ToUtf16(Real("/file*")));
            EXPECT_EQ(c.written ? bytes.substr(0, 3) : bytes, c.written ? Head() : "earlier");
            struct stat st {};
            ASSERT_EQ(::stat(Real("/file*").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0604u);
            EXPECT_EQ(Strays(), 0u);
        }
    }
}

}  // namespace
