#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "host/ifc/file_view.h"
#include "host/ifc/ifc_loader.h"
#include "tests/host/ifc/ifc_test_support.h"

namespace {

std::string write_file(const std::string& name, const std::string& content) {
    const std::string path = (ifc_test::temp_dir() / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path;
}

// A mapped file, a copied one and an empty one read the same; the pages given back are read
// again on the next touch.
TEST(host_ifc_FileView, MappedAndCopiedTextsAreTheFile) {
    const std::string content(3 * 4096 + 17, 'x');
    for (const std::string& text : {content, std::string()}) {
        const std::string path = write_file("view.txt", text);
        for (const bool map : {true, false}) {
            host::ifc::FileView view;
            std::string error;
            ASSERT_TRUE(view.open(path, error, map)) << error;
            EXPECT_EQ(view.mapped(), map && !text.empty());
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
    const std::string content(8 * 4096, 'y');
    {
        const std::string path = write_file("cut.txt", content);
        host::ifc::FileView view;
        std::string error;
        ASSERT_TRUE(view.open(path, error)) << error;
        ASSERT_TRUE(view.mapped());
        ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
        const std::string_view text = view.text();
        EXPECT_EQ(text[100], 'y');
        EXPECT_EQ(text[5 * 4096], '\0');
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

// A model whose file shrinks while it is read is not offered as loaded.
TEST(host_ifc_FileView, LoadOfAFileThatChangedFails) {
    if (!ifc_test::has_sample("small_house.ifc")) GTEST_SKIP() << "no shared sample models";
    const std::string path = write_file("model_cut.ifc", ifc_test::read_file(ifc_test::sample_path("small_house.ifc")));
    std::string error;
    int calls = 0;
    auto model = host::load_ifc_file(path, error, [&](int) {
        if (calls++ == 0) ASSERT_EQ(::truncate(path.c_str(), 100), 0);
    });
    EXPECT_FALSE(model);
    EXPECT_NE(error.find("changed while it was read"), std::string::npos) << error;
}

} // namespace
