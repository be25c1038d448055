#pragma once
// Raw binary files for the plug-in's small lists. Every failure throws the int 1, so a caller
// writes or reads a whole file inside one try block and gives up on any error. Paths are UTF-16
// here and UTF-8 on disk; bytes move exactly as they lie in memory.
#include <cstddef>
#include <cstdio>

#include "platform/rtl/unicode_string.h"

// Opens for binary writing (created, or emptied when it exists); throws 1 when that fails.
class OutFile {
public:
    explicit OutFile(UnicodeString path);
    explicit OutFile(const char16_t* path);  // null is the empty path
    // Writes to a file the caller opened for writing; the descriptor is closed with the object,
    // also when this throws.
    explicit OutFile(int descriptor);
    ~OutFile();
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    // Writes n bytes; throws 1 unless all of them were written.
    void write(const void* buffer, std::size_t n);

private:
    std::FILE* file;
};

// Opens for binary reading; throws 1 when that fails (also when the file does not exist).
class InFile {
public:
    explicit InFile(UnicodeString path);
    explicit InFile(const char16_t* path);  // null is the empty path
    ~InFile();
    InFile(const InFile&) = delete;
    InFile& operator=(const InFile&) = delete;

    // Reads n bytes; throws 1 unless all of them were read (a file that ends early fails).
    void read(void* buffer, std::size_t n);

private:
    std::FILE* file;
};
