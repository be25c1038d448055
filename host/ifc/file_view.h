#pragma once
// A whole file as text: a regular file is mapped (no copy; pages come from the system's file
// cache as the reader touches them); a small file, a file written to just before it was opened,
// or anything that cannot be mapped, is read into memory of its own. changed() tells whether the
// file was rewritten or cut short since it was opened (while it was read into memory, or while a
// mapping of it was in use); a read of a mapping past a new, shorter end reads zeros instead of
// ending the process (MappingGuard).
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "host/ifc/mapped_array.h"
#include "host/ifc/mapping_guard.h"

namespace host::ifc {

class FileView {
public:
    // Smaller files are read: copying them into memory of huge pages costs less than the page
    // faults of a mapping (one for every few pages read; a 10 MB model loaded in two thirds of the
    // time, with less memory). Larger ones are mapped: several threads scan them, and their pages
    // are given back as the reading goes.
    static constexpr size_t kMapFrom = size_t{16} << 20;
    // Pages of smaller mappings are kept: giving them back costs more than the memory is worth.
    static constexpr size_t kReleaseFrom = size_t{8} << 20;

    FileView() = default;
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    ~FileView() { close(); }

    // Opens `path` (a regular file); false with `error` set when it cannot be read.
    // `allow_map` false always reads into memory.
    bool open(const std::string& path, std::string& error, bool allow_map = true);
    void close();
    std::string_view text() const { return text_; }
    bool mapped() const { return map_ != nullptr; }

    // Whether the file changed since open(): a page lost to a shorter file, or another size or
    // modification time of the opened file, mapped or copied (a file put in its place by a rename
    // leaves the opened one as it was). A file written to just before it was opened (a write
    // may have been under way while it was read, its time set when it began) is also read again
    // once such a write has ended, and compared with the text.
    bool changed() const;
    // Gives the mapped pages wholly within [begin, end) of the text back to the file cache:
    // memory the process no longer holds; a later read maps them again. Nothing for a copy or a
    // small mapping.
    void release_pages(size_t begin = 0, size_t end = ~size_t{0}) const;

private:
    bool read_all(int fd, size_t size, const std::string& path, std::string& error);
    bool same_as_opened() const;
    // Whether the file reads now as the text read from it.
    bool reads_as_text() const;

    int fd_ = -1;  // kept open, for changed()
    std::string_view text_;
    void* map_ = nullptr;
    size_t map_size_ = 0;
    MappingGuard guard_;
    struct stat opened_ {};
    bool written_lately_ = false;  // when opened: read into memory, and compared again by changed()
    MappedArray<char> data_;
};

} // namespace host::ifc
