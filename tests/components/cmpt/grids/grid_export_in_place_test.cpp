// Both formats of the grid's export written into what is there rather than renamed over it: a file
// guarded by a POSIX ACL or other extended attributes keeps its node, attributes, owner and mode
// (and a user the ACL denies is refused); a file on a file system that gives no size is written; and
// a name of a descriptor (/proc/self/fd/N) is written where a plain write would write: into a pipe,
// into a file that was deleted (not to a file named as the deleted one reads), never into a folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <thread>

#include "components/cmpt/controls/vo_localization.h"
#include "tests/components/cmpt/grids/export_user_fixture.h"

namespace {

namespace fs = std::filesystem;

// One entry of a POSIX ACL as the kernel keeps it in the attribute system.posix_acl_access.
struct AclEntry {
    uint16_t tag, perm;
    uint32_t id = 0xFFFFFFFF;  // a user or group for the tags that name one
};
constexpr uint16_t acl_user_obj = 0x01, acl_user = 0x02, acl_group_obj = 0x04, acl_mask = 0x10, acl_other = 0x20;

// The attribute's bytes (version 2, little-endian, the entries in the order of their tags).
std::string acl_bytes(std::initializer_list<AclEntry> entries) {
    std::string out;
    const auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const AclEntry& e : entries) {
        put(e.tag, 2);
        put(e.perm, 2);
        put(e.id, 4);
    }
    return out;
}

// Every extended attribute of the file, by name.
std::map<std::string, std::string> attributes(const std::string& path) {
    std::map<std::string, std::string> all;
    std::string names(static_cast<size_t>(std::max<ssize_t>(::listxattr(path.c_str(), nullptr, 0), 0)), '\0');
    names.resize(static_cast<size_t>(std::max<ssize_t>(::listxattr(path.c_str(), names.data(), names.size()), 0)));
    for (size_t at = 0; at < names.size();) {
        const std::string name(names.c_str() + at);
        at += name.size() + 1;
        std::string value(static_cast<size_t>(std::max<ssize_t>(::getxattr(path.c_str(), name.c_str(), nullptr, 0), 0)), '\0');
        value.resize(static_cast<size_t>(std::max<ssize_t>(::getxattr(path.c_str(), name.c_str(), value.data(), value.size()), 0)));
        all[name] = value;
    }
    return all;
}

bool set_attribute(const std::string& path, const char* name, const std::string& value) {
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

}  // namespace

class ExportInPlaceTest : public ExportAsUserTest {};

TEST_F(ExportInPlaceTest, AFileGuardedByAnAclOrAttributesKeepsThem) {
    enum class Owner { exporter, ordinary, root };
    struct Case {
        const char* what;
        bool by_root;  // exported by the super-user, else by the ordinary user
        Owner owner;
        std::string acl;  // empty: none
        const char* attribute;  // a user attribute set to "plan", or null
        bool written;
    };
    const std::string names_another = acl_bytes({{acl_user_obj, 6}, {acl_user, 6, 1234}, {acl_group_obj, 4}, {acl_mask, 6}, {acl_other, 0}});
    const std::string names_ordinary =
        acl_bytes({{acl_user_obj, 6}, {acl_user, 6, ordinary_user}, {acl_group_obj, 4}, {acl_mask, 6}, {acl_other, 0}});
    const std::string denies_ordinary =
        acl_bytes({{acl_user_obj, 6}, {acl_user, 0, ordinary_user}, {acl_group_obj, 6}, {acl_mask, 6}, {acl_other, 6}});
    const Case cases[] = {
        {"an ACL, exported by the super-user", true, Owner::ordinary, names_another, nullptr, true},
        {"an ACL, exported by the file's owner", false, Owner::exporter, names_another, nullptr, true},
        {"an ACL, exported by the user it names", false, Owner::root, names_ordinary, nullptr, true},
        {"an ACL, exported by the user it denies", false, Owner::root, denies_ordinary, nullptr, false},
        {"a user attribute, exported by the super-user", true, Owner::ordinary, "", "user.origin", true},
        {"a user attribute, exported by the file's owner", false, Owner::exporter, "", "user.origin", true},
    };
    // The file system of the folder must keep both kinds.
    const std::string probe = (dir / "probe").string();
    std::ofstream(probe) << "probe";
    if (!set_attribute(probe, "user.probe", "1") || !set_attribute(probe, "system.posix_acl_access", names_another))
        GTEST_SKIP() << "the file system of " << dir << " keeps no user attributes or POSIX ACLs (" << std::strerror(errno)
                     << ")";
    fs::remove(probe);
    std::set<std::string> not_made;
    for (const char* format : {".csv", ".xlsx"}) {
        ext = format;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + format);
            // Not the super-user: only as the test's own user, on its own file.
            const bool as_self = !root && !c.by_root && c.owner == Owner::exporter;
            if (!as_self && !(root && (c.by_root || can_drop))) {
                not_made.insert(c.what);
                continue;
            }
            const bool drop = root && !c.by_root;
            const uid_t exporter = drop ? ordinary_user : ::geteuid();
            const uid_t owner = c.owner == Owner::exporter ? exporter : c.owner == Owner::ordinary ? ordinary_user : 0;
            const gid_t group = c.owner == Owner::exporter ? (drop ? ordinary_user : ::getegid()) : static_cast<gid_t>(owner);
            fs::remove_all(dir);
            fs::create_directories(dir);
            ::chmod(dir.c_str(), 0777);  // the exporter may add a file: a new one could replace this one
            const std::string at = Real("/file*");
            std::ofstream(at, std::ios::binary) << "earlier";
            ::chmod(at.c_str(), 0640);
            ASSERT_TRUE(c.acl.empty() || set_attribute(at, "system.posix_acl_access", c.acl));
            ASSERT_TRUE(!c.attribute || set_attribute(at, c.attribute, "plan"));
            ASSERT_EQ(::chown(at.c_str(), owner, group), 0);
            struct stat before {}, after {};
            ASSERT_EQ(::stat(at.c_str(), &before), 0);
            const std::map<std::string, std::string> guards = attributes(at);
            UnicodeString caption;
            if (!c.written) ExpectMessage(caption);
            bool written = false;
            if (drop) {
                const as_ordinary_user user;
                ASSERT_TRUE(user.ok());
                written = ExportAt(at);
            } else {
                written = ExportAt(at);
            }
            EXPECT_EQ(written, c.written);
            EXPECT_EQ(caption, c.written ? UnicodeString() : localizedText(LT_WARNING_ERROR));
            EXPECT_EQ(Files(), std::set<std::string>{Real("file*")});
            EXPECT_EQ(Strays(), 0u);
            ASSERT_EQ(::stat(at.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(attributes(at), guards);
            const std::string bytes = ReadBytes(Utf8ToUtf16(at));
            EXPECT_EQ(c.written ? bytes.substr(0, 3) : bytes, c.written ? Head() : "earlier");
        }
    }
    SkipWhatWasNotTried(not_made);
}

// A file system that gives no size at all (ramfs: no blocks, nothing reserved) takes a write into a
// file (here a small one with a second name) of more than the file holds, as it takes a new file.
TEST_F(ExportInPlaceTest, AFileSystemWithoutASizeTakesAWriteIntoAFile) {
    if (!root) GTEST_SKIP() << "mounting a file system needs the super-user";
    if (!Mount("ram", "ramfs", "mode=0755"))
        GTEST_SKIP() << "no ramfs here: mounting one was refused (" << std::strerror(errno) << ")";
    texts[{2, 1}] = Letters(20000);  // about 20 KB in either format
    for (const char* format : {".csv", ".xlsx"}) {
        ext = format;
        SCOPED_TRACE(format);
        const std::string file = Real("/ram/file*"), second = Real("/ram/second*");
        fs::remove(file);
        fs::remove(second);
        std::ofstream(file, std::ios::binary) << std::string(1000, 'x');
        ASSERT_EQ(::link(file.c_str(), second.c_str()), 0);
        EXPECT_TRUE(ExportAt(file));
        const std::string bytes = ReadBytes(Utf8ToUtf16(second));
        EXPECT_EQ(bytes.substr(0, 3), Head());
        EXPECT_GT(bytes.size(), 10000u);
        EXPECT_TRUE(ExportAt(Real("/ram/new*")));
        EXPECT_EQ(ReadBytes(Utf8ToUtf16(Real("/ram/new*"))).substr(0, 3), Head());
        EXPECT_EQ(Strays(), 0u);
    }
}

// What a descriptor's name opens is written, whatever its link reads: a pipe takes the content; a
// file that was deleted is written into and cut to the content, while a file named as the link
// reads ("NAME (deleted)") keeps its bytes; a folder that was removed is refused, nothing made.
TEST_F(ExportInPlaceTest, ANameOfADescriptorIsWrittenWhereItLeads) {
    struct Case {
        const char* what;
        std::function<int()> open;          // the descriptor exported to
        std::function<std::string()> read;  // what it got (the descriptor is closed)
        bool written;
    };
    int fd = -1;
    std::string piped;
    std::thread reader;
    const auto take = [&fd] { return std::exchange(fd, -1); };
    for (const char* format : {".csv", ".xlsx"}) {
        ext = format;
        const Case cases[] = {
            {"a pipe",
             [&] {
                 int ends[2];
                 if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
                 reader = std::thread([&piped, from = ends[0]] {
                     piped = read_until_closed(from);
                     ::close(from);
                 });
                 return ends[1];
             },
             [&] {
                 ::close(take());
                 reader.join();
                 return std::exchange(piped, {});
             },
             true},
            {"a deleted file",
             [this] {
                 std::ofstream(Real("/gone*"), std::ios::binary) << std::string(40000, 'x');
                 std::ofstream(Real("/gone* (deleted)"), std::ios::binary) << "earlier";
                 const int file = ::open(Real("/gone*").c_str(), O_RDWR | O_CLOEXEC);
                 ::unlink(Real("/gone*").c_str());
                 return file;
             },
             [&] {
                 const int file = take();
                 std::string bytes(100000, '\0');
                 bytes.resize(static_cast<size_t>(std::max<ssize_t>(::pread(file, bytes.data(), bytes.size(), 0), 0)));
                 ::close(file);
                 return bytes;
             },
             true},
            {"a removed folder",
             [this] {
                 fs::create_directories(Real("/sub*"));
                 const int folder = ::open(Real("/sub*").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                 fs::remove(Real("/sub*"));
                 return folder;
             },
             [&] { return ::close(take()), std::string(); }, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + format);
            fs::remove_all(dir);
            fs::create_directories(dir);
            fd = c.open();
            ASSERT_GE(fd, 0);
            const std::set<std::string> files = Files();
            UnicodeString caption;
            if (!c.written) ExpectMessage(caption);
            EXPECT_EQ(ExportAt("/proc/self/fd/" + std::to_string(fd)), c.written);
            EXPECT_EQ(caption, c.written ? UnicodeString() : localizedText(LT_WARNING_ERROR));
            const std::string got = c.read();
            if (c.written) {
                EXPECT_EQ(got.substr(0, 3), Head());
                EXPECT_EQ(got.find(std::string(100, 'x')), std::string::npos);  // cut to the content
            }
            EXPECT_EQ(Files(), files);
            for (const std::string& name : files) EXPECT_EQ(ReadBytes(Utf8ToUtf16((dir / name).string())), "earlier") << name;
            EXPECT_EQ(Strays(), 0u);
        }
    }
}
