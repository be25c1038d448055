#pragma once
// A whole file as read-only memory (mapped, so a large model costs no copy).
#include <string>
#include <string_view>

namespace host::ifc {

class FileView {
public:
    FileView() = default;
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    ~FileView() { close(); }

    // Opens `path`; false with `error` set when it cannot be read.
    bool open(const std::string& path, std::string& error);
    void close();
    std::string_view text() const { return {data_, size_}; }

private:
    const char* data_ = nullptr;
    size_t size_ = 0;
};

} // namespace host::ifc
