#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/ifc/file_view.h"
#include "host/ifc/ifc_loader.h"
#include "tests/host/ifc/ifc_test_support.h"
#include "tools/ifcgen/ifc_generator.h"

namespace {

// Sets the file's times back, so that it was not written to lately, however coarse the file
// system's clock.
void set_time_back(const std::string& path) {
    const timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old_times, 0), 0);
}

std::string write_file(const std::string& name, const std::string& content, bool written_lately = false) {
    const std::string path = (ifc_test::temp_dir() / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    if (!written_lately) set_time_back(path);
    return path;
}

// Mapped files, copied ones, small and empty ones read the same; the pages given back, a part or
// all, are read again on the next touch. A file written to just now is read, not mapped, and
// found unchanged when read again.
TEST(host_ifc_FileView, MappedAndCopiedTextsAreTheFile) {
    using host::ifc::FileView;
    for (const size_t size : {size_t{0}, size_t{17}, FileView::kMapFrom + 17, FileView::kReleaseFrom + 17}) {
        std::string text(size, 'x');
        for (size_t i = 0; i < size; i += 4093) text[i] = static_cast<char>('a' + i % 26);
        for (const bool lately : {false, true}) {
            const std::string path = write_file("view.txt", text, lately);
            for (const bool map : {true, false}) {
                FileView view;
                std::string error;
                ASSERT_TRUE(view.open(path, error, map)) << error;
                EXPECT_EQ(view.mapped(), map && !lately && size >= FileView::kMapFrom) << size;
                EXPECT_EQ(view.text(), text);
                view.release_pages(4097, size / 2);  // a part: the pages wholly within
                EXPECT_EQ(view.text(), text);
                view.release_pages();
                EXPECT_EQ(view.text(), text);
                EXPECT_FALSE(view.changed());
            }
        }
    }
}

// The file cut short under the mapping: the lost pages read as zeros instead of ending the
// process, and the view says the file changed; so does a file written to in place.
TEST(host_ifc_FileView, FileCutShortOrRewrittenMeanwhileIsNoticed) {
    const std::string content(host::ifc::FileView::kMapFrom + 8 * 4096, 'y');
    {
        const std::string path = write_file("cut.txt", content);
        host::ifc::FileView view;
        std::string error;
        ASSERT_TRUE(view.open(path, error)) << error;
        ASSERT_TRUE(view.mapped());
        ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
        const std::string_view text = view.text();
        EXPECT_EQ(text[100], 'y');
        EXPECT_EQ(text[host::ifc::FileView::kMapFrom], '\0');
        EXPECT_EQ(text.back(), '\0');
        EXPECT_TRUE(view.changed());
    }
    {
        const std::string path = write_file("grown.txt", content);
        host::ifc::FileView view;
        std::string error;
        ASSERT_TRUE(view.open(path, error)) << error;
        std::ofstream(path, std::ios::binary | std::ios::app) << "more";
        EXPECT_TRUE(view.changed());
    }
}

// Writes text[begin, end) over the file at `begin`.
void write_part(const std::string& path, const std::string& text, size_t begin, size_t end) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::pwrite(fd, text.data() + begin, end - begin, static_cast<off_t>(begin)), static_cast<ssize_t>(end - begin));
    ::close(fd);
}

// A model whose file is cut short or rewritten in place with the same size while it is read is
// not offered as loaded, whether the file was read into memory or mapped; nor one whose rewrite
// was under way when it was opened and ends while it is read, though the file keeps the time the
// rewrite set when it began (a write sets it once, and a writer sharing the processor with the
// load goes on only after the read). The file's time is set back first, so that the rewrite's
// time differs from it however coarse the file system's clock.
TEST(host_ifc_FileView, LoadOfAFileThatChangedFails) {
    enum class Change { cut, rewritten, finished };
    struct Case {
        size_t bytes;
        Change change;
        const char* name;
    };
    const size_t copied = host::ifc::FileView::kMapFrom / 4, mapped = 2 * host::ifc::FileView::kMapFrom;
    for (const Case c : {Case{copied, Change::cut, "cut"}, Case{copied, Change::rewritten, "rewritten"},
                         Case{copied, Change::finished, "finished"}, Case{mapped, Change::cut, "cut"},
                         Case{mapped, Change::rewritten, "rewritten"}, Case{mapped, Change::finished, "finished"}}) {
        SCOPED_TRACE(std::to_string(c.bytes) + " " + c.name);
        ifcgen::Options options;
        options.target_bytes = c.bytes;
        const std::string path = (ifc_test::temp_dir() / "model_changed.ifc").string();
        ifcgen::Stats stats;
        std::string error;
        ASSERT_TRUE(ifcgen::generate_file(options, path, stats, error)) << error;
        set_time_back(path);
        // Another version of the same size: the first and the last wall with another GlobalId.
        std::string other = ifc_test::read_file(path);
        for (const size_t wall : {other.find("=IFCWALL("), other.rfind("=IFCWALL(")}) {
            ASSERT_NE(wall, std::string::npos);
            const size_t quote = other.find('\'', wall);
            other[quote + 1] = other[quote + 1] == 'Z' ? 'Y' : 'Z';
        }
        const size_t half = other.size() / 2;
        struct stat begun {};
        if (c.change == Change::finished) {
            write_part(path, other, 0, half);
            ASSERT_EQ(::stat(path.c_str(), &begun), 0);
        }
        int calls = 0;
        auto model = host::load_ifc_file(path, error, [&](int) {
            if (calls++ != 0) return;
            switch (c.change) {
            case Change::cut: ASSERT_EQ(::truncate(path.c_str(), 100), 0); break;
            case Change::rewritten: write_part(path, other, 0, other.size()); break;
            case Change::finished: {
                write_part(path, other, half, other.size());
                const timespec times[2] = {{0, UTIME_OMIT}, begun.st_mtim};
                ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
                break;
            }
            }
        });
        EXPECT_FALSE(model);
        EXPECT_NE(error.find("the file changed while it was read; load it again"), std::string::npos) << error;
        ASSERT_EQ(std::filesystem::file_size(path), c.change == Change::cut ? 100 : other.size());
    }
}

} // namespace
