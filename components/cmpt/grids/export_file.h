#pragma once
// export_file: a file written under a temporary name in the folder of the path it is meant for,
// and put at that path only once it is complete (a rename, so a reader never sees half of it). Until
// then a file already at the path keeps its bytes; a file that is not committed is removed.
//
// A link at the path is followed to its end (a relative link from its own folder): the file it
// points to is written, made when missing, and the link stays. When the folder takes no new file
// but the file already there may be written, the content is kept aside in the temporary folder and
// copied into that file once complete.
#include <string>

class export_file {
public:
    // Creates the temporary file (readable as a new file at the path would be, or with the mode of
    // the file already there); throws std::runtime_error when the folder takes no new file and no
    // file there may be written.
    explicit export_file(const std::string& path);
    ~export_file();
    export_file(const export_file&) = delete;
    export_file& operator=(const export_file&) = delete;

    // The temporary file's name, for a writer that opens the file itself.
    const std::string& temp_path() const { return temp_; }
    // Appends bytes to the temporary file; throws std::runtime_error when they do not all go.
    void write(const char* data, size_t size);
    // Closes the temporary file and renames it to the path, or copies it into the file there;
    // throws std::runtime_error on failure (the temporary file is then removed by the destructor,
    // and a file that was being written into is left empty rather than half written).
    void commit();

private:
    void copy_into_target();

    std::string path_;  // the end of the links at the path
    std::string temp_;
    int fd_ = -1;
    int target_ = -1;  // the file at the path, open while it is to be written into
    bool in_place_ = false;
    bool committed_ = false;
};
