#pragma once
// Where tests and benchmarks find the shared sample data (the folder that holds ifc/ and
// schema/): the folder ARDV_DATA_DIR names when it is set, else the one the build was configured
// with (../shared/data beside the source tree). Read when asked, so a built test can be pointed
// at another folder.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace sample_data {

inline std::filesystem::path folder() {
    const char* env = std::getenv("ARDV_DATA_DIR");
    return std::filesystem::path(env && *env ? env : ARDV_SHARED_DATA_DIR);
}

// A file or folder of the sample data, as "ifc/small_house.ifc".
inline std::string path(const std::string& relative) { return (folder() / relative).string(); }

inline bool has(const std::string& relative) { return std::filesystem::exists(path(relative)); }

// The reason a test skips when `relative` is missing: where it looked and how to point it elsewhere.
inline std::string missing(const std::string& relative) {
    return "no sample data " + path(relative) +
           " (set ARDV_DATA_DIR to the folder that holds ifc/ and schema/; by default " ARDV_SHARED_DATA_DIR ")";
}

}  // namespace sample_data
