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

std::string write_file(const std::string& name, const std::string& content) {
    const std::string path = (ifc_test::temp_dir() / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path;
}

// Mapped files, copied ones, small and empty ones read the same; the pages given back, a part or
// all, are read again on the next touch.
TEST(host_ifc_FileView, MappedAndCopiedTextsAreTheFile) {
    using host::ifc::FileView;
    for (const size_t size : {size_t{0}, size_t{17}, FileView::kMapFrom + 17, FileView::kReleaseFrom + 17}) {
        std::string text(size, 'x');
        for (size_t i = 0; i < size; i += 4093) text[i] = static_cast<char>('a' + i % 26);
        const std::string path = write_file("view.txt", text);
        for (const bool map : {true, false}) {
            FileView view;
            std::string error;
            ASSERT_TRUE(view.open(path, error, map)) << error;
            EXPECT_EQ(view.mapped(), map && size >= FileView::kMapFrom) << size;
            EXPECT_EQ(view.text(), text);
            view.release_pages(4097, size / 2);  // a part: the pages wholly within
            EXPECT_EQ(view.text(), text);
            view.release_pages();
            EXPECT_EQ(view.text(), text);
            EXPECT_FALSE(view.changed());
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

// A model whose file is cut short or rewritten in place with the same size while it is read is
// not offered as loaded, whether the file was read into memory or mapped. The file's time is set
// back first, so that the rewrite's time differs from it however coarse the file system's clock.
TEST(host_ifc_FileView, LoadOfAFileThatChangedFails) {
    struct Case {
        size_t bytes;
        bool cut;  // else rewritten, same size
    };
    const size_t copied = host::ifc::FileView::kMapFrom / 4, mapped = 2 * host::ifc::FileView::kMapFrom;
    for (const Case c : {Case{copied, true}, Case{copied, false}, Case{mapped, true}, Case{mapped, false}}) {
        SCOPED_TRACE(std::to_string(c.bytes) + (c.cut ? " cut" : " rewritten"));
        ifcgen::Options options;
        options.target_bytes = c.bytes;
        const std::string path = (ifc_test::temp_dir() / "model_changed.ifc").string();
        ifcgen::Stats stats;
        std::string error;
        ASSERT_TRUE(ifcgen::generate_file(options, path, stats, error)) << error;
        const timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old_times, 0), 0);
        std::string other = ifc_test::read_file(path);
        const size_t name = other.find("IFCWALL");
        ASSERT_NE(name, std::string::npos);
        const size_t quote = other.find('\'', name);
        other[quote + 1] = other[quote + 1] == 'Z' ? 'Y' : 'Z';  // another name, same size
        int calls = 0;
        auto model = host::load_ifc_file(path, error, [&](int) {
            if (calls++ != 0) return;
            if (c.cut) {
                ASSERT_EQ(::truncate(path.c_str(), 100), 0);
            } else {
                std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << other;
            }
        });
        EXPECT_FALSE(model);
        EXPECT_NE(error.find("the file changed while it was read; load it again"), std::string::npos) << error;
        ASSERT_EQ(std::filesystem::file_size(path), c.cut ? 100 : other.size());
    }
}

} // namespace
