// Both formats of the grid's export onto what is already at the path, exported by the super-user
// and by an ordinary user: a character device or a FIFO takes the content and stays; a FIFO with
// no reader, a block device and a socket fail and stay; a file with a second name, and another
// user's file, keep their node or at least their owner, group and mode; a file its exporter may not
// open for writing keeps its bytes; and a write into a file that does not fit keeps its bytes.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "components/cmpt/controls/vo_localization.h"
#include "tests/components/cmpt/grids/export_user_fixture.h"

namespace {

namespace fs = std::filesystem;

// The reading end of a FIFO. With `read`, everything written until the last writer has gone is
// read on a thread of its own (a writer of the test's own keeps it waiting for the export).
class fifo_reader {
public:
    void Open(const std::string& path, bool read) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (!read || fd_ < 0) return;
        keep_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        ::fcntl(fd_, F_SETFL, 0);
        thread_ = std::thread([this] { got_ = read_until_closed(fd_); });
    }
    void Leave() { Close(fd_); }
    // What was read; the reader is closed.
    std::string Finish() {
        Close(keep_);
        if (thread_.joinable()) thread_.join();
        Close(fd_);
        return std::exchange(got_, {});
    }
    ~fifo_reader() { Finish(); }

private:
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int fd_ = -1, keep_ = -1;
    std::thread thread_;
    std::string got_;
};

class ExportExistingTest : public ExportAsUserTest {
protected:
    bool own_null = false;  // a null device node of the test's own works in the folder
    // The exporter and, where there is one, another user.
    uid_t me = 0, other = 0;
    gid_t mine = 0, others = 0;
    fifo_reader reader;

    void SetUp() override {
        ExportAsUserTest::SetUp();
        const fs::path probe = dir / "null";
        if (root && ::mknod(probe.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
            const int fd = ::open(probe.c_str(), O_WRONLY | O_CLOEXEC);
            own_null = fd >= 0;
            if (fd >= 0) ::close(fd);
        }
        fs::remove(probe);
    }
    void TearDown() override {
        reader.Finish();
        ExportAsUserTest::TearDown();
    }
    void Renew(mode_t mode, uid_t owner) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::chmod(dir.c_str(), mode);
        ::chown(dir.c_str(), owner, owner == me ? mine : others);
    }
    // A file holding "earlier" in the folder.
    void File(const std::string& name, uid_t owner, gid_t group, mode_t mode) {
        const std::string at = Real("/" + name);
        std::ofstream(at, std::ios::binary) << "earlier";
        ::chown(at.c_str(), owner, group);
        ::chmod(at.c_str(), mode);
    }
    bool Node(const std::string& name, mode_t kind, dev_t device) {
        const std::string at = Real("/" + name);
        const bool made = kind == S_IFIFO ? ::mkfifo(at.c_str(), 0644) == 0 : ::mknod(at.c_str(), kind | 0666, device) == 0;
        return made && ::chown(at.c_str(), me, mine) == 0;
    }
    // The character device that takes and drops whatever is written: a node of the test's own
    // where the folder takes one, so that a fault replaces no node of the system.
    std::string Null() const { return own_null ? Real("/null*") : "/dev/null"; }
    bool MakeNull() { return !own_null || Node("null*", S_IFCHR, ::makedev(1, 3)); }
    bool MakeSocket() {
        // A relative name: the folder's path may be longer than a socket's address takes.
        const fs::path back = fs::current_path();
        fs::current_path(dir);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un at{};
        at.sun_family = AF_UNIX;
        const std::string name = Real("sock*");
        name.copy(at.sun_path, sizeof at.sun_path - 1);
        const bool made = ::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
        ::close(fd);
        fs::current_path(back);
        return made && ::lchown(Real("/sock*").c_str(), me, mine) == 0;
    }
};


TEST_F(ExportExistingTest, WhatIsAtThePathIsWrittenIntoOrLeftAloneAndKeepsItsOwner) {
    struct Case {
        const char* what;
        std::string name;            // exported to, in the folder unless absolute
        std::function<bool()> make;  // what is there (false: cannot be made here)
        bool by_root, by_user;       // whether the export succeeds
        bool renews = false;         // a new node may take the path (still with the owner, group and mode)
        bool needs_other = false;    // needs another user
    };
    struct sigaction default_pipe {};
    default_pipe.sa_handler = SIG_DFL;
    const auto leave_during_the_content = [this] {
        bool once = true;  // the message's window paints the grid too
        look = [this, once](GridCellData& d) mutable {
            if (once && d.row == 4) reader.Leave();
            once = once && d.row != 4;
        };
    };
    std::set<std::string> not_made, unmade;
    for (const bool as_user : {false, true}) {
        if (!root && !as_user) continue;  // not the super-user: once, as the test's own user
        if (root && as_user && !can_drop) {
            not_made.insert("any export as an ordinary user (the ids cannot be changed here)");
            continue;
        }
        me = as_user && root ? ordinary_user : ::geteuid();
        mine = as_user && root ? ordinary_user : ::getegid();
        other = root ? (as_user ? 0 : ordinary_user) : me;
        others = root ? (as_user ? 0 : ordinary_user) : mine;
        for (const char* format : {".csv", ".xlsx"}) {
            ext = format;
            const Case cases[] = {
                {"a character device by its name", Null(), [this] { return MakeNull(); }, true, true},
                {"a character device through a link", Real("link*"),
                 [this] { return MakeNull() && ::symlink(Null().c_str(), Real("/link*").c_str()) == 0; }, true, true},
                {"a FIFO with a reader", Real("fifo*"),
                 [this] { return Node("fifo*", S_IFIFO, 0) && (reader.Open(Real("/fifo*"), true), true); }, true, true},
                {"a FIFO without a reader", Real("fifo*"), [this] { return Node("fifo*", S_IFIFO, 0); }, false, false},
                {"a FIFO whose reader leaves", Real("fifo*"),
                 [&, this] {
                     leave_during_the_content();
                     return Node("fifo*", S_IFIFO, 0) && (reader.Open(Real("/fifo*"), false), true);
                 },
                 false, false},
                {"a socket", Real("sock*"), [this] { return MakeSocket(); }, false, false},
                {"a block device", Real("block*"), [this] { return Node("block*", S_IFBLK, ::makedev(7, 0)); }, false, false},
                {"a file with a second name", Real("file*"),
                 [this] {
                     File("file*", me, mine, 0644);
                     return ::link(Real("/file*").c_str(), Real("/second*").c_str()) == 0;
                 },
                 true, true},
                {"the exporter's own read-only file", Real("file*"),
                 [this] { return File("file*", me, mine, 0444), true; }, true, false, true},
                {"another user's file, set-id", Real("file*"),
                 [this] { return File("file*", other, others, 06754), true; }, true, false, true, true},
                {"another user's file the exporter may write", Real("file*"),
                 [this] { return File("file*", other, others, 0666), true; }, true, true, true, true},
                {"another user's file in a folder with the sticky bit", Real("file*"),
                 [this] {
                     Renew(01777, 0);  // as the system's own temporary folder
                     return File("file*", other, others, 0666), true;
                 },
                 true, true, true, true},
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.what) + ", " + format + (as_user ? ", as an ordinary user" : ", as the super-user"));
                if (c.needs_other && other == me) {
                    not_made.insert(c.what);
                    continue;
                }
                Renew(0755, me);
                look = nullptr;
                if (!c.make()) {  // a node the test may not make (tried where it may)
                    if (unmade.insert(c.what).second) std::printf("[   NOTE   ] not made here: %s\n", c.what);
                    reader.Finish();
                    continue;
                }
                ::sigaction(SIGPIPE, &default_pipe, nullptr);
                const fs::path at = dir / c.name;
                struct stat before {}, after {};
                ASSERT_EQ(::stat(at.c_str(), &before), 0);
                const std::set<std::string> files = Files(), links = Links();
                const bool writes = as_user ? c.by_user : c.by_root;
                UnicodeString caption;
                if (!writes) ExpectMessage(caption);
                bool written = false;
                if (as_user && root) {
                    const as_ordinary_user user;
                    ASSERT_TRUE(user.ok());
                    written = ExportAt(at);
                } else {
                    written = ExportAt(at);
                }
                EXPECT_EQ(written, writes);
                EXPECT_EQ(caption, writes ? UnicodeString() : localizedText(LT_WARNING_ERROR));
                const std::string read = reader.Finish();
                if (c.name.starts_with("fifo") && writes) {
                    EXPECT_EQ(read.substr(0, 3), Head());
                }
                struct sigaction pipe {};
                ::sigaction(SIGPIPE, nullptr, &pipe);
                EXPECT_EQ(pipe.sa_handler, SIG_DFL);

                EXPECT_EQ(Files(), files);
                EXPECT_EQ(Links(), links);
                EXPECT_EQ(Strays(), 0u);
                ASSERT_EQ(::stat(at.c_str(), &after), 0);
                EXPECT_EQ(after.st_mode, before.st_mode);
                EXPECT_EQ(after.st_uid, before.st_uid);
                EXPECT_EQ(after.st_gid, before.st_gid);
                if (!(c.renews && writes)) {
                    EXPECT_EQ(after.st_ino, before.st_ino);
                    EXPECT_EQ(after.st_rdev, before.st_rdev);
                }
                // Every name of a file shows the export, or every one its earlier bytes.
                for (const auto& e : fs::directory_iterator(dir)) {
                    std::error_code ec;
                    if (e.is_symlink(ec) || !e.is_regular_file(ec)) continue;
                    const std::string bytes = ReadBytes(Utf8ToUtf16(e.path().string()));
                    EXPECT_EQ(writes ? bytes.substr(0, 3) : bytes, writes ? Head() : "earlier") << e.path();
                }
            }
        }
    }
    SkipWhatWasNotTried(not_made);
}

// A write into the file itself (here: the ordinary user's own file in a folder it may not add to)
// makes room for the whole content before the first byte changes. On a small file system that is
// full, content larger than the file's room fails with the file's bytes kept; where the file has the
// room, it ends up holding just the content.
TEST_F(ExportExistingTest, AWriteIntoAFileThatDoesNotFitKeepsItsBytes) {
    if (!can_drop) GTEST_SKIP() << "mounting a small file system and exporting as another user need the super-user";
    const fs::path small = dir / "small";
    if (!Mount("small", "tmpfs", "size=64k,mode=0755"))
        GTEST_SKIP() << "no small file system here: mounting one was refused (" << std::strerror(errno) << ")";
    texts[{2, 1}] = Letters(20000);  // about 20 KB in either format
    struct Room {
        const char* what;
        size_t size;  // of the file before
        bool full;    // the file system has no free space left
        bool written;
    };
    const Room rooms[] = {
        {"a small file on a full file system", 1000, true, false},
        {"a larger file", 40000, false, true},
    };
    for (const char* format : {".csv", ".xlsx"}) {
        ext = format;
        for (const Room& r : rooms) {
            SCOPED_TRACE(std::string(r.what) + ", " + format);
            for (const auto& e : fs::directory_iterator(small)) fs::remove(e.path());
            const std::string file = (small / Real("file*")).string(), before(r.size, 'x');
            std::ofstream(file, std::ios::binary) << before;
            ::chown(file.c_str(), ordinary_user, ordinary_user);
            if (r.full) {
                std::ofstream filler(small / "filler", std::ios::binary);
                const std::string block(4096, '0');
                while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
                }
            }
            UnicodeString caption;
            if (!r.written) ExpectMessage(caption);
            {
                const as_ordinary_user user;
                ASSERT_TRUE(user.ok());
                EXPECT_EQ(ExportAt(file), r.written);
            }
            EXPECT_EQ(caption, r.written ? UnicodeString() : localizedText(LT_WARNING_ERROR));
            const std::string bytes = ReadBytes(Utf8ToUtf16(file));
            if (r.written) {
                EXPECT_EQ(bytes.substr(0, 3), Head());
                EXPECT_LT(bytes.size(), before.size());
                EXPECT_EQ(bytes.find(std::string(100, 'x')), std::string::npos);  // cut to the content
            } else {
                EXPECT_EQ(bytes, before);
            }
            EXPECT_EQ(Strays(), 0u);
        }
    }
}

}  // namespace
