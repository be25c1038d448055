#pragma once
// export_file: a file written under a temporary name and put at the path it is meant for only once
// it is complete. Until then whatever is at the path stays as it was; a file that is not committed
// is removed.
//
// A link at the path is followed to its end (a relative link from its own folder): the end is
// written, a file made there when it is missing, and the link stays. The path is opened as a plain
// write opens it (without creating or truncating), and what opens decides:
// - nothing: the temporary file is made in the folder at the end of the links and renamed to the
//   path (a reader never sees half of it);
// - the file found by name: replaced the same way, the new file taking its owner, group and mode,
//   unless it has other names (hard links), carries an extended attribute (a POSIX ACL, say) that a
//   new file in its folder lacks or holds with another value, or the folder takes no new file (then
//   the content is kept aside in the temporary folder), or this user cannot give the new file that
//   owner and group: then the complete content is copied into the file itself, after room for all of
//   it is reserved (content that does not fit leaves the file's bytes as they were; a file system
//   that gives no size is trusted), so that its node, attributes, owner and mode stay;
// - another regular file than the one found by name (a name of a descriptor, such as
//   /proc/self/fd/N, whose file was deleted): written into in the same way, never replaced;
// - a character device, a FIFO or a pipe: never replaced; opened as it is (a FIFO with no reader
//   fails at once) and the content, kept aside until complete, is copied into it;
// - anything else (a block device, a socket, a folder), or a path that does not open where
//   something is found by name: fails and is left alone.
#include <sys/types.h>

#include <string>

class export_file {
public:
    // Creates the temporary file (readable as a new file at the path would be); throws
    // std::runtime_error when the path cannot be written as described above.
    explicit export_file(const std::string& path);
    ~export_file();
    export_file(const export_file&) = delete;
    export_file& operator=(const export_file&) = delete;

    // The temporary file's name, for a writer that opens the file itself.
    const std::string& temp_path() const { return temp_; }
    // Appends bytes to the temporary file; throws std::runtime_error when they do not all go.
    void write(const char* data, size_t size);
    // Closes the temporary file and renames it to the path, or copies it into what is there;
    // throws std::runtime_error on failure (the temporary file is then removed by the destructor,
    // and a file that was being written into is left empty rather than half written).
    void commit();

private:
    void open_existing(const struct stat* seen);  // what is found by name, if anything
    void copy_into_target();

    std::string path_;  // the end of the links at the path
    std::string temp_;
    int fd_ = -1;
    int target_ = -1;        // what is at the path, open while it may be written into
    bool stream_ = false;    // the target is a character device or a FIFO
    bool replaces_ = false;  // the rename is to replace a file, whose owner, group and mode the new one takes
    bool copies_ = false;    // the content is copied into the target (then the temporary file goes)
    uid_t owner_ = 0;
    gid_t group_ = 0;
    mode_t mode_ = 0;
    bool committed_ = false;
};
