#pragma once
// Files that must be regular ones. Reading opens without blocking, so a FIFO or a device at the
// path cannot hold the program up, and refuses anything but a regular file (a folder, a FIFO, a
// device). A file_stamp tells whether the file at a path is still the one read. Backups go to
// the first free name of a series, never over a file that is there.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What identifies the contents of a file without reading it: its device and inode, its size and
// its modification time.
struct file_stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modified_ns = 0;
    bool operator==(const file_stamp&) const = default;
};

enum class path_kind {
    none,     // nothing at the path
    regular,  // a regular file (or a link to one)
    other,    // a folder, a FIFO, a device, a socket
};

// What is at the path now (links followed), with its stamp when it is a regular file.
path_kind kind_of_path(const std::string& path, file_stamp* stamp = nullptr);

enum class regular_file_read {
    ok,
    missing,      // nothing at the path
    not_regular,  // a folder, a FIFO, a device, ...: not read
    too_large,    // larger than the limit: not read
    failed,       // it could not be opened or read (no rights, an I/O error)
};

constexpr std::uint64_t no_size_limit = UINT64_MAX;

// Reads the whole file into `data` (emptied first) when it is a regular file, with the stamp of
// what was read. The file is opened once, and whatever its name stands for meanwhile (another
// file renamed over it), the bytes are those of the file opened, read to its end. A file whose
// size is over `max_bytes` (or that grows past it while it is read) is not read.
regular_file_read read_regular_file(const std::string& path, std::string& data, file_stamp* stamp = nullptr,
                                    std::uint64_t max_bytes = no_size_limit);
regular_file_read read_regular_file(const std::string& path, std::vector<std::uint8_t>& data,
                                    file_stamp* stamp = nullptr, std::uint64_t max_bytes = no_size_limit);

// Renames the file at `path` to the first of candidate(0), candidate(1), ... (at most `tries`)
// that is free, never replacing a file that is there. The name taken, or "" when none could be.
std::string rename_to_free_name(const std::string& path, const std::function<std::string(int)>& candidate,
                                int tries = 1000);
