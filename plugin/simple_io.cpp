/*
 * Opens, writes and reads whole binary files through C stdio, turning every failure into a thrown
 * int 1. Each object owns its FILE and closes it in its destructor; a constructor throws before
 * the object exists, so a failed open leaves nothing to close.
 */
#include "plugin/simple_io.h"

#include <unistd.h>


namespace {

std::FILE* open_or_throw(const UnicodeString& path, const char* mode) {
    // An empty path is refused without calling fopen.
    std::FILE* file = path.empty() ? nullptr : std::fopen(Utf16ToUtf8(path).c_str(), mode);
    if (!file) throw 1;
    return file;
}

} // namespace

OutFile::OutFile(UnicodeString path) : file(open_or_throw(path, "wb")) {
    // Unbuffered, so that a full disk fails the write that hit it rather than the close,
    // whose failure nobody could see.
    std::setvbuf(file, nullptr, _IONBF, 0);
}

OutFile::OutFile(const char16_t* path) : OutFile(FromPtr(path)) {}

// A negative descriptor is refused without calling fdopen.
OutFile::OutFile(int descriptor) : file(descriptor >= 0 ? ::fdopen(descriptor, "wb") : nullptr) {
    if (!file) {
        if (descriptor >= 0) ::close(descriptor);
        throw 1;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
}

OutFile::~OutFile() { std::fclose(file); }

void OutFile::write(const void* buffer, std::size_t n) {
    if (n == 0) return;
    if (std::fwrite(buffer, 1, n, file) != n) throw 1;
}

InFile::InFile(UnicodeString path) : file(open_or_throw(path, "rb")) {}

InFile::InFile(const char16_t* path) : InFile(FromPtr(path)) {}

InFile::~InFile() { std::fclose(file); }

void InFile::read(void* buffer, std::size_t n) {
    if (n == 0) return;
    if (std::fread(buffer, 1, n, file) != n) throw 1;
}
