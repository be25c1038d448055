#pragma once
// A whole file read into memory of its own (so a file that changes on disk while the model is
// read cannot pull the text away underneath the reader).
#include <string>
#include <string_view>

#include "host/ifc/mapped_array.h"

namespace host::ifc {

class FileView {
public:
    // Reads `path`; false with `error` set when it cannot be read.
    bool open(const std::string& path, std::string& error);
    void close() { data_.clear(); }
    std::string_view text() const { return {data_.begin(), data_.size()}; }

private:
    MappedArray<char> data_;
};

} // namespace host::ifc
