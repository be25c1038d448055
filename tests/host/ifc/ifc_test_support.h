#pragma once
// Helpers of the IFC reader tests: the shared sample models and a temporary folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/sample_data.h"

namespace ifc_test {

inline std::string sample_path(const std::string& name) { return sample_data::path("ifc/" + name); }

inline bool has_sample(const std::string& name) { return sample_data::has("ifc/" + name); }

// Why a test that needs the sample model `name` skips.
inline std::string missing_sample(const std::string& name) { return sample_data::missing("ifc/" + name); }

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::filesystem::path temp_dir() {
    const char* env = std::getenv("ARDV_TEST_TMP");
    std::filesystem::path dir = std::filesystem::path(env ? env : std::filesystem::temp_directory_path().string()) / "host_ifc";
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace ifc_test
