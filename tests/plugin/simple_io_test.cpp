// Binary file streams: bytes as they lie in memory, every failure thrown as the int 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "plugin/simple_io.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Runs the action and answers the int it threw; -1 when it threw nothing, -2 for another type.
template <class Action>
int thrown_int(Action&& action) {
    // Only an int is reported as thrown; any other exception becomes -2, so a wrong exception type
    // fails the comparison with 1.
    try {
        action();
    } catch (int value) {
        return value;
    } catch (...) {
        return -2;
    }
    return -1;
}

class SimpleIo : public ::testing::Test {
protected:
    // Each test gets a fresh, empty folder named after the process, and the folder is removed
    // afterwards.
    void SetUp() override { folder = plugin_test::scratch_folder("simple_io"); }
    void TearDown() override { fs::remove_all(folder); }
    // File names are built in UTF-8 and handed to the streams as UTF-16.
    UnicodeString path(const std::string& name) const { return Utf8ToUtf16((folder / name).string()); }

    fs::path folder;
};

TEST_F(SimpleIo, WritesAndReadsBytesAsTheyLieInMemory) {
    const int32_t count = 0x01020304;
    // The array includes its terminating zero, so sizeof text is 7 units, 14 bytes, and the file
    // must be 4 + 14 = 18 bytes.
    const char16_t text[] = u"Ściana";
    {
        OutFile out(path("list.dat"));
        out.write(&count, sizeof count);
        out.write(text, sizeof text);
        // A zero-length write from a null pointer must not throw.
        out.write(nullptr, 0);
    }
    EXPECT_EQ(fs::file_size(folder / "list.dat"), sizeof count + sizeof text);
    std::ifstream raw(folder / "list.dat", std::ios::binary);
    unsigned char first[4] = {};
    raw.read(reinterpret_cast<char*>(first), 4);
    EXPECT_EQ(first[0], 0x04);  // little-endian
    EXPECT_EQ(first[3], 0x01);

    InFile in(path("list.dat"));
    int32_t read_count = 0;
    char16_t read_text[7] = {};
    in.read(&read_count, sizeof read_count);
    in.read(read_text, sizeof read_text);
    in.read(nullptr, 0);  // nothing left, nothing asked: fine
    EXPECT_EQ(read_count, count);
    EXPECT_EQ(UnicodeString(read_text), u"Ściana");
}

TEST_F(SimpleIo, OpeningFailuresThrowOne) {
    fs::create_directories(folder / "sub");
    // A missing file, an empty path, a null path, a missing parent folder and a folder used as a
    // file all throw 1.
    EXPECT_EQ(thrown_int([&] { InFile in(path("missing.dat")); }), 1);
    EXPECT_EQ(thrown_int([&] { InFile in{UnicodeString()}; }), 1);
    EXPECT_EQ(thrown_int([&] { InFile in(static_cast<const char16_t*>(nullptr)); }), 1);
    EXPECT_EQ(thrown_int([&] { OutFile out(path("no_such_folder/x.dat")); }), 1);
    EXPECT_EQ(thrown_int([&] { OutFile out(path("sub")); }), 1);
    EXPECT_EQ(thrown_int([&] { OutFile out(static_cast<const char16_t*>(nullptr)); }), 1);
    // A failed open must not create the missing folder.
    EXPECT_FALSE(fs::exists(folder / "no_such_folder"));
}

TEST_F(SimpleIo, ShortReadThrowsOneAfterDeliveringWhatWasThere) {
    {
        OutFile out(path("short.dat"));
        const char bytes[3] = {'a', 'b', 'c'};
        out.write(bytes, 3);
    }
    InFile in(path("short.dat"));
    char buffer[5] = {};
    // Asking for 5 of 3 bytes throws, yet the 3 bytes that were there are already in the buffer.
    // Any further read at the end throws as well.
    EXPECT_EQ(thrown_int([&] { in.read(buffer, 5); }), 1);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(thrown_int([&] { in.read(buffer, 1); }), 1);
}

TEST_F(SimpleIo, OpeningForWritingEmptiesAnExistingFile) {
    std::ofstream(folder / "old.dat") << "previous contents";
    { OutFile out(path("old.dat")); }
    // Opening for writing truncates the old contents to zero bytes.
    EXPECT_EQ(fs::file_size(folder / "old.dat"), 0u);
}

TEST_F(SimpleIo, PathsAreUtf8OnDisk) {
    {
        OutFile out(path("żółw.dat"));
        out.write("x", 1);
    }
    // The folder's narrow path joined with a UTF-8 name finds the file, so names are stored in
    // UTF-8.
    EXPECT_TRUE(fs::exists(folder.string() + "/żółw.dat"));
}

TEST_F(SimpleIo, FullDiskFailsTheWrite) {
    // /dev/full opens for writing, but each write fails as if the disk were full; the test skips
    // where no such device exists.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    OutFile out(u"/dev/full");
    const std::vector<char> bytes(16, 'x');
    EXPECT_EQ(thrown_int([&] { out.write(bytes.data(), bytes.size()); }), 1);
}

} // namespace
