#pragma once
// VoStr: a counted 8-bit string in one heap block (capacity and length in front of the text);
// duplicateWideString: a heap copy of a UTF-16 text.

class VoStr {
public:
    VoStr() = default;
    ~VoStr() { free(); }
    VoStr(const VoStr&) = delete;
    VoStr& operator=(const VoStr&) = delete;

    // Copies a zero-terminated text; null or "" empties the string (its storage stays).
    void assign(const char* text);
    // Makes room for `need` characters including the terminator (see vostr.cpp).
    void reserve(int need);
    // Releases the storage.
    void free();

    const char* c_str() const { return chars_ ? chars_ : ""; }
    char* data() { return chars_; }
    int length() const { return chars_ ? header()[1] : 0; }
    int capacity() const { return chars_ ? header()[0] : 0; }
    bool has_storage() const { return chars_ != nullptr; }

private:
    static constexpr int HEADER_SIZE = 8;  // int capacity, int length
    int* header() const { return reinterpret_cast<int*>(chars_ - HEADER_SIZE); }

    char* chars_ = nullptr;
};

// Heap copy of `text` (release with std::free); null gives null. Throws std::bad_alloc.
char16_t* duplicateWideString(const char16_t* text);
