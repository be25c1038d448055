#pragma once
// Helpers of the IFC reader tests: the shared sample models and a temporary folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ifc_test {

inline std::string sample_path(const std::string& name) { return std::string(ARDV_SHARED_DATA_DIR) + "/ifc/" + name; }

inline bool has_sample(const std::string& name) { return std::filesystem::exists(sample_path(name)); }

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
