#pragma once
// The export tests that export as the super-user and as an ordinary user (65534, no other group).
// Both get a folder of the test that both may reach, and a temporary folder of the test's own that
// both may write, which is TMPDIR while the test runs (a copy kept aside goes there): the process's
// own may be closed to the ordinary user, as a private 0700 folder that a login sets is.
#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/components/cmpt/grids/export_target_fixture.h"

constexpr uid_t ordinary_user = 65534;

// What is read from fd until every writer has gone (or a read fails).
inline std::string read_until_closed(int fd) {
    std::string got;
    char block[4096];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) != 0;) {
        if (n > 0)
            got.append(block, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    }
    return got;
}

// While it lives, the effective ids are those of an ordinary user (65534, no other group); the
// process's own come back after. For a test that runs as the super-user.
class as_ordinary_user {
public:
    as_ordinary_user() {
        groups_.resize(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
        groups_.resize(static_cast<size_t>(std::max(::getgroups(static_cast<int>(groups_.size()), groups_.data()), 0)));
        const gid_t only = ordinary_user;
        ok_ = ::setgroups(1, &only) == 0 && ::setegid(ordinary_user) == 0 && ::seteuid(ordinary_user) == 0;
    }
    ~as_ordinary_user() {
        if (::seteuid(0) != 0 || ::setegid(gid_) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0) std::abort();
    }
    as_ordinary_user(const as_ordinary_user&) = delete;
    as_ordinary_user& operator=(const as_ordinary_user&) = delete;
    bool ok() const { return ok_; }

private:
    std::vector<gid_t> groups_;
    gid_t gid_ = ::getegid();
    bool ok_ = false;
};

class ExportAsUserTest : public ExportTargetTest {
protected:
    bool root = ::geteuid() == 0;
    bool can_drop = false;  // the test may take the ids of an ordinary user and that user reaches `dir`

    void SetUp() override {
        ExportTargetTest::SetUp();
        if (root) {
            const as_ordinary_user user;
            can_drop = user.ok();
        }
        if (!can_drop) return;
        // Where the build's folder is closed to the ordinary user, one of the test's own in the first
        // temporary folder that user reaches serves.
        if (!Reachable(dir)) {
            can_drop = false;
            for (const std::filesystem::path& base : {std::filesystem::temp_directory_path(), std::filesystem::path("/tmp")}) {
                if (!Reachable(base)) continue;
                std::string name = (base / "export-user-XXXXXX").string();
                if (::mkdtemp(name.data()) == nullptr) continue;
                ::chmod(name.c_str(), 0755);
                dir = own_folder_ = name;
                can_drop = true;
                break;
            }
            if (!can_drop) return;
        }
        // Beside the test's folder, which the tests renew.
        aside_ = dir.string() + ".tmp";
        std::filesystem::create_directories(aside_);
        ::chmod(aside_.c_str(), 01777);
        if (const char* was = std::getenv("TMPDIR")) tmpdir_ = was;
        ::setenv("TMPDIR", aside_.c_str(), 1);
    }
    void TearDown() override {
        if (!mounted_.empty()) ::umount2(mounted_.c_str(), MNT_DETACH);
        if (!aside_.empty()) {
            if (tmpdir_)
                ::setenv("TMPDIR", tmpdir_->c_str(), 1);
            else
                ::unsetenv("TMPDIR");
            std::filesystem::remove_all(aside_);
        }
        if (!own_folder_.empty()) std::filesystem::remove_all(own_folder_);
        ExportTargetTest::TearDown();
    }

    // Mounts a file system of the type in a new folder `name` of the test's folder (unmounted at the
    // test's end); false, with errno, when it cannot be mounted here.
    bool Mount(const std::string& name, const char* type, const char* options) {
        const std::filesystem::path at = dir / name;
        std::filesystem::create_directories(at);
        if (::mount(type, at.c_str(), type, MS_NOSUID | MS_NODEV, options) != 0) return false;
        mounted_ = at;
        return true;
    }

    // A text of n letters that does not pack down: a fixed pseudo-random sequence.
    static UnicodeString Letters(unsigned n) {
        UnicodeString letters;
        for (unsigned i = 0, seed = 1; i < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            letters += static_cast<char16_t>(u'a' + (seed >> 16) % 26);
        }
        return letters;
    }

    // The end of a test whose cases named in not_made needed another user: skipped, naming them.
    static void SkipWhatWasNotTried(const std::set<std::string>& not_made) {
        if (not_made.empty()) return;
        std::string list;
        for (const std::string& what : not_made) list += (list.empty() ? "" : "; ") + what;
        GTEST_SKIP() << "not tried here (another user needs the super-user): " << list;
    }

    // Whether the ordinary user may open the folder.
    static bool Reachable(const std::filesystem::path& folder) {
        const as_ordinary_user user;
        const int fd = user.ok() ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        if (fd >= 0) ::close(fd);
        return fd >= 0;
    }

private:
    std::filesystem::path own_folder_, aside_, mounted_;
    std::optional<std::string> tmpdir_;
};
